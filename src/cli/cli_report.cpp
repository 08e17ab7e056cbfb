#include "cli_report.h"

#include <cmath>
#include <cstdlib>
#include <string>

void AppendJsonString(QByteArray& Out, const QString& Text) {
  Out += '"';
  for (QChar C : Text) {
    const char16_t U = C.unicode();
    switch (U) {
      case u'"': Out += "\\\""; break;
      case u'\\': Out += "\\\\"; break;
      case u'\n': Out += "\\n"; break;
      case u'\r': Out += "\\r"; break;
      case u'\t': Out += "\\t"; break;
      default:
        if (U < 0x20) {
          char Buffer[8];
          std::snprintf(Buffer, sizeof Buffer, "\\u%04x", static_cast<unsigned>(U));
          Out += Buffer;
        } else if (U < 0x80) {
          Out += static_cast<char>(U);
        } else {
          Out += QString(C).toUtf8();
        }
    }
  }
  Out += '"';
}

void AppendJsonNumber(QByteArray& Out, std::optional<Extended> Value) {
  if (!Value || !std::isfinite(*Value)) {
    Out += "null";
    return;
  }
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.20Le", *Value);
  Out += Buffer;
}

QByteArray RawNumberText(Extended Value) {
  if (std::isnan(Value)) return "nan";
  if (std::isinf(Value)) return Value < 0 ? "-inf" : "inf";
  // Twenty-one significant digits tell every 80-bit value apart; the first count whose text
  // reads back to the same value is the shortest. The C library's printf and strtold round
  // correctly, so no count is taken for a shorter one than it is.
  char Buffer[64];
  constexpr int MostDigits = 21;
  for (int Digits = 1; Digits <= MostDigits; ++Digits) {
    std::snprintf(Buffer, sizeof Buffer, "%.*Le", Digits - 1, Value);
    if (std::strtold(Buffer, nullptr) == Value) break;
  }
  // Buffer holds [-]d[.ddd]e(+|-)xx: take it apart into the sign, the digits and the exponent.
  const std::string Text(Buffer);
  const bool Negative = Text.front() == '-';
  const size_t ExponentAt = Text.find('e');
  std::string Digits;
  for (size_t i = Negative ? 1 : 0; i < ExponentAt; ++i)
    if (Text[i] != '.') Digits += Text[i];
  while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();
  const int Exponent = std::atoi(Text.c_str() + ExponentAt + 1);
  const int Count = static_cast<int>(Digits.size());

  std::string Out = Negative ? "-" : "";
  if (Exponent < -7 || Exponent >= 21) {
    Out += Digits.front();
    if (Count > 1) Out += '.' + Digits.substr(1);
    Out += Exponent < 0 ? "e-" : "e+";
    Out += std::to_string(std::abs(Exponent));
  } else if (Exponent < 0) {
    Out += "0." + std::string(static_cast<size_t>(-Exponent - 1), '0') + Digits;
  } else if (Count <= Exponent + 1) {
    Out += Digits + std::string(static_cast<size_t>(Exponent + 1 - Count), '0');
  } else {
    Out += Digits.substr(0, static_cast<size_t>(Exponent + 1)) + '.' +
           Digits.substr(static_cast<size_t>(Exponent + 1));
  }
  return QByteArray::fromStdString(Out);
}

void WriteLine(std::FILE* Stream, const QByteArray& Line) {
  std::fwrite(Line.constData(), 1, static_cast<size_t>(Line.size()), Stream);
  std::fputc('\n', Stream);
}

QByteArray TerminalSafe(const QString& Text) {
  QString Safe;
  Safe.reserve(Text.size());
  for (QChar C : Text) {
    const char16_t U = C.unicode();
    const bool Control = U < 0x20 || (U >= 0x7F && U <= 0x9F);
    const bool Layout = U == 0x2028 || U == 0x2029 || (U >= 0x202A && U <= 0x202E) ||
                        (U >= 0x2066 && U <= 0x2069) || U == 0x200E || U == 0x200F || U == 0x061C;
    if (Control)
      Safe += QStringLiteral("\\x%1").arg(static_cast<unsigned>(U), 2, 16, QChar(u'0'));
    else if (Layout)
      Safe += QStringLiteral("\\u{%1}").arg(static_cast<unsigned>(U), 4, 16, QChar(u'0'));
    else
      Safe += C;
  }
  return Safe.toUtf8();
}

void WriteMessage(std::FILE* Err, const QString& Message) {
  WriteLine(Err, "abacon-cli: " + TerminalSafe(Message));
}

void ToolReport::Text(const char* Name, const QString& Value) {
  QByteArray Json;
  AppendJsonString(Json, Value);
  FMembers.push_back({Name, Json, Value});
}

void ToolReport::Number(const char* Name, std::optional<Extended> Value, const QString& PlainText) {
  QByteArray Json;
  AppendJsonNumber(Json, Value);
  FMembers.push_back({Name, Json, Value ? PlainText : QStringLiteral("none")});
}

void ToolReport::Boolean(const char* Name, bool Value) {
  FMembers.push_back({Name, Value ? QByteArray("true") : QByteArray("false"),
                      Value ? QStringLiteral("yes") : QStringLiteral("no")});
}

void ToolReport::Write(std::FILE* Out, bool Json) const {
  if (Json) {
    QByteArray Line = "{";
    for (size_t i = 0; i < FMembers.size(); ++i) {
      if (i > 0) Line += ',';
      Line += '"';
      Line += FMembers[i].Name;
      Line += "\":";
      Line += FMembers[i].Json;
    }
    Line += '}';
    WriteLine(Out, Line);
    return;
  }
  for (const Member& M : FMembers) WriteLine(Out, QByteArray(M.Name) + ": " + M.Plain.toUtf8());
}
