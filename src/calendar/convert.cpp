#include "convert.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "format/float_to_text.h"
#include "format/number_text.h"
#include "hms.h"
#include "math/math_tools.h"
#include "ymd.h"

namespace {

bool IsAsciiDigit(QChar C) { return C >= u'0' && C <= u'9'; }

bool AllDigits(QStringView Text) {
  return !Text.isEmpty() && std::all_of(Text.begin(), Text.end(), IsAsciiDigit);
}

// Digits only, at most nine of them so that the value fits.
bool DigitsValue(QStringView Text, int32_t& Value) {
  Value = 0;
  if (!AllDigits(Text) || Text.size() > 9) return false;
  for (QChar C : Text) Value = Value * 10 + (C.unicode() - u'0');
  return true;
}

bool SameWord(const QString& Text, const QString& Word) {
  return !Word.isEmpty() && Text.compare(Word, Qt::CaseInsensitive) == 0;
}

bool InDateRange(int64_t Fixed) { return Fixed >= MinFixedDate && Fixed <= MaxFixedDate; }

bool FixedToDateTime(int64_t Fixed, double& Date) {
  if (!InDateRange(Fixed)) return false;
  Date = static_cast<double>(Fixed - DateDelta);
  return true;
}

int32_t TodayFixed() { return static_cast<int32_t>(TodayDate()) + DateDelta; }

// ---- Writing dates ----

QString WritePattern(const QString& Pattern, int32_t Fixed, const TFormatSettings& Settings, bool Nested) {
  const TQorYMD Date = FixedToGregorian(Fixed);
  QString Out;
  const qsizetype Size = Pattern.size();
  for (qsizetype i = 0; i < Size;) {
    const QChar C = Pattern[i];
    if (C == u'"' || C == u'\'') {
      qsizetype End = Pattern.indexOf(C, i + 1);
      if (End < 0) End = Size;
      Out += QStringView(Pattern).sliced(i + 1, End - i - 1);
      i = End + 1;
      continue;
    }
    const QChar Letter = C.toLower();
    if (Letter != u'd' && Letter != u'm' && Letter != u'y') {
      Out += C == u'/' ? Settings.DateSeparator : C;
      ++i;
      continue;
    }
    qsizetype Run = 1;
    while (i + Run < Size && Pattern[i + Run].toLower() == Letter) ++Run;
    i += Run;
    const int DayIndex = Date.DayOfWeek() - 1;
    switch (Letter.unicode()) {
      case u'd':
        if (Run == 1)
          Out += QString::number(Date.Day());
        else if (Run == 2)
          Out += IntToZeroPaddedStr(Date.Day(), 2, false);
        else if (Run == 3)
          Out += Settings.ShortDayNames[DayIndex];
        else if (Run == 4)
          Out += Settings.LongDayNames[DayIndex];
        else if (!Nested)
          Out += WritePattern(Run == 5 ? Settings.ShortDateFormat : Settings.LongDateFormat, Fixed, Settings,
                              true);
        break;
      case u'm':
        if (Run == 1)
          Out += QString::number(Date.Month());
        else if (Run == 2)
          Out += IntToZeroPaddedStr(Date.Month(), 2, false);
        else if (Run == 3)
          Out += Settings.ShortMonthNames[Date.Month() - 1];
        else
          Out += Settings.LongMonthNames[Date.Month() - 1];
        break;
      default:
        Out += Run <= 2 ? IntToZeroPaddedStr(Date.Year() % 100, 2, false)
                        : IntToZeroPaddedStr(Date.Year(), 4, false);
        break;
    }
  }
  return Out;
}

QString ShortDateText(int32_t Fixed, const TFormatSettings& Settings) {
  // A record without a short date pattern still writes a readable date.
  const QString Pattern =
      Settings.ShortDateFormat.isEmpty() ? QStringLiteral("yyyy/mm/dd") : Settings.ShortDateFormat;
  return WritePattern(Pattern, Fixed, Settings, false);
}

// Today, yesterday or tomorrow as their words, or the empty text.
QString CommonDateName(int32_t Fixed, const TQorDateStrings& Strings) {
  const int32_t Today = TodayFixed();
  if (Fixed == Today) return Strings.StrToday;
  if (Fixed == Today - 1) return Strings.StrYesterday;
  if (Fixed == Today + 1) return Strings.StrTomorrow;
  return QString();
}

// The whole part must leave room for the day arithmetic; anything beyond the years a date-time
// number can hold is not written.
constexpr double WholeDayLimit = 1E7;

QString DateText(const TFormatSettings& Settings, const TQorDateStrings& Strings, bool BlankZero,
                 bool UseCommonNames, double X, bool TolerantWhole) {
  if (!std::isfinite(X) || std::fabs(X) > WholeDayLimit) return QString();
  if (BlankZero && std::fabs(X) < 1) return QString();
  const int64_t Whole = TolerantWhole ? TolerantFloor(X) : static_cast<int64_t>(std::trunc(X));
  const int64_t Fixed = Whole + DateDelta;
  if (!InDateRange(Fixed)) return QString();
  if (UseCommonNames) {
    const QString Name = CommonDateName(static_cast<int32_t>(Fixed), Strings);
    if (!Name.isEmpty()) return Name;
  }
  return ShortDateText(static_cast<int32_t>(Fixed), Settings);
}

// ---- Reading dates ----

enum class TEra { None, BCE, CE };

// The day arithmetic of the calendar a text is read in.
struct TDayCalendar {
  TQorCalendarType Type;

