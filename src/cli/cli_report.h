#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <optional>
#include <vector>

#include "foundation/extended.h"

// Pieces of the reports: JSON texts and numbers (printf %.20Le: 21 significant digits, exact
// for the 80-bit type; null where a number does not exist or is not finite).
void appendJsonString(QByteArray& out, const QString& text);
void appendJsonNumber(QByteArray& out, std::optional<Extended> value);
void writeLine(std::FILE* stream, const QByteArray& Line);

// The form of a number for pipes (--raw): the fewest significant digits (1 to 21) that read
// back, correctly rounded, to exactly the same 80-bit value; "." as the decimal point and no
// grouping, positional from 1e-7 to below 1e21 and with an exponent ("1.5e+300") beyond.
// "-0", "inf", "-inf" and "nan" name the values that have no digits.
QByteArray rawNumberText(Extended value);

// Text for a message on the terminal: control characters (C0, DEL, C1), the line and paragraph
// separators and the bidirectional controls are written as \xHH or \u{HHHH}, so that input
// echoed in a message can neither move the cursor nor start an escape sequence.
QByteArray terminalSafe(const QString& text);
// "abacon-cli: " and the message, made safe, as one line on Err.
void writeMessage(std::FILE* err, const QString& message);

// A report of named members, written as "name: text" lines or as one JSON object.
class ToolReport {
 public:
  void text(const char* name, const QString& value);
  // plainText is what the plain report shows for the number.
  void Number(const char* name, std::optional<Extended> value, const QString& plainText);
  void boolean(const char* name, bool value);
  void write(std::FILE* out, bool json) const;

 private:
  struct Member {
    const char* name;
    QByteArray json;
    QString plain;
  };
  std::vector<Member> m_members;
};
