#include <QToolButton>
#include <limits>

#include "controls/spin_edit.h"
#include "field_fixture.h"

namespace {

using SpinTest = FieldTest;

enum class Act { Up, Down, PageUp, PageDown, CtrlPageUp, CtrlPageDown, UpButton };

void Do(TQorSpinEdit& Field, Act What) {
  switch (What) {
    case Act::Up: QTest::keyClick(&Field, Qt::Key_Up); break;
    case Act::Down: QTest::keyClick(&Field, Qt::Key_Down); break;
    case Act::PageUp: QTest::keyClick(&Field, Qt::Key_PageUp); break;
    case Act::PageDown: QTest::keyClick(&Field, Qt::Key_PageDown); break;
    case Act::CtrlPageUp: QTest::keyClick(&Field, Qt::Key_PageUp, Qt::ControlModifier); break;
    case Act::CtrlPageDown: QTest::keyClick(&Field, Qt::Key_PageDown, Qt::ControlModifier); break;
    case Act::UpButton: Field.UpButton()->click(); break;
  }
}

TEST_F(SpinTest, StepsPagesAndLimitsWithAndWithoutWrapping) {
  constexpr int32_t Min = std::numeric_limits<int32_t>::min();
  constexpr int32_t Max = std::numeric_limits<int32_t>::max();
  const struct {
    const char* Name;
    int32_t Low, High, Start;
    bool Wrap;
    int32_t Step;
    Act What;
    int32_t Expected;
  } Cases[] = {
      {"up", 0, 100, 5, false, 1, Act::Up, 6},
      {"down", 0, 100, 5, false, 1, Act::Down, 4},
      {"up at the top stays", 0, 100, 100, false, 1, Act::Up, 100},
      {"up at the top wraps", 0, 100, 100, true, 1, Act::Up, 0},
      {"down at the bottom wraps", 0, 100, 0, true, 1, Act::Down, 100},
      {"page up near the top", 0, 100, 95, false, 1, Act::PageUp, 100},
      {"page up at the top stays", 0, 100, 100, false, 1, Act::PageUp, 100},
      {"page up near the top, wrapping", 0, 100, 95, true, 1, Act::PageUp, 100},
      {"page up at the top wraps", 0, 100, 100, true, 1, Act::PageUp, 0},
      {"page down", 0, 100, 50, false, 1, Act::PageDown, 40},
      {"ctrl page up", -18, 18, 2, false, 1, Act::CtrlPageUp, 18},
      {"ctrl page down", -18, 18, 2, false, 1, Act::CtrlPageDown, -18},
      {"the button", -18, 18, 17, false, 1, Act::UpButton, 18},
      {"a step past the 32-bit top does not overflow", Min, Max, Max - 1, false, 10, Act::Up, Max},
      {"nor past the bottom", Min, Max, Min + 1, false, 10, Act::Down, Min},
      {"a huge step wraps from the top", Min, Max, Max, true, Max, Act::Up, Min},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto* Field = Make<TQorSpinEdit>();
    Field->SetRange(Case.Low, Case.High);
    Field->Wrap = Case.Wrap;
    Field->Step = Case.Step;
    Field->SetAsInteger(Case.Start);
    int Clicks = 0;
    Field->OnClick = [&](TQorBaseEdit*) { ++Clicks; };
    Do(*Field, Case.What);
    EXPECT_EQ(Field->AsInteger(), Case.Expected);
    EXPECT_EQ(Clicks, 1);
    delete Field;
  }
}

TEST_F(SpinTest, TypedValuesComeIntoRangeAndTheEditorCanBeSwitchedOff) {
  auto* Field = Make<TQorSpinEdit>();
  Field->SetRange(-18, 18);
  Retype(Field, QStringLiteral("25"));
  Leave();
  EXPECT_EQ(Field->AsInteger(), 18);
  EXPECT_EQ(Field->text(), "18");

  Enter(Field);
  Field->EditorEnabled = false;
  QTest::keyClick(Field, Qt::Key_End);
  QTest::keyClicks(Field, QStringLiteral("1"));
  EXPECT_EQ(Field->text(), "18");
  Do(*Field, Act::Down);
  EXPECT_EQ(Field->AsInteger(), 17) << "the keys still step";

  Field->SetFieldReadOnly(true);
  Do(*Field, Act::Down);
  EXPECT_EQ(Field->AsInteger(), 17);
}

}  // namespace