  TQorYMD FromFixed(int32_t Fixed) const {
    return Type == qorJulian ? FixedToJulian(Fixed) : FixedToGregorian(Fixed);
  }
  int32_t ToFixed(const TQorYMD& Date) const {
    return Type == qorJulian ? JulianToFixed(Date.Year(), Date.Month(), Date.Day())
                             : GregorianToFixed(Date.Year(), Date.Month(), Date.Day());
  }
  bool Valid(const TQorYMD& Date) const {
    return Type == qorJulian ? ValidJulianDate(Date.Year(), Date.Month(), Date.Day())
                             : ValidDate(Date.Year(), Date.Month(), Date.Day());
  }
};

// The first place where Word stands as a word of its own (no letter touches either end),
// ignoring case; -1 when there is none. So the "CE" inside "December" is no era mark.
qsizetype IndexOfWord(const QString& Text, const QString& Word) {
  if (Word.isEmpty()) return -1;
  for (qsizetype At = Text.indexOf(Word, 0, Qt::CaseInsensitive); At >= 0;
       At = Text.indexOf(Word, At + 1, Qt::CaseInsensitive)) {
    const qsizetype End = At + Word.size();
    const bool LetterBefore = At > 0 && Text[At - 1].isLetter();
    const bool LetterAfter = End < Text.size() && Text[End].isLetter();
    if (!LetterBefore && !LetterAfter) return At;
  }
  return -1;
}

bool RemoveFirstWord(QString& Text, std::initializer_list<QString> Words) {
  for (const QString& Word : Words) {
    const qsizetype At = IndexOfWord(Text, Word);
    if (At >= 0) {
      Text.remove(At, Word.size());
      return true;
    }
  }
  return false;
}

TEra TakeEra(QString& Text, const TQorDateStrings& Strings) {
  if (RemoveFirstWord(Text, {QStringLiteral("BCE"), QStringLiteral("BC"), Strings.StrBCE})) return TEra::BCE;
  if (RemoveFirstWord(Text, {QStringLiteral("CE"), QStringLiteral("AD"), Strings.StrCE})) return TEra::CE;
  return TEra::None;
}

// Removes the first day name found, long names before short ones.
void TakeDayName(QString& Text, const TFormatSettings& Settings) {
  for (const auto* Names : {&Settings.LongDayNames, &Settings.ShortDayNames}) {
    for (const QString& Name : *Names) {
      if (Name.isEmpty()) continue;
      const qsizetype At = Text.indexOf(Name, 0, Qt::CaseInsensitive);
      if (At >= 0) {
        Text.remove(At, Name.size());
        return;
      }
    }
  }
}

// Stands for a month given by name among the date's numbers, so that the name keeps its place
// as a part of its own (a private-use character: a typed one is no number and fails as before).
constexpr QChar MonthMark(0xE000);

// Puts the mark in the place of the first month name found, kept apart from adjacent digits,
// and returns that month (1..12), or 0 when the text names none.
int32_t TakeMonthName(QString& Text, const TFormatSettings& Settings) {
  for (const auto* Names : {&Settings.LongMonthNames, &Settings.ShortMonthNames}) {
    for (int Month = 0; Month < 12; ++Month) {
      const QString& Name = (*Names)[Month];
      if (Name.isEmpty()) continue;
      const qsizetype At = Text.indexOf(Name, 0, Qt::CaseInsensitive);
      if (At < 0) continue;
      Text.replace(At, Name.size(), QStringLiteral(" %1 ").arg(MonthMark));
      return Month + 1;
    }
  }
  return 0;
}

// Every separator a date may be typed with becomes the settings' one, runs of them one, and one
// separator at either end goes.
QString NormaliseDateSeparators(QString Text, QChar Separator) {
  for (QChar& C : Text) {
    if (C == u'-' || C == u'/' || C == u'\\' || C == u'.' || C == u',' || C.isSpace()) C = Separator;
  }
  const QString Double(2, Separator);
  while (Text.contains(Double)) Text.replace(Double, QString(Separator));
  if (Text.startsWith(Separator)) Text.remove(0, 1);
  if (Text.endsWith(Separator)) Text.chop(1);
  return Text;
}

// Moves a date given without its year away from today as the rule asks. With one number only
// the day is known, and the year moves.
void AdjustDayOnly(TQorYMD& Date, const TQorYMD& Today, TQorYearImplied YearImplied) {
  if (YearImplied == yiHistoric && Today.Day() < Date.Day()) Date.SetYear(Date.Year() - 1);
  if (YearImplied == yiFuture && Date.Day() < Today.Day()) Date.SetYear(Date.Year() + 1);
}

void AdjustDayAndMonth(TQorYMD& Date, const TQorYMD& Today, TQorYearImplied YearImplied) {
  const bool After =
      Today.Month() < Date.Month() || (Today.Month() == Date.Month() && Today.Day() < Date.Day());
  const bool Before =
      Date.Month() < Today.Month() || (Date.Month() == Today.Month() && Date.Day() < Today.Day());
  if (YearImplied == yiHistoric && After) Date.SetYear(Date.Year() - 1);
  if (YearImplied == yiFuture && Before) Date.SetYear(Date.Year() + 1);
}

bool MonthFirst(TQorDateOrder Order) { return Order == edoMDY || Order == edoYMD; }

// A date written as digits alone, read by their count.
bool ReadCompactDigits(QStringView Digits, bool NegativeYear, bool CompleteYear,
                       const TFormatSettings& Settings, TQorYearImplied YearImplied, const TQorYMD& Today,
                       TQorYMD& Date) {
  const TQorDateOrder Order = DateOrderOf(Settings.ShortDateFormat);
  const qsizetype Length = Digits.size();
  int32_t Year = Today.Year();
  int32_t Month = Today.Month();
  int32_t Day = 0;
  if (Length <= 2) {
    if (!DigitsValue(Digits, Day)) return false;
    Date = TQorYMD(Year, Month, Day);
    AdjustDayOnly(Date, Today, YearImplied);
  } else if (Length <= 4) {
    int32_t Lead = 0;
    int32_t Last = 0;
    if (!DigitsValue(Digits.first(Length - 2), Lead) || !DigitsValue(Digits.last(2), Last)) return false;
    Month = MonthFirst(Order) ? Lead : Last;
    Day = MonthFirst(Order) ? Last : Lead;
    Date = TQorYMD(Year, Month, Day);
    AdjustDayAndMonth(Date, Today, YearImplied);
  } else {
    QStringView YearDigits;
    bool Ok = true;
    if (Order == edoDMY || Order == edoMDY) {
      int32_t First = 0;
      int32_t Second = 0;
      Ok = DigitsValue(Digits.sliced(0, 2), First) && DigitsValue(Digits.sliced(2, 2), Second);
      Day = Order == edoDMY ? First : Second;
      Month = Order == edoDMY ? Second : First;
      YearDigits = Digits.sliced(4);
    } else {
      Ok = DigitsValue(Digits.sliced(Length - 4, 2), Month) && DigitsValue(Digits.last(2), Day);
      YearDigits = Digits.first(Length - 4);
    }
    if (!Ok || !DigitsValue(YearDigits, Year)) return false;
    if (CompleteYear && YearDigits.size() < 3) Year = CompleteTwoDigitYear(Year, Settings, YearImplied);
    Date = TQorYMD(Year, Month, Day);
  }
  if (NegativeYear) Date.SetYear(-Date.Year());
  return true;
}

// A part of more than two digits can only be a year.
bool LongPart(const QString& Part) { return Part.trimmed().size() > 2; }

// One to three parts split at the date separator: whole numbers placed by the date order, or,
// when one of them is the mark of a month name, a day and a year beside that month in any order.
// A year of more than two digits at the front always starts a year-month-day date.
bool ReadDateNumbers(const QString& Text, int32_t NamedMonth, bool CompleteYear,
                     const TFormatSettings& Settings, TQorYearImplied YearImplied, const TQorYMD& Today,
                     TQorYMD& Date) {
  // Anything after a third separator is passed over.
  QStringList Parts = Text.split(Settings.DateSeparator).mid(0, 3);
  const qsizetype MonthAt = NamedMonth != 0 ? Parts.indexOf(QString(MonthMark)) : -1;
  if (MonthAt >= 0) Parts.removeAt(MonthAt);
  const qsizetype Count = Parts.size();
  int32_t N[3] = {0, 0, 0};
  for (qsizetype i = 0; i < Count; ++i)
    if (!TryParseInt(Parts[i], Settings, N[i])) return false;
  const TQorDateOrder Order = DateOrderOf(Settings.ShortDateFormat);
  auto CompleteFrom = [&](const QString& YearPart) {
    if (CompleteYear && YearPart.trimmed().size() < 3)
      Date.SetYear(CompleteTwoDigitYear(Date.Year(), Settings, YearImplied));
  };

  if (MonthAt >= 0) {
    if (Count == 0) return false;  // a month needs its day
    if (Count == 1) {
      Date = TQorYMD(Today.Year(), NamedMonth, N[0]);
      AdjustDayAndMonth(Date, Today, YearImplied);
      return true;
    }
    // The day and the year: a long number is the year; two short ones go by the date order.
    bool YearFirst = Order != edoDMY && Order != edoMDY;
    if (LongPart(Parts[0]) != LongPart(Parts[1])) YearFirst = LongPart(Parts[0]);
    const int Y = YearFirst ? 0 : 1;
    Date = TQorYMD(N[Y], NamedMonth, N[1 - Y]);
    CompleteFrom(Parts[Y]);
    return true;
  }

  if (Count == 1) {
    Date = TQorYMD(Today.Year(), Today.Month(), N[0]);
    AdjustDayOnly(Date, Today, YearImplied);
    return true;
  }
  if (Count == 2) {
    Date = MonthFirst(Order) ? TQorYMD(Today.Year(), N[0], N[1]) : TQorYMD(Today.Year(), N[1], N[0]);
    AdjustDayAndMonth(Date, Today, YearImplied);
    return true;
  }
  int YearPart = 0;
  if (LongPart(Parts[0])) {
    Date = TQorYMD(N[0], N[1], N[2]);
  } else if (Order == edoDMY) {
    Date = TQorYMD(N[2], N[1], N[0]);
    YearPart = 2;
  } else if (Order == edoMDY) {
    Date = TQorYMD(N[2], N[0], N[1]);
    YearPart = 2;
  } else {
    Date = TQorYMD(N[0], N[1], N[2]);
  }
  CompleteFrom(Parts[YearPart]);
  return true;
}

bool ReadDate(TQorCalendarType Type, const QString& Text, const TFormatSettings& Settings,
              TQorYearImplied YearImplied, const TQorDateStrings& Strings, double& Date) {
  Date = 0;
  QString T = Text.trimmed();
  if (T.isEmpty()) return false;

  const int32_t Today = TodayFixed();
  if (SameWord(T, Strings.StrToday)) return FixedToDateTime(Today, Date);
  if (SameWord(T, Strings.StrYesterday)) return FixedToDateTime(Today - 1, Date);
  if (SameWord(T, Strings.StrTomorrow)) return FixedToDateTime(Today + 1, Date);

  // Days from today: "+7" a week ahead, "-1.5" two days back. A sign before anything but a
  // number is read as a date like any other text.
  if (T.front() == u'+' || T.front() == u'-') {
    double Days;
    if (TryParseDouble(T.mid(1), Settings, Days)) {
      if (!(std::fabs(Days) <= MaxFixedDate)) return false;
      const int64_t Offset = T.front() == u'+' ? TolerantFloor(Days) : -TolerantCeil(Days);
      return FixedToDateTime(Today + Offset, Date);
    }
  }

  const TDayCalendar Calendar{Type};
  const TQorYMD TodayYMD = Calendar.FromFixed(Today);
  const TEra Era = TakeEra(T, Strings);
  T = T.trimmed();
  TakeDayName(T, Settings);
  T = T.trimmed();
  if (T.isEmpty()) return false;

  TQorYMD Result;
  const bool CompleteYear = Era == TEra::None;
  if (AllDigits(T)) {
    if (!ReadCompactDigits(T, false, CompleteYear, Settings, YearImplied, TodayYMD, Result)) return false;
  } else {
    const int32_t NamedMonth = TakeMonthName(T, Settings);
    T = NormaliseDateSeparators(T.trimmed(), Settings.DateSeparator);
    if (!ReadDateNumbers(T, NamedMonth, CompleteYear, Settings, YearImplied, TodayYMD, Result)) return false;
  }
  // 1 BC is year 0.
  if (Era == TEra::BCE && Result.Year() > 0) Result.SetYear(1 - Result.Year());

  if (Result.Year() < MinDateYear || Result.Year() > MaxDateYear || !Calendar.Valid(Result)) return false;
  return FixedToDateTime(Calendar.ToFixed(Result), Date);
}

// ---- Writing and reading times ----

QString TimeText(const TFormatSettings& Settings, const TQorTimeStrings& Strings, bool BlankZero,
                 bool UseCommonNames, TQorTimeLayout Layout, TQorTimeDisplay Display, double X) {
  if (!std::isfinite(X)) return QString();
  double Whole;
  if (BlankZero && std::fabs(std::modf(X, &Whole)) < 1 / MSecsPerDay) return QString();
  const TQorHMS Parts = DecodeTime(X);
  if (UseCommonNames && Parts.Minute() == 0 && Parts.Second() == 0) {
    if (Parts.Hour() == 0 && !Strings.StrMidnight.isEmpty()) return Strings.StrMidnight;
    if (Parts.Hour() == 12 && !Strings.StrNoon.isEmpty()) return Strings.StrNoon;
  }
  int32_t Hour = Parts.Hour();
  QString Half;
  if (Display != td24Hour) {
    Half = Hour >= 12 ? Settings.TimePMString : Settings.TimeAMString;
    // A twelve-hour clock has no hour 0: the first hour after midnight is 12 AM.
    if (Hour > 12)
      Hour -= 12;
    else if (Hour == 0)
      Hour = 12;
    if (Display == tdSpaceAMPM && !Half.isEmpty()) Half.prepend(u' ');
  }
  const QChar Separator = Settings.TimeSeparator;
  QString Text = IntToFormattedStr(Hour, Settings, false, false) + Separator +
                 IntToZeroPaddedStr(Parts.Minute(), 2, false);
  switch (Layout) {
    case tlHourMin: break;
    case tlHourMinSec: Text += Separator + IntToZeroPaddedStr(Parts.Second(), 2, false); break;
    case tlHourMinSecMSec:
      Text += Separator + DoubleToPaddedStr(6, Parts.Second() + Parts.Millisecond() / 1000.0, Settings, 3);
      break;
  }
  return Text + Half;
}

enum class THalf { None, AM, PM };

bool RemoveFirstMark(QString& Text, std::initializer_list<QString> Marks) {
  for (const QString& Mark : Marks) {
    if (Mark.isEmpty()) continue;
    const qsizetype At = Text.indexOf(Mark, 0, Qt::CaseInsensitive);
    if (At >= 0) {
      Text.remove(At, Mark.size());
      return true;
    }
  }
  return false;
}

THalf TakeHalf(QString& Text, const TFormatSettings& Settings, bool AMPMAllowFirst) {
  const QString AMFirst = AMPMAllowFirst ? Settings.TimeAMString.left(1) : QString();
  const QString PMFirst = AMPMAllowFirst ? Settings.TimePMString.left(1) : QString();
  if (RemoveFirstMark(Text, {QStringLiteral("am"), QStringLiteral("a.m."), QStringLiteral("a.m"),
                             Settings.TimeAMString, AMFirst}))
    return THalf::AM;
  if (RemoveFirstMark(Text, {QStringLiteral("pm"), QStringLiteral("p.m."), QStringLiteral("p.m"),
                             Settings.TimePMString, PMFirst}))
    return THalf::PM;
  return THalf::None;
}

// hh, hmm, hhmm, hmmss, hhmmss and hhmmssmmm: the hour takes the leading digits that the
// minutes and seconds leave, so "930" is 9:30.
bool ReadTimeDigits(QStringView Digits, int32_t& Hour, int32_t& Minute, int32_t& Second,
                    int32_t& Millisecond) {
  const qsizetype Length = Digits.size();
  if (Length <= 2) return DigitsValue(Digits, Hour);
  if (Length <= 4) return DigitsValue(Digits.first(Length - 2), Hour) && DigitsValue(Digits.last(2), Minute);
  if (Length <= 6)
    return DigitsValue(Digits.first(Length - 4), Hour) && DigitsValue(Digits.sliced(Length - 4, 2), Minute) &&
           DigitsValue(Digits.last(2), Second);
  if (!DigitsValue(Digits.sliced(0, 2), Hour) || !DigitsValue(Digits.sliced(2, 2), Minute) ||
      !DigitsValue(Digits.sliced(4, 2), Second))
    return false;
  // More millisecond digits than fit can only be out of range.
  if (!DigitsValue(Digits.sliced(6), Millisecond)) Millisecond = std::numeric_limits<int32_t>::max();
  return true;
}

// Hours, minutes and seconds split at the time separator. False when a part cannot be read.
bool ReadTimeParts(QString Text, const TFormatSettings& Settings, int32_t& Hour, int32_t& Minute,
                   int32_t& Second, int32_t& Millisecond) {
  const QChar Separator = Settings.TimeSeparator;
  for (QChar& C : Text)
    if (C == u':' || C.isSpace()) C = Separator;
  Text.replace(QString(2, Separator), QString(Separator));
  if (Text.startsWith(Separator)) Text.remove(0, 1);
  if (Text.endsWith(Separator)) Text.chop(1);
  const QStringList Parts = Text.split(Separator);
  if (!TryParseInt(Parts[0], Settings, Hour)) return false;
  if (Parts.size() > 1) {
    int32_t Value;
    if (!TryParseInt(Parts[1], Settings, Value)) return false;
    Minute =
        Value == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : std::abs(Value);
  }
  if (Parts.size() > 2) {
    double Value;
    if (!TryParseDouble(Parts[2], Settings, Value)) return false;
    Value = std::fabs(Value);
    if (Value >= 60) {
      Second = 60;  // out of range whatever the fraction
      return true;
    }
    double Whole;
    const double Fraction = std::modf(Value, &Whole);
    Second = static_cast<int32_t>(Whole);
    Millisecond = static_cast<int32_t>(std::lround(Fraction * 1000));
    if (Millisecond == 1000) {
      ++Second;
      Millisecond = 0;
    }
  }
  return true;
}

bool ReadTime(const QString& Text, const TFormatSettings& Settings, bool AMPMAllowFirst,
              const TQorTimeStrings& Strings, double& Time) {
  Time = 0;
  QString T = Text.trimmed();
  if (T.isEmpty()) return true;
  if (SameWord(T, Strings.StrNoon)) {
    Time = 0.5;
    return true;
  }
  if (SameWord(T, Strings.StrMidnight)) return true;
  if (SameWord(T, Strings.StrNow)) {
    Time = NowTime();
    return true;
  }
  // Hours from now.
  if (T.front() == u'+' || T.front() == u'-') {
    double Hours;
    if (TryParseDouble(T.mid(1), Settings, Hours)) {
      Time = TimeOfDay(NowDateTime() + (T.front() == u'+' ? Hours : -Hours) / 24);
      return true;
    }
  }

  const THalf Half = TakeHalf(T, Settings, AMPMAllowFirst);
  T = T.trimmed();
  int32_t Hour = 0;
  int32_t Minute = 0;
  int32_t Second = 0;
  int32_t Millisecond = 0;
  const bool Read = AllDigits(T) ? ReadTimeDigits(T, Hour, Minute, Second, Millisecond)
                                 : ReadTimeParts(T, Settings, Hour, Minute, Second, Millisecond);
  // Text that cannot be read stands for midnight.
  if (!Read) return true;
  if (Half == THalf::PM && Hour < 12) Hour += 12;
  if (Half == THalf::AM && Hour == 12) Hour = 0;
  if (Hour == 24 && Minute == 0 && Second == 0 && Millisecond == 0) Hour = 0;
  return TryEncodeTime(Hour, Minute, Second, Millisecond, Time);
}

// ---- Strict reading against a pattern ----

struct TStrictFields {
  int32_t Year = -1;
  int32_t Month = -1;
  int32_t Day = -1;
  int32_t Hour = -1;
  int32_t Minute = 0;
  int32_t Second = 0;
  int32_t Millisecond = 0;
  bool ShortYear = false;
  THalf Half = THalf::None;
};

class TStrictReader {
 public:
  TStrictReader(QStringView Text, const TFormatSettings& Settings) : FText(Text), FSettings(Settings) {}

