#include "between.h"

#include "format/formatters.h"

Extended TimeBetween(const TQorTimeBetweenInput& Input) {
  double Start = 0;
  double End = 0;
  switch (Input.Compare) {
    case bcDate:
      Start = Input.FromDate;
      End = Input.ToDate;
      break;
    case bcTime:
      Start = Input.FromTime;
      End = Input.ToTime;
      break;
    case bcDateTime:
      // The sums are date-time numbers, so they are held as doubles like any other.
      Start = Input.FromDate + Input.FromTime;
      End = Input.ToDate + Input.ToTime;
      break;
  }
  const Extended Days = static_cast<Extended>(End) - static_cast<Extended>(Start);
  const Extended Hours = Days * 24;
  const Extended Minutes = Hours * 60;
  switch (Input.Unit) {
    case buDays: return Days;
    case buHours: return Hours;
    case buMinutes: return Minutes;
    case buSeconds: return Minutes * 60;
  }
  return Days;
}

TQorTimeBetweenResult ComputeTimeBetween(const TQorTimeBetweenInput& Input,
                                         const TQorFloatFormatter& Display) {
  TQorTimeBetweenResult Result;
  Result.Value = TimeBetween(Input);
  Result.UnitText = BetweenUnitText(Input.Unit);
  Result.Text = Display.ExtendedToStr(Result.Value);
  return Result;
}

QString BetweenCompareText(TQorBetweenCompare Compare) {
  switch (Compare) {
    case bcDate: return QStringLiteral("Date");
    case bcTime: return QStringLiteral("Time");
    case bcDateTime: return QStringLiteral("Date / Time");
  }
  return QString();
}

QString BetweenUnitText(TQorBetweenUnit Unit) {
  switch (Unit) {
    case buDays: return QStringLiteral("Days");
    case buHours: return QStringLiteral("Hours");
    case buMinutes: return QStringLiteral("Minutes");
    case buSeconds: return QStringLiteral("Seconds");
  }
  return QString();
}
