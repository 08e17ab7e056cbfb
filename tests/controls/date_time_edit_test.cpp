/*
 * Checks the date and time edit fields against a calendar clock that FixedClock freezes, so that
 * the opening value, today, words like tomorrow and day offsets all resolve against a known
 * moment. Each case enters the field, retypes it, leaves it and then compares the stored double,
 * built the way encodeDate and encodeTime build theirs: the date field keeps whole days and the
 * time field keeps the fraction. Refused text is reported through the fixture's ErrorLog and
 * leaves the value as it was. Bounds and a formatter's date section change how text is read and
 * written.
 */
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
class FixedClock {
 public:
  // setCalendarClock returns the clock it replaces. The guard keeps that clock and puts it back in
  // its destructor, and copying is deleted so the clock is never restored twice.
  explicit FixedClock(const QDateTime& moment) : m_previous(setCalendarClock([moment] { return moment; })) {}
  FixedClock(int year, int month, int day, int hour = 0, int minute = 0)
      : FixedClock(QDateTime(QDate(year, month, day), QTime(hour, minute))) {}
  ~FixedClock() { setCalendarClock(std::move(m_previous)); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

 private:
  Clock m_previous;
};

double dateOf(int year, int month, int day) { return encodeDate(year, month, day); }

double timeOf(int hour, int minute, int second = 0, int millisecond = 0) {
  return encodeTime(hour, minute, second, millisecond);
}

TEST_F(DateTimeFieldTest, DateFieldReadsWhatTheUserTypes) {
  const FixedClock calendarClock(2024, 3, 15, 9, 30);
  const struct {
    const char* name;
    const char* typed;
    double date;
  } cases[] = {
      {"short date order m/d/yyyy", "12/25/2024", dateOf(2024, 12, 25)},
      {"other separators", "12-25-2024", dateOf(2024, 12, 25)},
      {"word", "tomorrow", dateOf(2024, 3, 16)},
      {"offset in days", "+30", dateOf(2024, 4, 14)},
      {"two-digit year completed", "1/2/99", dateOf(1999, 1, 2)},
  };
  auto* field = make<DateEdit>();
  // A new date field opens on the clock's day and shows it as m/d/yyyy.
  EXPECT_EQ(field->asDateTime(), dateOf(2024, 3, 15));
  EXPECT_EQ(field->text(), "3/15/2024");
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    enter(field);
    retype(field, QString::fromLatin1(Case.typed));
    leave();
    EXPECT_EQ(field->asDateTime(), Case.date);
  }
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(u'|').toStdString();
}

TEST_F(DateTimeFieldTest, TextThatIsNoDateOrTimeIsRefusedAndTheValueKept) {
  const FixedClock calendarClock(2024, 3, 15, 9, 30);
  auto* date = make<DateEdit>();
  // The time field is built directly, not through make, so it does not take the focus from the
  // date field.
  auto* time = new TimeEdit(window.get());
  time->show();
  for (const char* typed : {"garbage", "2/30/2024", "12/2024/7/7x"}) {
    SCOPED_TRACE(typed);
    enter(date);
    retype(date, QString::fromLatin1(typed));
    leave();
    EXPECT_EQ(date->asDateTime(), dateOf(2024, 3, 15));
    EXPECT_EQ(date->text(), "3/15/2024");
  }
  for (const char* typed : {"abc", "25:00", "10:61"}) {
    SCOPED_TRACE(typed);
    enter(time);
    retype(time, QString::fromLatin1(typed));
    leave();
    EXPECT_EQ(time->asDateTime(), timeOf(9, 30));
  }
  // Three bad dates and three bad times give six messages, in typing order. The date keeps 15
  // March and the time keeps 9:30, its opening time of day.
  EXPECT_EQ(errors.messages.size(), 6);
  EXPECT_EQ(errors.messages.value(0), "\"garbage\" is not a date.");
  EXPECT_EQ(errors.messages.value(3), "\"abc\" is not a time of day.");
}