  bool Match(QStringView Pattern, TStrictFields& Fields) {
    const qsizetype Size = Pattern.size();
    for (qsizetype p = 0; p < Size;) {
      const QChar C = Pattern[p];
      if (C == u'"' || C == u'\'') {
        qsizetype End = Pattern.indexOf(C, p + 1);
        if (End < 0) End = Size;
        if (!Literal(Pattern.sliced(p + 1, End - p - 1))) return false;
        p = End + 1;
        continue;
      }
      const QStringView Rest = Pattern.sliced(p);
      if (Rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
        if (!HalfWord(FSettings.TimeAMString, FSettings.TimePMString, Fields)) return false;
        p += 4;
        continue;
      }
      if (Rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
        if (!HalfWord(QStringLiteral("am"), QStringLiteral("pm"), Fields)) return false;
        p += 5;
        continue;
      }
      if (Rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
        if (!HalfWord(QStringLiteral("a"), QStringLiteral("p"), Fields)) return false;
        p += 3;
        continue;
      }
      const QChar Letter = C.toLower();
      if (QStringView(u"dmyhnsz").contains(Letter)) {
        qsizetype Run = 1;
        while (p + Run < Size && Pattern[p + Run].toLower() == Letter) ++Run;
        p += Run;
        if (!Field(Letter.unicode(), Run, Fields)) return false;
        continue;
      }
      ++p;
      if (C.isSpace()) {
        while (FAt < FText.size() && FText[FAt].isSpace()) ++FAt;
      } else if (!Literal(QStringView(C == u'/'   ? &FSettings.DateSeparator
                                      : C == u':' ? &FSettings.TimeSeparator
                                                  : &C,
                                      1))) {
        return false;
      }
    }
    while (FAt < FText.size() && FText[FAt].isSpace()) ++FAt;
    return FAt == FText.size();
  }

