/*
 * Checks the default input and colour settings of the UI control, that a change in a settings
 * group is told once to each registered control, and how stored colours convert to and from
 * QColor.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "controls/colors.h"
#include "controls/ui_ctrl.h"

namespace {

// Counts the notifications the UI control sends to a registered component.
class Listener : public BaseComponent {
 public:
  void notifierChanged(Component*) override { ++changes; }
  int changes = 0;
};

TEST(UICtrl, DefaultsOfTheInputAndColourGroups) {
  UICtrl ctrl;
  const InputSection& in = ctrl.inputSettings();
  EXPECT_TRUE(in.allowKbdNull());
  EXPECT_TRUE(in.allowThousandsSeparators());
  EXPECT_FALSE(in.enterAsTab() || in.enterDoesExit() || in.escAsUndo() || in.arrowsAsTab() ||
               in.autoThousands() || in.negativeToggle());
  EXPECT_TRUE(in.numPadDecimal());
  EXPECT_TRUE(in.getAllDefaults());

  const ColorSection& c = ctrl.colorSettings();
  EXPECT_EQ(c.focusColor(), 0xE0FFFF);
  EXPECT_EQ(c.hotColor(), 0xD4FF7F);
  EXPECT_EQ(c.readOnlyColor(), 0xFFFFF0);
  EXPECT_EQ(c.normalColor(), clWindow);
  EXPECT_EQ(c.disabledColor(), clBtnFace);
  EXPECT_TRUE(c.getAllDefaults());
}

TEST(UICtrl, AGroupChangeIsToldToLinkedControlsOnce) {
  UICtrl ctrl;
  Listener control;
  ctrl.registerForNotification(&control);
  // The second setHotColor sets the same colour and sends nothing. The count of 2 therefore comes
  // from the first colour change and from setEnterDoesExit.
  ctrl.colorSettings().setHotColor(rgbColor(1, 2, 3));
  ctrl.colorSettings().setHotColor(rgbColor(1, 2, 3));
  ctrl.inputSettings().setEnterDoesExit(true);
  EXPECT_EQ(control.changes, 2);
  EXPECT_FALSE(ctrl.colorSettings().getAllDefaults());
  ctrl.colorSettings().reset();
  EXPECT_TRUE(ctrl.colorSettings().getAllDefaults());
}

TEST(Colors, StoredFormAndSystemColours) {
  EXPECT_EQ(rgbColor(0x12, 0x34, 0x56), 0x563412) << "0x00BBGGRR";
  // 0xFFFFF0 converts to QColor(0xF0, 0xFF, 0xFF) and back unchanged, so the lowest byte becomes
  // red. clNone and clDefault have no QColor and give an invalid one.
  const QColor plain = colorToQColor(0xFFFFF0);
  EXPECT_EQ(plain, QColor(0xF0, 0xFF, 0xFF));
  EXPECT_EQ(qColorToColor(plain), 0xFFFFF0);
  EXPECT_FALSE(colorToQColor(clNone).isValid());
  EXPECT_FALSE(colorToQColor(clDefault).isValid());
  EXPECT_TRUE(isSystemColor(clInfoBk));
  // System colours come from the application palette.
  EXPECT_EQ(colorToQColor(clInfoBk),
            QGuiApplication::palette().color(QPalette::Active, QPalette::ToolTipBase));
  EXPECT_EQ(colorToQColor(clWindow), QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
}

}  // namespace
