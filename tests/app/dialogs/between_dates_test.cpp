/*
 * Tests of the between-dates tool dialog. The fixture pins format settings and preferences and
 * builds a formatter that each form borrows through ToolLinks. TickingClock swaps in a calendar
 * clock that advances on every read and puts the earlier clock back when destroyed, so it must
 * outlive the form it drives. Each case sets the compare type, unit and four date and time fields,
 * presses Update and reads the difference; the transfer test queues its actions with onNextModal
 * before opening the dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QPushButton>
#include <QTest>

#include "app/dialogs/between_dates_form.h"
#include "calendar/date_formatter.h"
#include "calendar/hms.h"
#include "calendar/ymd.h"
#include "dialogs_test_support.h"
#include "format/formatter_component.h"
#include "test_support.h"

namespace {

// A clock that moves on by one millisecond every time it is read, as a real one may between two
// readings.
class TickingClock {
 public:
  // m_moment is declared before m_previous, so it already holds start when the lambda that
  // captures this is installed.
  explicit TickingClock(const QDateTime& start)
      : m_moment(start), m_previous(setCalendarClock([this] { return m_moment = m_moment.addMSecs(1); })) {}
  // Restoring the saved clock undoes the swap; copying is deleted so the restore cannot run twice.
  ~TickingClock() { setCalendarClock(std::move(m_previous)); }
  TickingClock(const TickingClock&) = delete;
  TickingClock& operator=(const TickingClock&) = delete;

 private:
  QDateTime m_moment;
  Clock m_previous;
};

class BetweenDatesTest : public ::testing::Test {
 protected:
  BetweenDatesTest() : pinned(FormatSettings{}), formatter(nullptr, makeDateSection()) {}

  testsupport::PinnedFormatSettings pinned;
  PreferencesGuard guard;
  Formatter formatter;
};

TEST_F(BetweenDatesTest, TheOpeningDifferenceIsExactlyZeroWhateverTheClockDoes) {
  // The start is 10 ms before midnight, so ten reads carry the clock into the next day; the
  // opening difference must still be exactly 0.
  const TickingClock calendarClock(QDateTime(QDate(2024, 3, 15), QTime(23, 59, 59, 990)));
  BetweenDatesForm form(ToolLinks{&formatter, nullptr});
  for (BetweenCompare compare : {bcDate, bcTime, bcDateTime}) {
    form.setCompareType(compare);
    EXPECT_EQ(form.difference()->asFloat(), 0) << compare;
  }
  form.setCompareType(bcDate);
  // Clearing under date-only compare must not leave a nonzero date-time difference.
  form.clearBtn()->click();
  form.setCompareType(bcDateTime);
  EXPECT_EQ(form.difference()->asFloat(), 0);
}

TEST_F(BetweenDatesTest, SignedDifferenceInEachUnit) {
  // Jan 1 to Mar 1 2024 spans 31+29 = 60 days, giving 1440 hours, 86400 minutes and 5184000
  // seconds. Times are fractions of a day: bcTime compares 18:00 with 06:00 for -12 hours, while
  // bcDateTime adds the day between the dates for 0.5.
  const struct {
    const char* name;
    BetweenCompare compare;
    BetweenUnit unit;
    double fromDate, fromTime, toDate, toTime;
    Extended expected;
  } cases[] = {
      {"dates across a leap day, days", bcDate, buDays, encodeDate(2024, 1, 1), 0, encodeDate(2024, 3, 1), 0,
       60},
      {"the same in hours", bcDate, buHours, encodeDate(2024, 1, 1), 0, encodeDate(2024, 3, 1), 0, 1440},
      {"minutes", bcDate, buMinutes, encodeDate(2024, 1, 1), 0, encodeDate(2024, 3, 1), 0, 86400},
      {"seconds", bcDate, buSeconds, encodeDate(2024, 1, 1), 0, encodeDate(2024, 3, 1), 0, 5184000},
      {"times do not wrap past midnight", bcTime, buHours, encodeDate(2024, 1, 1), 0.75,
       encodeDate(2024, 1, 9), 0.25, -12},
      {"dates with times", bcDateTime, buDays, encodeDate(2024, 1, 1), 0.75, encodeDate(2024, 1, 2), 0.25,
       0.5L},
      {"an end before the start", bcDate, buDays, encodeDate(2024, 3, 1), 0, encodeDate(2024, 1, 1), 0, -60},
  };
  BetweenDatesForm form(ToolLinks{&formatter, nullptr});
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    form.setCompareType(Case.compare);
    form.setUnitType(Case.unit);
    form.fromDate()->setAsDateTime(Case.fromDate);
    form.fromTime()->setAsDateTime(Case.fromTime);
    form.toDate()->setAsDateTime(Case.toDate);
    form.toTime()->setAsDateTime(Case.toTime);
    form.updateBtn()->click();
    EXPECT_EQ(form.difference()->asFloat(), Case.expected);
    // The fields a compare type ignores are switched off.
    EXPECT_EQ(form.fromTime()->isEnabled(), Case.compare != bcDate);
    EXPECT_EQ(form.toDate()->isEnabled(), Case.compare != bcTime);
  }
}

TEST_F(BetweenDatesTest, TransferHandsBackTheDifferenceAndItsUnit) {
  onNextModal([](QDialog& dialog) {
    auto& form = static_cast<BetweenDatesForm&>(dialog);
    form.setUnitType(buHours);
    // Two days after the start in hours gives 48 and the unit text "Hours".
    form.toDate()->setAsDateTime(form.fromDate()->asDateTime() + 2);
    form.updateBtn()->click();
    form.exitBtn()->click();
  });
  Extended value = 0;
  QString text;
  ASSERT_TRUE(showBetweenDatesDialog(value, text, ToolLinks{&formatter, nullptr}));
  EXPECT_EQ(value, 48);
  EXPECT_EQ(text, "Hours");

  // Cancel returns false and leaves the text empty.
  onNextModal([](QDialog& dialog) { static_cast<ToolForm&>(dialog).cancelBtn()->click(); });
  EXPECT_FALSE(showBetweenDatesDialog(value, text, ToolLinks{&formatter, nullptr}));
  EXPECT_TRUE(text.isEmpty());
}

}  // namespace
