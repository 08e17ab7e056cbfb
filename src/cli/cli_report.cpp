/*
 * Builds the output of the command-line reports: JSON strings and numbers, the shortest text that
 * reads back to an 80-bit value, and messages made harmless for a terminal. ToolReport keeps each
 * member in two forms at once, its JSON text and its plain text, so that write can emit either one
 * JSON object on a single line or one "name: text" line per member, in the order the members were
 * added.
 */
#include "cli_report.h"

#include <cmath>
#include <cstdlib>
#include <string>

void appendJsonString(QByteArray& out, const QString& text) {
  out += '"';
  for (QChar c : text) {
    const char16_t u = c.unicode();
    switch (u) {
      case u'"': out += "\\\""; break;
      case u'\\': out += "\\\\"; break;
      case u'\n': out += "\\n"; break;
      case u'\r': out += "\\r"; break;
      case u'\t': out += "\\t"; break;
      default:
        if (u < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(u));
          out += buffer;
        } else if (u < 0x80) {
          out += static_cast<char>(u);
        } else {
          out += QString(c).toUtf8();
        }
    }
  }
  out += '"';
}

void appendJsonNumber(QByteArray& out, std::optional<Extended> value) {
  // JSON has no infinity or NaN, so these and a missing value are written as null.
  if (!value || !std::isfinite(*value)) {
    out += "null";
    return;
  }
  char buffer[64];
  // Always exponent form with 21 significant digits; 1.5 becomes 1.50000000000000000000e+00, which
  // JSON reads as a number.
  std::snprintf(buffer, sizeof buffer, "%.20Le", *value);
  out += buffer;
}

QByteArray rawNumberText(Extended value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Twenty-one significant digits tell every 80-bit value apart; the first count whose text
  // reads back to the same value is the shortest. The C library's printf and strtold round
  // correctly, so no count is taken for a shorter one than it is.
  char buffer[64];
  constexpr int mostDigits = 21;
  // If no count below 21 reads back, the loop runs out and buffer keeps the 21-digit text of its
  // last pass.
  for (int digits = 1; digits <= mostDigits; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, value);
    if (std::strtold(buffer, nullptr) == value) break;
  }
  // Buffer holds [-]d[.ddd]e(+|-)xx: take it apart into the sign, the digits and the exponent.
  const std::string text(buffer);
  const bool negative = text.front() == '-';
  const size_t exponentAt = text.find('e');
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < exponentAt; ++i)
    if (text[i] != '.') digits += text[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(text.c_str() + exponentAt + 1);
  const int count = static_cast<int>(digits.size());

  std::string out = negative ? "-" : "";
  // Examples: 1.5e300 gives "1.5e+300"; 0.00015 (digits "15", exponent -4) gives "0." + "000" +
  // "15"; 100 (digits "1", exponent 2) gives "1" + "00"; 1.5 (exponent 0, two digits) splits as
  // "1" + "." + "5".
  if (exponent < -7 || exponent >= 21) {
    out += digits.front();
    if (count > 1) out += '.' + digits.substr(1);
    out += exponent < 0 ? "e-" : "e+";
    out += std::to_string(std::abs(exponent));
  } else if (exponent < 0) {
    out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else if (count <= exponent + 1) {
    out += digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
  } else {
    out += digits.substr(0, static_cast<size_t>(exponent + 1)) + '.' +
           digits.substr(static_cast<size_t>(exponent + 1));
  }
  return QByteArray::fromStdString(out);
}

void writeLine(std::FILE* stream, const QByteArray& Line) {
  std::fwrite(Line.constData(), 1, static_cast<size_t>(Line.size()), stream);
  std::fputc('\n', stream);
}

QByteArray terminalSafe(const QString& text) {
  QString safe;
  safe.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F);
    const bool layout = u == 0x2028 || u == 0x2029 || (u >= 0x202A && u <= 0x202E) ||
                        (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F || u == 0x061C;
    if (control)
      safe += QStringLiteral("\\x%1").arg(static_cast<unsigned>(u), 2, 16, QChar(u'0'));
    else if (layout)
      safe += QStringLiteral("\\u{%1}").arg(static_cast<unsigned>(u), 4, 16, QChar(u'0'));
    else
      safe += c;
  }
  return safe.toUtf8();
}

void writeMessage(std::FILE* err, const QString& message) {
  writeLine(err, "abacon-cli: " + terminalSafe(message));
}

void ToolReport::text(const char* name, const QString& value) {
  QByteArray json;
  appendJsonString(json, value);
  // Only the name pointer is stored, so it must outlive the report; the callers pass literals.
  m_members.push_back({name, json, value});
}

void ToolReport::Number(const char* name, std::optional<Extended> value, const QString& plainText) {
  QByteArray json;
  appendJsonNumber(json, value);
  // A missing number shows "none" in the plain report and null in JSON.
  m_members.push_back({name, json, value ? plainText : QStringLiteral("none")});
}

void ToolReport::boolean(const char* name, bool value) {
  m_members.push_back({name, value ? QByteArray("true") : QByteArray("false"),
                       value ? QStringLiteral("yes") : QStringLiteral("no")});
}

void ToolReport::write(std::FILE* out, bool json) const {
  if (json) {
    // Names are copied without escaping, so they must already be valid inside a JSON string.
    QByteArray Line = "{";
    for (size_t i = 0; i < m_members.size(); ++i) {
      if (i > 0) Line += ',';
      Line += '"';
      Line += m_members[i].name;
      Line += "\":";
      Line += m_members[i].json;
    }
    Line += '}';
    writeLine(out, Line);
    return;
  }
  for (const Member& M : m_members) writeLine(out, QByteArray(M.name) + ": " + M.plain.toUtf8());
}
