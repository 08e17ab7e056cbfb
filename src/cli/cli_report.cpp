#include "cli_report.h"

#include <cmath>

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