 private:
  bool Literal(QStringView Expected) {
    if (!FText.sliced(FAt).startsWith(Expected, Qt::CaseInsensitive)) return false;
    FAt += Expected.size();
    return true;
  }

  bool Number(int MaxDigits, int32_t& Value) {
    qsizetype End = FAt;
    while (End < FText.size() && End - FAt < MaxDigits && IsAsciiDigit(FText[End])) ++End;
    if (!DigitsValue(FText.sliced(FAt, End - FAt), Value)) return false;
    FAt = End;
    return true;
  }

  // The longest of the names that the text continues with; its index or -1.
  template <std::size_t N>
  int Name(const std::array<QString, N>& Names) {
    int Found = -1;
    qsizetype Longest = 0;
    const QStringView Rest = FText.sliced(FAt);
    for (std::size_t i = 0; i < N; ++i) {
      if (!Names[i].isEmpty() && Names[i].size() > Longest &&
          Rest.startsWith(Names[i], Qt::CaseInsensitive)) {
        Found = static_cast<int>(i);
        Longest = Names[i].size();
      }
    }
    FAt += Longest;
    return Found;
  }

  bool HalfWord(const QString& AM, const QString& PM, TStrictFields& Fields) {
    const QStringView Rest = FText.sliced(FAt);
    const bool IsAM = !AM.isEmpty() && Rest.startsWith(AM, Qt::CaseInsensitive);
    const bool IsPM = !PM.isEmpty() && Rest.startsWith(PM, Qt::CaseInsensitive);
    if (!IsAM && !IsPM) return false;
    Fields.Half = IsAM ? THalf::AM : THalf::PM;
    FAt += IsAM ? AM.size() : PM.size();
    return true;
  }

