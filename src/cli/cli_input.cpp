#include "cli_input.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "format/number_text.h"

namespace {

bool IsAsciiDigit(QChar C) { return C >= u'0' && C <= u'9'; }

bool IsBlank(QChar C) { return C == u' ' || C == u'\t' || C == QChar(0xA0) || C == QChar(0x202F); }

bool SameText(QStringView Text, const QString& Word) {
  return !Word.isEmpty() && Text.compare(Word, Qt::CaseInsensitive) == 0;
}

// Whether C groups digits: the thousands separator, and any blank when that is a blank (a
// typed space for a no-break space).
bool IsGroupMark(QChar C, const TFormatSettings& Settings) {
  return C == Settings.ThousandSeparator || (IsBlank(Settings.ThousandSeparator) && IsBlank(C));
}

// Reads digits from At on, grouped or not; At ends after them. Groups are threes after a
// first group of one to three digits, or lakh style (twos, then a last three). Digits holds
// the digits without their marks. False for a bad grouping or no digits at all.
bool ReadDigits(QStringView Text, qsizetype& At, const TFormatSettings& Settings, QString& Digits) {
  std::vector<qsizetype> Groups{0};
  qsizetype i = At;
  for (; i < Text.size(); ++i) {
    if (IsAsciiDigit(Text[i])) {
      Digits += Text[i];
      ++Groups.back();
    } else if (IsGroupMark(Text[i], Settings) && i + 1 < Text.size() && IsAsciiDigit(Text[i + 1]) &&
               Groups.back() > 0) {
      Groups.push_back(0);
    } else {
      break;
    }
  }
  At = i;
  if (Groups.size() == 1) return Groups[0] > 0;
  if (Groups.back() != 3) return false;
  bool Thousands = Groups.front() <= 3;
  bool Lakh = Groups.front() <= 2;
  for (size_t g = 1; g + 1 < Groups.size(); ++g) {
    Thousands = Thousands && Groups[g] == 3;
    Lakh = Lakh && Groups[g] == 2;
  }
  return Thousands || Lakh;
}

// Steps over a leading sign; whether it was a minus.
bool TakeSign(QStringView Text, qsizetype& At) {
  if (At >= Text.size() || (Text[At] != u'+' && Text[At] != u'-')) return false;
  return Text[At++] == u'-';
}

bool ReadPlainDigits(QStringView Text, qsizetype& At) {
  const qsizetype Start = At;
  while (At < Text.size() && IsAsciiDigit(Text[At])) ++At;
  return At > Start;
}

// Whole digits as an unsigned 64-bit number; nothing beyond that (the caller judges the range).
std::optional<quint64> WholeValue(const QString& Digits) {
  quint64 Value = 0;
  for (QChar C : Digits) {
    const auto Digit = static_cast<quint64>(C.unicode() - u'0');
    if (Value > (std::numeric_limits<quint64>::max() - Digit) / 10) return std::nullopt;
    Value = Value * 10 + Digit;
  }
  return Value;
}

// A trailing am or pm mark is cut off; which one, if any.
enum class Half { None, AM, PM };

Half CutHalfMark(QString& Text, const TFormatSettings& Settings) {
  const std::initializer_list<std::pair<QString, Half>> Marks = {
      {QStringLiteral("a.m."), Half::AM}, {QStringLiteral("p.m."), Half::PM},
      {QStringLiteral("a.m"), Half::AM},  {QStringLiteral("p.m"), Half::PM},
      {QStringLiteral("am"), Half::AM},   {QStringLiteral("pm"), Half::PM},
      {Settings.TimeAMString, Half::AM},  {Settings.TimePMString, Half::PM},
  };
  for (const auto& [Mark, Which] : Marks) {
    if (Mark.isEmpty() || !Text.endsWith(Mark, Qt::CaseInsensitive)) continue;
    Text.chop(Mark.size());
    Text = Text.trimmed();
    return Which;
  }
  return Half::None;
}

bool IsDateSeparator(QChar C, const TFormatSettings& Settings) {
  return IsBlank(C) || C == u'-' || C == u'/' || C == u'\\' || C == u'.' || C == u',' ||
         C == Settings.DateSeparator;
}

// The index (0-based) of the name that Word is, ignoring case and a name's closing dot; -1.
template <std::size_t N>
int NameIndex(QStringView Word, const std::array<QString, N>& Long, const std::array<QString, N>& Short) {
  for (const auto* Names : {&Long, &Short}) {
    for (std::size_t i = 0; i < N; ++i) {
      QStringView Name = (*Names)[i];
      if (Name.endsWith(u'.')) Name.chop(1);
      if (!Name.isEmpty() && Word.compare(Name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

NumberRead ReadStrictNumber(QStringView Text, const TFormatSettings& Settings, Extended& Value) {
  Value = 0;
  const QStringView T = Text.trimmed();
  QString Clean;
  Clean.reserve(T.size());
  qsizetype i = 0;
  if (i < T.size() && (T[i] == u'+' || T[i] == u'-')) Clean += T[i++];
  bool Mantissa = false;
  if (i < T.size() && IsAsciiDigit(T[i])) {
    QString Digits;
    if (!ReadDigits(T, i, Settings, Digits)) return NumberRead::NotANumber;
    Clean += Digits;
    Mantissa = true;
  }
  if (i < T.size() && T[i] == Settings.DecimalSeparator) {
    Clean += Settings.DecimalSeparator;
    const qsizetype Start = ++i;
    Mantissa = ReadPlainDigits(T, i) || Mantissa;
    Clean += T.sliced(Start, i - Start);
  }
  if (!Mantissa) {
    const QStringView Word = T.sliced(Clean.size());
    for (const char16_t* Name : {u"nan", u"inf", u"infinity"})
      if (Word.compare(QStringView(Name), Qt::CaseInsensitive) == 0) return NumberRead::NotFinite;
    return NumberRead::NotANumber;
  }
  if (i < T.size() && (T[i] == u'e' || T[i] == u'E')) {
    Clean += u'e';
    if (++i < T.size() && (T[i] == u'+' || T[i] == u'-')) Clean += T[i++];
    const qsizetype Start = i;
    if (!ReadPlainDigits(T, i)) return NumberRead::NotANumber;
    Clean += T.sliced(Start, i - Start);
  }
  if (i != T.size()) return NumberRead::NotANumber;
  // Well formed: a failure to convert can only be a magnitude beyond the 80-bit range.
  if (!TryParseExtended(Clean, Settings, Value) || !std::isfinite(Value)) {
    Value = 0;
    return NumberRead::OutOfRange;
  }
  return NumberRead::Ok;
}

bool IsTimeText(const QString& Text, const TFormatSettings& Settings, const TQorTimeStrings& Strings) {
  QString T = Text.trimmed();
  if (T.isEmpty()) return false;
  if (SameText(T, Strings.StrNoon) || SameText(T, Strings.StrMidnight) || SameText(T, Strings.StrNow))
    return true;
  if (T.front() == u'+' || T.front() == u'-') {
    const QStringView Hours = QStringView(T).sliced(1);
    Extended Value;
    return !Hours.isEmpty() && IsAsciiDigit(Hours.front()) &&
           ReadStrictNumber(Hours, Settings, Value) == NumberRead::Ok;
  }
  const Half Mark = CutHalfMark(T, Settings);
  if (T.isEmpty()) return false;

  qsizetype i = 0;
  if (ReadPlainDigits(T, i) && i == T.size()) {
    // hh, hmm, hhmm, hmmss, hhmmss, and hhmmssmmm with all three millisecond digits.
    if (T.size() > 6 && T.size() != 9) return false;
    return Mark == Half::None || T.size() > 2 || T.toInt() <= 12;
  }
  const auto IsSeparator = [&](QChar C) { return C == u':' || C == Settings.TimeSeparator || C == u' '; };
  QStringList Parts;
  qsizetype Start = 0;
  for (i = 0; i <= T.size(); ++i) {
    if (i < T.size() && !IsSeparator(T[i])) continue;
    Parts << T.mid(Start, i - Start);
    Start = i + 1;
  }
  if (Parts.size() < 2 || Parts.size() > 3) return false;
  for (qsizetype p = 0; p < Parts.size(); ++p) {
    const QString& Part = Parts[p];
    qsizetype At = 0;
    if (!ReadPlainDigits(Part, At) || At > 2) return false;
    // Only the seconds have a fraction.
    if (p == 2 && At < Part.size() && Part[At] == Settings.DecimalSeparator) {
      ++At;
      if (!ReadPlainDigits(Part, At)) return false;
    }
    if (At != Part.size()) return false;
  }
  return Mark == Half::None || Parts[0].toInt() <= 12;
}

std::optional<DateTextWords> DateTextShape(const QString& Text, const TFormatSettings& Settings,
                                           const TQorDateStrings& Strings) {
  const QString T = Text.trimmed();
  if (T.isEmpty()) return std::nullopt;
  if (SameText(T, Strings.StrToday) || SameText(T, Strings.StrYesterday) || SameText(T, Strings.StrTomorrow))
    return DateTextWords{};
  if (T.front() == u'+' || T.front() == u'-') {
    const QStringView Days = QStringView(T).sliced(1);
    Extended Value;
    if (Days.isEmpty() || !IsAsciiDigit(Days.front()) ||
        ReadStrictNumber(Days, Settings, Value) != NumberRead::Ok)
      return std::nullopt;
    return DateTextWords{};
  }

  DateTextWords Words;
  int Numbers = 0;
  bool Era = false;
  for (qsizetype i = 0; i < T.size();) {
    const QChar C = T[i];
    qsizetype End = i + 1;
    if (IsAsciiDigit(C)) {
      ReadPlainDigits(T, i);
      End = i;
      ++Numbers;
    } else if (C.isLetter()) {
      while (End < T.size() && T[End].isLetter()) ++End;
      const QStringView Word = QStringView(T).sliced(i, End - i);
      const int Month = NameIndex(Word, Settings.LongMonthNames, Settings.ShortMonthNames);
      const int Day = NameIndex(Word, Settings.LongDayNames, Settings.ShortDayNames);
      if (Month >= 0 && Words.Month == 0) {
        Words.Month = Month + 1;
      } else if (Day >= 0 && Words.DayOfWeek == 0) {
        Words.DayOfWeek = Day + 1;
      } else if (!Era && (SameText(Word, QStringLiteral("BCE")) || SameText(Word, QStringLiteral("BC")) ||
                          SameText(Word, QStringLiteral("CE")) || SameText(Word, QStringLiteral("AD")) ||
                          SameText(Word, Strings.StrBCE) || SameText(Word, Strings.StrCE))) {
        Era = true;
      } else {
        return std::nullopt;
      }
    } else if (IsDateSeparator(C, Settings)) {
      // One separator between two parts, blanks around it allowed: "25 Dec, 2024" but not
      // "1/1/-1999", whose minus sign the date reader would take for a separator.
      int Marks = 0;
      for (End = i; End < T.size() && IsDateSeparator(T[End], Settings); ++End)
        if (!IsBlank(T[End])) ++Marks;
      if (Marks > 1 || i == 0 || End == T.size()) return std::nullopt;
    } else {
      return std::nullopt;
    }
    i = End;
  }
  const int Parts = Numbers + (Words.Month != 0 ? 1 : 0);
  // A month name alone names no day.
  if (Numbers == 0 || Parts > 3) return std::nullopt;
  return Words;
}

std::optional<DmsText> CanonicalDmsText(const QString& Text, const TFormatSettings& Settings) {
  const QString T = Text.trimmed();
  DmsText Result;
  qsizetype i = 0;
  Result.Negative = TakeSign(T, i);

  static const QString Symbols[3] = {QStringLiteral("°"), QStringLiteral("'"), QStringLiteral("\"")};
  static const std::initializer_list<std::pair<QString, int>> Units = {
      {QStringLiteral("degs"), 0}, {QStringLiteral("deg"), 0},  {QStringLiteral("d"), 0},
      {QStringLiteral("°"), 0},    {QStringLiteral("mins"), 1}, {QStringLiteral("min"), 1},
      {QStringLiteral("m"), 1},    {QStringLiteral("'"), 1},    {QStringLiteral("secs"), 2},
      {QStringLiteral("sec"), 2},  {QStringLiteral("s"), 2},    {QStringLiteral("\""), 2},
  };
  int Count = 0;
  int Marked = 0;
  int LastUnit = -1;
  while (i < T.size()) {
    if (Count > 0) {
      const qsizetype Blanks = i;
      while (i < T.size() && IsBlank(T[i])) ++i;
      // Unmarked numbers stand apart; marked ones may touch ("12°30'").
      if (i == Blanks && Marked < Count) return std::nullopt;
    }
    const qsizetype Start = i;
    const bool Whole = ReadPlainDigits(T, i);
    if (i < T.size() && T[i] == Settings.DecimalSeparator) {
      ++i;
      if (!ReadPlainDigits(T, i) && !Whole) return std::nullopt;
    } else if (!Whole) {
      return std::nullopt;
    }
    const QString Number = T.mid(Start, i - Start);
    qsizetype After = i;
    while (After < T.size() && IsBlank(T[After])) ++After;
    int Unit = -1;
    for (const auto& [Word, Which] : Units) {
      const QStringView Rest = QStringView(T).sliced(After);
      if (!Rest.startsWith(Word, Qt::CaseInsensitive)) continue;
      // A unit word ends where its letters end: "12dx" is no angle.
      const qsizetype End = After + Word.size();
      if (End < T.size() && T[End].isLetter()) return std::nullopt;
      Unit = Which;
      i = End;
      break;
    }
    ++Count;
    if (Unit >= 0) {
      if (Unit <= LastUnit) return std::nullopt;
      LastUnit = Unit;
      ++Marked;
    } else {
      Unit = Count - 1;
    }
    if (Count > 3) return std::nullopt;
    Result.Magnitude += Number + Symbols[Unit];
  }
  // All marked or none: the reader takes an unmarked number after marked ones for seconds.
  if (Count == 0 || (Marked != 0 && Marked != Count)) return std::nullopt;
  return Result;
}

std::optional<FractionParts> ReadFractionText(const QString& Text, const TFormatSettings& Settings) {
  const QString T = Text.trimmed();
  FractionParts Result;
  qsizetype i = 0;
  Result.Negative = TakeSign(T, i);
  auto Whole = [&](quint64& Value) {
    QString Digits;
    if (i >= T.size() || !IsAsciiDigit(T[i]) || !ReadDigits(T, i, Settings, Digits)) return false;
    const std::optional<quint64> Read = WholeValue(Digits);
    Value = Read.value_or(0);
    Result.OutOfRange = Result.OutOfRange || !Read;
    return true;
  };
  quint64 First = 0;
  if (!Whole(First)) return std::nullopt;
  if (i == T.size()) {
    Result.Whole = First;
    return Result;
  }
  if (IsBlank(T[i])) {
    while (i < T.size() && IsBlank(T[i])) ++i;
    Result.Whole = First;
    if (!Whole(First)) return std::nullopt;
  }
  if (i == T.size() || T[i] != u'/') return std::nullopt;
  ++i;
  Result.Numerator = First;
  if (!Whole(Result.Denominator) || i != T.size()) return std::nullopt;
  return Result;
}