TEST_F(DateTimeFieldTest, TimeFieldReadsTimesAndKeepsTheMillisecondsItDoesNotShow) {
  // The value keeps the 345 milliseconds even though the text shows whole seconds only.
  const FixedClock calendarClock(QDateTime(QDate(2024, 3, 15), QTime(18, 45, 12, 345)));
  auto* field = make<TimeEdit>();
  const double opened = timeOf(18, 45, 12, 345);
  EXPECT_EQ(field->asDateTime(), opened);
  EXPECT_EQ(field->text(), "18:45:12");
  // Entering and leaving, or typing and taking it back, reads nothing anew.
  enter(field);
  QTest::keyClick(field, Qt::Key_End);
  QTest::keyClicks(field, QStringLiteral("9"));
  QTest::keyClick(field, Qt::Key_Backspace);
  leave();
  EXPECT_EQ(field->asDateTime(), opened);

  const struct {
    const char* typed;
    double time;
  } cases[] = {{"noon", timeOf(12, 0)},
               {"7pm", timeOf(19, 0)},
               {"1830", timeOf(18, 30)},
               {"24:00", 0},
               {"10:30:15.5", timeOf(10, 30, 15, 500)}};
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.typed);
    enter(field);
    retype(field, QString::fromLatin1(Case.typed));
    leave();
    EXPECT_EQ(field->asDateTime(), Case.time);
  }
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(DateTimeFieldTest, SettingAValueTakesItsDayOrItsTimeOfDay) {
  const FixedClock calendarClock(2024, 3, 15, 9, 30);
  auto* date = make<DateEdit>();
  date->setAsDateTime(dateOf(2024, 1, 1) + 0.75);
  EXPECT_EQ(date->asDateTime(), dateOf(2024, 1, 1));
  // Before day 0 the whole day is taken toward zero, as the calendar counts them.
  date->setAsDateTime(-1.25);
  EXPECT_EQ(date->asDateTime(), -1);
  date->setNull(true);
  // A null date reads as 0 through asDateTime, while asNullable holds no value.
  EXPECT_EQ(date->asDateTime(), 0);
  EXPECT_FALSE(date->asNullable().has_value());
  // today ends the null state and takes the frozen clock's day.
  date->today();
  EXPECT_FALSE(date->null());
  EXPECT_EQ(date->asDateTime(), dateOf(2024, 3, 15));

  TimeEdit time;
  time.setAsDateTime(dateOf(2024, 1, 1) + 0.25);
  EXPECT_EQ(time.asDateTime(), 0.25);
  // A time field keeps only the size of the fraction, so -1.75 gives 0.75.
  time.setAsDateTime(-1.75);
  EXPECT_EQ(time.asDateTime(), 0.75);
}

TEST_F(DateTimeFieldTest, BoundsForceADateIntoRange) {
  const FixedClock calendarClock(2024, 3, 15);
  auto* field = make<DateEdit>();
  DateBounds& bounds = field->boundsChecking();
  bounds.active = true;
  bounds.lower = dateOf(2024, 1, 1);
  bounds.upper = dateOf(2024, 12, 31);
  // While forceBounds is still unchanged, the out-of-range 6/1/2025 is pulled to the upper bound.
  retype(field, QStringLiteral("6/1/2025"));
  leave();
  EXPECT_EQ(field->text(), "12/31/2024");
  // Without forcing and with useException set, a date below the range is refused. The value stays
  // at 31 December, and the single message ends with the lower bound.
  bounds.forceBounds = false;
  bounds.useException = true;
  enter(field);
  retype(field, QStringLiteral("6/1/2023"));
  leave();
  EXPECT_EQ(field->asDateTime(), dateOf(2024, 12, 31));
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].endsWith(QStringLiteral("1/1/2024"))) << errors.messages[0].toStdString();
}

TEST_F(DateTimeFieldTest, TheFormattersDateSectionWritesAndReads) {
  const FixedClock calendarClock(2024, 3, 15, 12, 0);
  Formatter formatter(nullptr, makeDateSection());
  // The cast relies on the section from makeDateSection being a DateSection.
  auto& Section = static_cast<DateSection&>(*formatter.dateSettings());
  Section.setActive(true);
  Section.setUseCommonNames(true);
  auto* time = make<TimeEdit>();
  time->setFormatter(&formatter);
  // With common names on, 12:00 is written as Noon.
  EXPECT_EQ(time->text(), "Noon");
  auto* date = new LabeledDateEdit(window.get());
  date->setCaption(QStringLiteral("Start:"));
  date->setFormatter(&formatter);
  date->show();
  EXPECT_EQ(date->text(), Section.dateToStr(dateOf(2024, 3, 15)));
  // After the word for today becomes Heute, "+1" still reads as an offset, and the lowercase heute
  // is read as today.
  Section.setStrToday(QStringLiteral("Heute"));
  enter(date);
  retype(date, QStringLiteral("+1"));
  leave();
  EXPECT_EQ(date->asDateTime(), dateOf(2024, 3, 16));
  enter(date);
  retype(date, QStringLiteral("heute"));
  leave();
  EXPECT_EQ(date->asDateTime(), dateOf(2024, 3, 15));
  EXPECT_TRUE(errors.messages.isEmpty());
}

}  // namespace
