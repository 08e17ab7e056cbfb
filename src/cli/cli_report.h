#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <optional>
#include <vector>

#include "foundation/extended.h"

// Pieces of the reports: JSON texts and numbers (printf %.20Le: 21 significant digits, exact
// for the 80-bit type; null where a number does not exist or is not finite).
void AppendJsonString(QByteArray& Out, const QString& Text);
void AppendJsonNumber(QByteArray& Out, std::optional<Extended> Value);
void WriteLine(std::FILE* Stream, const QByteArray& Line);

// The form of a number for pipes (--raw): the fewest significant digits (1 to 21) that read
// back, correctly rounded, to exactly the same 80-bit value; "." as the decimal point and no
// grouping, positional from 1e-7 to below 1e21 and with an exponent ("1.5e+300") beyond.
// "-0", "inf", "-inf" and "nan" name the values that have no digits.
QByteArray RawNumberText(Extended Value);

// Text for a message on the terminal: control characters (C0, DEL, C1), the line and paragraph
// separators and the bidirectional controls are written as \xHH or \u{HHHH}, so that input
// echoed in a message can neither move the cursor nor start an escape sequence.
QByteArray TerminalSafe(const QString& Text);
// "abacon-cli: " and the message, made safe, as one line on Err.
void WriteMessage(std::FILE* Err, const QString& Message);

// A report of named members, written as "name: text" lines or as one JSON object.
class ToolReport {
 public:
  void Text(const char* Name, const QString& Value);
  // PlainText is what the plain report shows for the number.
  void Number(const char* Name, std::optional<Extended> Value, const QString& PlainText);
  void Boolean(const char* Name, bool Value);
  void Write(std::FILE* Out, bool Json) const;

 private:
  struct Member {
    const char* Name;
    QByteArray Json;
    QString Plain;
  };
  std::vector<Member> FMembers;
};
