#include "app/paper/paper_numbers.h"

#include <QList>
#include <charconv>
#include <cmath>

#include "format/number_text.h"

namespace {

// No number needs more than a few thousand characters: a longer clipboard text is refused before
// it is read.
constexpr qsizetype MaxPastedNumberLength = 4096;

// With "operator on the same line" the engine writes a held operator, one blank and then the
// value ("+ 12.5", "- 3"). A sign is never followed by a blank inside a number.
bool startsWithHeldSign(const QString& text) {
  return text.size() > 1 && (text[0] == u'+' || text[0] == u'-') && text[1] == u' ';
}

}  // namespace

std::optional<Extended> paperLineNumber(QStringView Line, const FormatSettings& settings) {
  const QString text = Line.trimmed().toString();
  Extended value = 0;
  if (!startsWithHeldSign(text) && tryParseExtended(text, settings, value)) return value;
  // Otherwise the longest run of words at the end that reads as a number; a thousand separator
  // may itself be a blank, so "+ 1 234" gives 1234.
  for (qsizetype blank = text.indexOf(u' '); blank >= 0; blank = text.indexOf(u' ', blank + 1))
    if (tryParseExtended(text.sliced(blank + 1), settings, value)) return value;
  return std::nullopt;
}

Extended paperLineValue(const QString& Line, const FormatSettings& settings) {
  return paperLineNumber(Line, settings).value_or(0);
}

QString plainNumberText(Extended value) {
  if (!std::isfinite(value)) return {};
  // The shortest text that reads back as the same value, whatever the process's locale.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (result.ec != std::errc()) return {};
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

namespace {

// Whether the thousand separators of a number stand where the program puts them: groups of three
// before the decimal separator (two in the lakh grouping, three last). The number reader takes
// them anywhere, which would read the plain "1234.5" as 12345 where "." groups thousands.
bool wellGrouped(QStringView text, const FormatSettings& settings) {
  qsizetype end = text.indexOf(settings.decimalSeparator);
  if (end < 0) end = text.size();
  for (qsizetype i = 0; i < end; ++i)
    if (text[i] == u'e' || text[i] == u'E') end = i;
  QList<qsizetype> groups{0};
  for (const QChar c : text.first(end)) {
    if (c == settings.thousandSeparator)
      groups.append(0);
    else if (c.isDigit())
      ++groups.last();
  }
  if (groups.size() == 1) return true;
  if (groups.first() < 1 || groups.first() > 3 || groups.last() != 3) return false;
  for (qsizetype i = 1; i + 1 < groups.size(); ++i)
    if (groups[i] != 2 && groups[i] != 3) return false;
  return true;
}

}  // namespace

std::optional<Extended> clipboardNumber(const QString& text, const FormatSettings& settings) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || trimmed.size() > MaxPastedNumberLength) return std::nullopt;
  Extended value = 0;
  if (wellGrouped(trimmed, settings) && tryParseExtended(trimmed, settings, value)) return value;
  // The plain form: digits, ".", an exponent, a leading minus; nothing else.
  const QByteArray latin = trimmed.toLatin1();
  const char* end = latin.constData() + latin.size();
  const auto read = std::from_chars(latin.constData(), end, value, std::chars_format::general);
  if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}
