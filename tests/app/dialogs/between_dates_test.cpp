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
  explicit TickingClock(const QDateTime& Start)
      : FMoment(Start), FPrevious(SetCalendarClock([this] { return FMoment = FMoment.addMSecs(1); })) {}
  ~TickingClock() { SetCalendarClock(std::move(FPrevious)); }
  TickingClock(const TickingClock&) = delete;
  TickingClock& operator=(const TickingClock&) = delete;

 private:
  QDateTime FMoment;
  TQorClock FPrevious;
};

class BetweenDatesTest : public ::testing::Test {
 protected:
  BetweenDatesTest() : Pinned(TFormatSettings{}), Formatter(nullptr, MakeDateSection()) {}

  testsupport::PinnedFormatSettings Pinned;
  PreferencesGuard Guard;
  TQorFormatter Formatter;
};

TEST_F(BetweenDatesTest, TheOpeningDifferenceIsExactlyZeroWhateverTheClockDoes) {
  const TickingClock Clock(QDateTime(QDate(2024, 3, 15), QTime(23, 59, 59, 990)));
  TBetweenDatesForm Form(TToolLinks{&Formatter, nullptr});
  for (TQorBetweenCompare Compare : {bcDate, bcTime, bcDateTime}) {
    Form.SetCompareType(Compare);
    EXPECT_EQ(Form.Difference()->AsFloat(), 0) << Compare;
  }
  Form.SetCompareType(bcDate);
  Form.ClearBtn()->click();
  Form.SetCompareType(bcDateTime);
  EXPECT_EQ(Form.Difference()->AsFloat(), 0);
}

TEST_F(BetweenDatesTest, SignedDifferenceInEachUnit) {
  const struct {
    const char* Name;
    TQorBetweenCompare Compare;
    TQorBetweenUnit Unit;
    double FromDate, FromTime, ToDate, ToTime;
    Extended Expected;
  } Cases[] = {
      {"dates across a leap day, days", bcDate, buDays, EncodeDate(2024, 1, 1), 0, EncodeDate(2024, 3, 1), 0,
       60},
      {"the same in hours", bcDate, buHours, EncodeDate(2024, 1, 1), 0, EncodeDate(2024, 3, 1), 0, 1440},
      {"minutes", bcDate, buMinutes, EncodeDate(2024, 1, 1), 0, EncodeDate(2024, 3, 1), 0, 86400},
      {"seconds", bcDate, buSeconds, EncodeDate(2024, 1, 1), 0, EncodeDate(2024, 3, 1), 0, 5184000},
      {"times do not wrap past midnight", bcTime, buHours, EncodeDate(2024, 1, 1), 0.75,
       EncodeDate(2024, 1, 9), 0.25, -12},
      {"dates with times", bcDateTime, buDays, EncodeDate(2024, 1, 1), 0.75, EncodeDate(2024, 1, 2), 0.25,
       0.5L},
      {"an end before the start", bcDate, buDays, EncodeDate(2024, 3, 1), 0, EncodeDate(2024, 1, 1), 0, -60},
  };
  TBetweenDatesForm Form(TToolLinks{&Formatter, nullptr});
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Form.SetCompareType(Case.Compare);
    Form.SetUnitType(Case.Unit);
    Form.FromDate()->SetAsDateTime(Case.FromDate);
    Form.FromTime()->SetAsDateTime(Case.FromTime);
    Form.ToDate()->SetAsDateTime(Case.ToDate);
    Form.ToTime()->SetAsDateTime(Case.ToTime);
    Form.UpdateBtn()->click();
    EXPECT_EQ(Form.Difference()->AsFloat(), Case.Expected);
    // The fields a compare type ignores are switched off.
    EXPECT_EQ(Form.FromTime()->isEnabled(), Case.Compare != bcDate);
    EXPECT_EQ(Form.ToDate()->isEnabled(), Case.Compare != bcTime);
  }
}

TEST_F(BetweenDatesTest, TransferHandsBackTheDifferenceAndItsUnit) {
  OnNextModal([](QDialog& Dialog) {
    auto& Form = static_cast<TBetweenDatesForm&>(Dialog);
    Form.SetUnitType(buHours);
    Form.ToDate()->SetAsDateTime(Form.FromDate()->AsDateTime() + 2);
    Form.UpdateBtn()->click();
    Form.ExitBtn()->click();
  });
  Extended Value = 0;
  QString Text;
  ASSERT_TRUE(ShowBetweenDatesDialog(Value, Text, TToolLinks{&Formatter, nullptr}));
  EXPECT_EQ(Value, 48);
  EXPECT_EQ(Text, "Hours");

  OnNextModal([](QDialog& Dialog) { static_cast<TToolForm&>(Dialog).CancelBtn()->click(); });
  EXPECT_FALSE(ShowBetweenDatesDialog(Value, Text, TToolLinks{&Formatter, nullptr}));
  EXPECT_TRUE(Text.isEmpty());
}

}  // namespace
