#include "calendar/date_formatter.h"
#include "calendar/hms.h"
#include "calendar/ymd.h"
#include "controls/date_edit.h"
#include "controls/time_edit.h"
#include "field_fixture.h"
#include "format/formatter_component.h"

namespace {

using DateTimeFieldTest = FieldTest;

// The calendar clock stands still at one moment while the guard lives.
class TFixedClock {
 public:
  explicit TFixedClock(const QDateTime& Moment) : FPrevious(SetCalendarClock([Moment] { return Moment; })) {}
  TFixedClock(int Year, int Month, int Day, int Hour = 0, int Minute = 0)
      : TFixedClock(QDateTime(QDate(Year, Month, Day), QTime(Hour, Minute))) {}
  ~TFixedClock() { SetCalendarClock(std::move(FPrevious)); }
  TFixedClock(const TFixedClock&) = delete;
  TFixedClock& operator=(const TFixedClock&) = delete;

 private:
  TQorClock FPrevious;
};

double DateOf(int Year, int Month, int Day) { return EncodeDate(Year, Month, Day); }

double TimeOf(int Hour, int Minute, int Second = 0, int Millisecond = 0) {
  return EncodeTime(Hour, Minute, Second, Millisecond);
}

TEST_F(DateTimeFieldTest, DateFieldReadsWhatTheUserTypes) {
  const TFixedClock Clock(2024, 3, 15, 9, 30);
  const struct {
    const char* Name;
    const char* Typed;
    double Date;
  } Cases[] = {
      {"short date order m/d/yyyy", "12/25/2024", DateOf(2024, 12, 25)},
      {"other separators", "12-25-2024", DateOf(2024, 12, 25)},
      {"word", "tomorrow", DateOf(2024, 3, 16)},
      {"offset in days", "+30", DateOf(2024, 4, 14)},
      {"two-digit year completed", "1/2/99", DateOf(1999, 1, 2)},
  };
  auto* Field = Make<TQorDateEdit>();
  EXPECT_EQ(Field->AsDateTime(), DateOf(2024, 3, 15));
  EXPECT_EQ(Field->text(), "3/15/2024");
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Enter(Field);
    Retype(Field, QString::fromLatin1(Case.Typed));
    Leave();
    EXPECT_EQ(Field->AsDateTime(), Case.Date);
  }
  EXPECT_TRUE(Errors.Messages.isEmpty()) << Errors.Messages.join(u'|').toStdString();
}

TEST_F(DateTimeFieldTest, TextThatIsNoDateOrTimeIsRefusedAndTheValueKept) {
  const TFixedClock Clock(2024, 3, 15, 9, 30);
  auto* Date = Make<TQorDateEdit>();
  auto* Time = new TQorTimeEdit(Window.get());
  Time->show();
  for (const char* Typed : {"garbage", "2/30/2024", "12/2024/7/7x"}) {
    SCOPED_TRACE(Typed);
    Enter(Date);
    Retype(Date, QString::fromLatin1(Typed));
    Leave();
    EXPECT_EQ(Date->AsDateTime(), DateOf(2024, 3, 15));
    EXPECT_EQ(Date->text(), "3/15/2024");
  }
  for (const char* Typed : {"abc", "25:00", "10:61"}) {
    SCOPED_TRACE(Typed);
    Enter(Time);
    Retype(Time, QString::fromLatin1(Typed));
    Leave();
    EXPECT_EQ(Time->AsDateTime(), TimeOf(9, 30));
  }
  EXPECT_EQ(Errors.Messages.size(), 6);
  EXPECT_EQ(Errors.Messages.value(0), "\"garbage\" is not a date.");
  EXPECT_EQ(Errors.Messages.value(3), "\"abc\" is not a time of day.");
}