  bool Field(char16_t Letter, qsizetype Run, TStrictFields& Fields) {
    switch (Letter) {
      case u'd':
        if (Run <= 2) return Number(2, Fields.Day);
        if (Run == 3) return Name(FSettings.ShortDayNames) >= 0;
        if (Run == 4) return Name(FSettings.LongDayNames) >= 0;
        return false;
      case u'm': {
        if (Run <= 2) return Number(2, Fields.Month);
        const int Index = Run == 3 ? Name(FSettings.ShortMonthNames) : Name(FSettings.LongMonthNames);
        Fields.Month = Index + 1;
        return Index >= 0;
      }
      case u'y': {
        const qsizetype Start = FAt;
        if (!Number(Run <= 2 ? 2 : 4, Fields.Year)) return false;
        Fields.ShortYear = FAt - Start <= 2;
        return true;
      }
      case u'h': return Number(2, Fields.Hour);
      case u'n': return Number(2, Fields.Minute);
      case u's': return Number(2, Fields.Second);
      default: return Number(3, Fields.Millisecond);
    }
  }

  QStringView FText;
  const TFormatSettings& FSettings;
  qsizetype FAt = 0;
};

}  // namespace

QString FormatDateText(const QString& Pattern, const TQorYMD& Date, const TFormatSettings& Settings) {
  if (Date.Year() < MinDateYear || Date.Year() > MaxDateYear ||
      !ValidDate(Date.Year(), Date.Month(), Date.Day()))
    return QString();
  return WritePattern(Pattern, GregorianToFixed(Date.Year(), Date.Month(), Date.Day()), Settings, false);
}

