/*
 * Drives the spin field through its keys and its up button, and checks the resulting integer
 * against its range with and without wrapping. Each action must fire onClick once, also when the
 * value stays where it is at a limit.
 */
#include <QToolButton>
#include <limits>

#include "controls/spin_edit.h"
#include "field_fixture.h"

namespace {

using SpinTest = FieldTest;

enum class Act { Up, Down, PageUp, PageDown, CtrlPageUp, CtrlPageDown, UpButton };

// Maps each action to one key click on the field or to one click on its up button.
void act(SpinEdit& field, Act what) {
  switch (what) {
    case Act::Up: QTest::keyClick(&field, Qt::Key_Up); break;
    case Act::Down: QTest::keyClick(&field, Qt::Key_Down); break;
    case Act::PageUp: QTest::keyClick(&field, Qt::Key_PageUp); break;
    case Act::PageDown: QTest::keyClick(&field, Qt::Key_PageDown); break;
    case Act::CtrlPageUp: QTest::keyClick(&field, Qt::Key_PageUp, Qt::ControlModifier); break;
    case Act::CtrlPageDown: QTest::keyClick(&field, Qt::Key_PageDown, Qt::ControlModifier); break;
    case Act::UpButton: field.upButton()->click(); break;
  }
}

// Page Down with step 1 moves 50 to 40. Paging up from 95 stops at 100 even when wrapping, and
// only a move from the top itself wraps to 0. Ctrl with Page Up or Page Down jumps to the limit.
// At the 32-bit edges, max - 1 plus a step of 10 stays at max instead of overflowing. With
// wrapping on, a step of max taken from max comes out at min.
TEST_F(SpinTest, StepsPagesAndLimitsWithAndWithoutWrapping) {
  constexpr int32_t min = std::numeric_limits<int32_t>::min();
  constexpr int32_t max = std::numeric_limits<int32_t>::max();
  const struct {
    const char* name;
    int32_t low, high, start;
    bool wrap;
    int32_t step;
    Act what;
    int32_t expected;
  } cases[] = {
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
      {"a step past the 32-bit top does not overflow", min, max, max - 1, false, 10, Act::Up, max},
      {"nor past the bottom", min, max, min + 1, false, 10, Act::Down, min},
      {"a huge step wraps from the top", min, max, max, true, max, Act::Up, min},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    // A fresh field per case keeps the click count and the settings of earlier cases out.
    auto* field = make<SpinEdit>();
    field->setRange(Case.low, Case.high);
    field->wrap = Case.wrap;
    field->step = Case.step;
    field->setAsInteger(Case.start);
    int clicks = 0;
    field->onClick = [&](BaseEdit*) { ++clicks; };
    act(*field, Case.what);
    EXPECT_EQ(field->asInteger(), Case.expected);
    EXPECT_EQ(clicks, 1);
    delete field;
  }
}

TEST_F(SpinTest, TypedValuesComeIntoRangeAndTheEditorCanBeSwitchedOff) {
  auto* field = make<SpinEdit>();
  field->setRange(-18, 18);
  // 25 typed into a field limited to -18..18 is forced to 18 when leaving, and the text shows the
  // forced value.
  retype(field, QStringLiteral("25"));
  leave();
  EXPECT_EQ(field->asInteger(), 18);
  EXPECT_EQ(field->text(), "18");

  enter(field);
  // With the editor off, typed digits are dropped but the arrow keys still step the value.
  field->editorEnabled = false;
  QTest::keyClick(field, Qt::Key_End);
  QTest::keyClicks(field, QStringLiteral("1"));
  EXPECT_EQ(field->text(), "18");
  act(*field, Act::Down);
  EXPECT_EQ(field->asInteger(), 17) << "the keys still step";

  // A read-only field ignores the stepping keys as well, so the value stays 17.
  field->setFieldReadOnly(true);
  act(*field, Act::Down);
  EXPECT_EQ(field->asInteger(), 17);
}

}  // namespace
