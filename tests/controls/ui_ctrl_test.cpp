#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "controls/colors.h"
#include "controls/ui_ctrl.h"

namespace {

class Listener : public TQorBaseComponent {
 public:
  void NotifierChanged(TComponent*) override { ++Changes; }
  int Changes = 0;
};

TEST(UICtrl, DefaultsOfTheInputAndColourGroups) {
  TQorUICtrl Ctrl;
  const TQorInputSection& In = Ctrl.InputSettings();
  EXPECT_TRUE(In.AllowKbdNull());
  EXPECT_TRUE(In.AllowThousandsSeparators());
  EXPECT_FALSE(In.EnterAsTab() || In.EnterDoesExit() || In.EscAsUndo() || In.ArrowsAsTab() ||
               In.AutoThousands() || In.NegativeToggle());
  EXPECT_TRUE(In.NumPadDecimal());
  EXPECT_TRUE(In.GetAllDefaults());

  const TQorColorSection& C = Ctrl.ColorSettings();
  EXPECT_EQ(C.FocusColor(), 0xE0FFFF);
  EXPECT_EQ(C.HotColor(), 0xD4FF7F);
  EXPECT_EQ(C.ReadOnlyColor(), 0xFFFFF0);
  EXPECT_EQ(C.NormalColor(), clWindow);
  EXPECT_EQ(C.DisabledColor(), clBtnFace);
  EXPECT_TRUE(C.GetAllDefaults());
}

TEST(UICtrl, AGroupChangeIsToldToLinkedControlsOnce) {
  TQorUICtrl Ctrl;
  Listener Control;
  Ctrl.RegisterForNotification(&Control);
  Ctrl.ColorSettings().SetHotColor(RGBColor(1, 2, 3));
  Ctrl.ColorSettings().SetHotColor(RGBColor(1, 2, 3));
  Ctrl.InputSettings().SetEnterDoesExit(true);
  EXPECT_EQ(Control.Changes, 2);
  EXPECT_FALSE(Ctrl.ColorSettings().GetAllDefaults());
  Ctrl.ColorSettings().Reset();
  EXPECT_TRUE(Ctrl.ColorSettings().GetAllDefaults());
}

TEST(Colors, StoredFormAndSystemColours) {
  EXPECT_EQ(RGBColor(0x12, 0x34, 0x56), 0x563412) << "0x00BBGGRR";
  const QColor Plain = ColorToQColor(0xFFFFF0);
  EXPECT_EQ(Plain, QColor(0xF0, 0xFF, 0xFF));
  EXPECT_EQ(QColorToColor(Plain), 0xFFFFF0);
  EXPECT_FALSE(ColorToQColor(clNone).isValid());
  EXPECT_FALSE(ColorToQColor(clDefault).isValid());
  EXPECT_TRUE(IsSystemColor(clInfoBk));
  // System colours come from the application palette.
  EXPECT_EQ(ColorToQColor(clInfoBk),
            QGuiApplication::palette().color(QPalette::Active, QPalette::ToolTipBase));
  EXPECT_EQ(ColorToQColor(clWindow), QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
}

}  // namespace