QString DateToText(bool BlankZero, bool UseCommonNames, double X) {
  return DateText(DefaultFormatSettings(), ProcessDateStrings(), BlankZero, UseCommonNames, X, false);
}

QString DateToTextEx(const TFormatSettings& Settings, const TQorDateStrings& Strings, bool BlankZero,
                     bool UseCommonNames, double X) {
  return DateText(Settings, Strings, BlankZero, UseCommonNames, X, true);
}

QString DateToCompactText(bool BlankZero, double X) {
  if (!std::isfinite(X) || std::fabs(X) > WholeDayLimit) return QString();
  if (BlankZero && std::fabs(X) < 1) return QString();
  const int64_t Fixed = static_cast<int64_t>(std::trunc(X)) + DateDelta;
  if (!InDateRange(Fixed)) return QString();
  const TQorYMD Date = FixedToGregorian(static_cast<int32_t>(Fixed));
  return IntToZeroPaddedStr(Date.Year(), 4, false) + IntToZeroPaddedStr(Date.Month(), 2, false) +
         IntToZeroPaddedStr(Date.Day(), 2, false);
}

double CompactTextToDate(const QString& Text, const TFormatSettings& Settings, TQorYearImplied YearImplied) {
  QStringView T = QStringView(Text).trimmed();
  const bool Negative = T.startsWith(u'-');
  if (Negative) T = T.sliced(1);
  if (!AllDigits(T)) return 0;
  TQorYMD Date;
  const TQorYMD Today = FixedToGregorian(TodayFixed());
  if (!ReadCompactDigits(T, Negative, true, Settings, YearImplied, Today, Date)) return 0;
  double Result;
  return TryEncodeDate(Date.Year(), Date.Month(), Date.Day(), Result) ? Result : 0;
}