TEST_F(DateTimeFieldTest, TimeFieldReadsTimesAndKeepsTheMillisecondsItDoesNotShow) {
  const TFixedClock Clock(QDateTime(QDate(2024, 3, 15), QTime(18, 45, 12, 345)));
  auto* Field = Make<TQorTimeEdit>();
  const double Opened = TimeOf(18, 45, 12, 345);
  EXPECT_EQ(Field->AsDateTime(), Opened);
  EXPECT_EQ(Field->text(), "18:45:12");
  // Entering and leaving, or typing and taking it back, reads nothing anew.
  Enter(Field);
  QTest::keyClick(Field, Qt::Key_End);
  QTest::keyClicks(Field, QStringLiteral("9"));
  QTest::keyClick(Field, Qt::Key_Backspace);
  Leave();
  EXPECT_EQ(Field->AsDateTime(), Opened);

  const struct {
    const char* Typed;
    double Time;
  } Cases[] = {{"noon", TimeOf(12, 0)},
               {"7pm", TimeOf(19, 0)},
               {"1830", TimeOf(18, 30)},
               {"24:00", 0},
               {"10:30:15.5", TimeOf(10, 30, 15, 500)}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Typed);
    Enter(Field);
    Retype(Field, QString::fromLatin1(Case.Typed));
    Leave();
    EXPECT_EQ(Field->AsDateTime(), Case.Time);
  }
  EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST_F(DateTimeFieldTest, SettingAValueTakesItsDayOrItsTimeOfDay) {
  const TFixedClock Clock(2024, 3, 15, 9, 30);
  auto* Date = Make<TQorDateEdit>();
  Date->SetAsDateTime(DateOf(2024, 1, 1) + 0.75);
  EXPECT_EQ(Date->AsDateTime(), DateOf(2024, 1, 1));
  // Before day 0 the whole day is taken toward zero, as the calendar counts them.
  Date->SetAsDateTime(-1.25);
  EXPECT_EQ(Date->AsDateTime(), -1);
  Date->SetNull(true);
  EXPECT_EQ(Date->AsDateTime(), 0);
  EXPECT_FALSE(Date->AsNullable().has_value());
  Date->Today();
  EXPECT_FALSE(Date->Null());
  EXPECT_EQ(Date->AsDateTime(), DateOf(2024, 3, 15));

  TQorTimeEdit Time;
  Time.SetAsDateTime(DateOf(2024, 1, 1) + 0.25);
  EXPECT_EQ(Time.AsDateTime(), 0.25);
  Time.SetAsDateTime(-1.75);
  EXPECT_EQ(Time.AsDateTime(), 0.75);
}

TEST_F(DateTimeFieldTest, BoundsForceADateIntoRange) {
  const TFixedClock Clock(2024, 3, 15);
  auto* Field = Make<TQorDateEdit>();
  TQorDateBounds& Bounds = Field->BoundsChecking();
  Bounds.Active = true;
  Bounds.Lower = DateOf(2024, 1, 1);
  Bounds.Upper = DateOf(2024, 12, 31);
  Retype(Field, QStringLiteral("6/1/2025"));
  Leave();
  EXPECT_EQ(Field->text(), "12/31/2024");
  Bounds.ForceBounds = false;
  Bounds.UseException = true;
  Enter(Field);
  Retype(Field, QStringLiteral("6/1/2023"));
  Leave();
  EXPECT_EQ(Field->AsDateTime(), DateOf(2024, 12, 31));
  ASSERT_EQ(Errors.Messages.size(), 1);
  EXPECT_TRUE(Errors.Messages[0].endsWith(QStringLiteral("1/1/2024"))) << Errors.Messages[0].toStdString();
}

TEST_F(DateTimeFieldTest, TheFormattersDateSectionWritesAndReads) {
  const TFixedClock Clock(2024, 3, 15, 12, 0);
  TQorFormatter Formatter(nullptr, MakeDateSection());
  auto& Section = static_cast<TQorDateSection&>(*Formatter.DateSettings());
  Section.SetActive(true);
  Section.SetUseCommonNames(true);
  auto* Time = Make<TQorTimeEdit>();
  Time->SetFormatter(&Formatter);
  EXPECT_EQ(Time->text(), "Noon");
  auto* Date = new TQorLabeledDateEdit(Window.get());
  Date->SetCaption(QStringLiteral("Start:"));
  Date->SetFormatter(&Formatter);
  Date->show();
  EXPECT_EQ(Date->text(), Section.DateToStr(DateOf(2024, 3, 15)));
  Section.SetStrToday(QStringLiteral("Heute"));
  Enter(Date);
  Retype(Date, QStringLiteral("+1"));
  Leave();
  EXPECT_EQ(Date->AsDateTime(), DateOf(2024, 3, 16));
  Enter(Date);
  Retype(Date, QStringLiteral("heute"));
  Leave();
  EXPECT_EQ(Date->AsDateTime(), DateOf(2024, 3, 15));
  EXPECT_TRUE(Errors.Messages.isEmpty());
}

}  // namespace