double CompactTextToDate(const QString& Text, TQorYearImplied YearImplied) {
  return CompactTextToDate(Text, DefaultFormatSettings(), YearImplied);
}

bool TryTextToDate(const QString& Text, const TFormatSettings& Settings, TQorYearImplied YearImplied,
                   const TQorDateStrings& Strings, double& Date) {
  return ReadDate(qorGregorian, Text, Settings, YearImplied, Strings, Date);
}

bool TryTextToJulianDate(const QString& Text, const TFormatSettings& Settings, TQorYearImplied YearImplied,
                         const TQorDateStrings& Strings, double& Date) {
  return ReadDate(qorJulian, Text, Settings, YearImplied, Strings, Date);
}

double TextToDateEx(const QString& Text, const TFormatSettings& Settings, const TQorDateStrings& Strings,
                    TQorYearImplied YearImplied) {
  double Date;
  TryTextToDate(Text, Settings, YearImplied, Strings, Date);
  return Date;
}

double TextToDate(const QString& Text, TQorYearImplied YearImplied) {
  return TextToDateEx(Text, DefaultFormatSettings(), ProcessDateStrings(), YearImplied);
}

QString TimeToText(bool BlankZero, TQorTimeDisplay Display, TQorTimeLayout Layout, bool UseCommonNames,
                   double X) {
  return TimeText(DefaultFormatSettings(), ProcessTimeStrings(), BlankZero, UseCommonNames, Layout, Display,
                  X);
}

QString TimeToTextEx(const TFormatSettings& Settings, const TQorTimeStrings& Strings, bool BlankZero,
                     bool UseCommonNames, TQorTimeLayout Layout, TQorTimeDisplay Display, double X) {
  return TimeText(Settings, Strings, BlankZero, UseCommonNames, Layout, Display, X);
}

bool TryTextToTime(const QString& Text, const TFormatSettings& Settings, bool AMPMAllowFirst,
                   const TQorTimeStrings& Strings, double& Time) {
  return ReadTime(Text, Settings, AMPMAllowFirst, Strings, Time);
}

double TextToTimeEx(const QString& Text, const TFormatSettings& Settings, bool AMPMAllowFirst,
                    const TQorTimeStrings& Strings) {
  double Time;
  TryTextToTime(Text, Settings, AMPMAllowFirst, Strings, Time);
  return Time;
}

double TextToTime(const QString& Text, bool AMPMAllowFirst) {
  return TextToTimeEx(Text, DefaultFormatSettings(), AMPMAllowFirst, ProcessTimeStrings());
}

bool TryStrictTextToDate(const QString& Text, const TFormatSettings& Settings, double& Date) {
  Date = 0;
  TStrictFields Fields;
  TStrictReader Reader(QStringView(Text).trimmed(), Settings);
  if (!Reader.Match(Settings.ShortDateFormat, Fields) || Fields.Day < 0 || Fields.Month < 0) return false;
  if (Fields.Year < 0)
    Fields.Year = TodayYMD().Year();
  else if (Fields.ShortYear)
    Fields.Year = CompleteTwoDigitYear(Fields.Year, Settings, yiCutOff);
  return TryEncodeDate(Fields.Year, Fields.Month, Fields.Day, Date);
}

bool TryStrictTextToTime(const QString& Text, const TFormatSettings& Settings, double& Time) {
  Time = 0;
  const QStringView T = QStringView(Text).trimmed();
  for (const QString* Pattern : {&Settings.LongTimeFormat, &Settings.ShortTimeFormat}) {
    TStrictFields Fields;
    TStrictReader Reader(T, Settings);
    if (Pattern->isEmpty() || !Reader.Match(*Pattern, Fields) || Fields.Hour < 0) continue;
    if (Fields.Half != THalf::None && (Fields.Hour < 1 || Fields.Hour > 12)) return false;
    if (Fields.Half == THalf::PM && Fields.Hour < 12) Fields.Hour += 12;
    if (Fields.Half == THalf::AM && Fields.Hour == 12) Fields.Hour = 0;
    return TryEncodeTime(Fields.Hour, Fields.Minute, Fields.Second, Fields.Millisecond, Time);
  }
  return false;
}
