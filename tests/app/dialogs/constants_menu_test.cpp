#include <gtest/gtest.h>

#include "app/dialogs/constants_menu.h"
#include "app/dialogs/custom_constants_dlg.h"
#include "dialogs_test_support.h"
#include "engine/engine_keys.h"

namespace {

QStringList Captions(const QMenu* Menu) {
  QStringList Texts;
  for (const QAction* Item : Menu->actions())
    Texts << (Item->isSeparator() ? QStringLiteral("-") : Item->text());
  return Texts;
}

QMenu* SubMenu(const QMenu& Menu, const QString& Title) {
  for (const QAction* Item : Menu.actions())
    if (Item->menu() && Item->text() == Title) return Item->menu();
  return nullptr;
}

class ConstantsMenuTest : public ::testing::Test {
 protected:
  ConstantsMenuTest() {
    Menu.OnConstant = [this](const TConstantChoice& C) { Chosen.push_back(C); };
  }

  PreferencesGuard Guard;
  TConstantsMenu Menu;
  std::vector<TConstantChoice> Chosen;
};

TEST_F(ConstantsMenuTest, SubMenusHoldTheirItemsInOrder) {
  EXPECT_EQ(Captions(&Menu),
            QStringList({"&Angles", "&Mathematical", "&Physical", "Con&versions", "-", "&Custom"}));
  const struct {
    const char* Title;
    QStringList Items;
  } Cases[] = {
      {"&Angles",
       {"radians / degree", "radians / grad", "degrees / radian", "degrees / grad", "grads / degree",
        "grads / radian"}},
      {"&Mathematical",
       {QStringLiteral("&Gamma (Euler\u2013Mascheroni Constant)"), "Golden &Ratio", "&Catalan's Constant"}},
      {"&Physical",
       {"Gra&vity Acceleration (m/s/s)",
        "&Speed of Light (m/s)",
        "-",
        "&Avogadro's Constant (1/mol)",
        "&Elementary Charge (C)",
        "&Faraday's Constant (C/mol)",
        "&Gravitational Constant (m^3/kg/s/s)",
        "&Planck's Constant (j s)",
        "&Boltzmann's Constant (j / k)",
        "&Josephson's Constant (Hz/V)",
        "R&ydberg's Constant (1/m)",
        "-",
        "Proton &Mass Unit (kg)",
        "Electron Mass &Unit (kg)",
        "&Neutron Mass Unit (kg)",
        "At&omic Mass Unit (kg)",
        "-",
        "Ea&rth Mass (Estimated) (kg)",
        "Ear&th Radius (Ave) (m)",
        "Eart&h Density (Ave) (kg/m^3)",
        "-",
        "Planck Length (m)",
        "Planck Mass (kg)"}},
      {"Con&versions", {"Centimetres per Inch", "Inches per Centimetre"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Title);
    const QMenu* Sub = SubMenu(Menu, QString::fromUtf8(Case.Title));
    ASSERT_NE(Sub, nullptr);
    EXPECT_EQ(Captions(Sub), Case.Items);
  }
}

TEST_F(ConstantsMenuTest, EachItemHandsOverItsValueAndTheEngineInputWhereThereIsOne) {
  using Input = const TQorEngineKey*;
  const struct {
    const char* Item;
    Extended Value;
    Input EngineInput;
  } Cases[] = {
      {"RadPerDegItem", 0.017453292519943295769L, nullptr},
      {"RadPerGradItem", 0.015707963267948966968, nullptr},  // double-precision factors
      {"DegPerRadItem", 57.29577951308232088L, nullptr},
      {"DegPerGradItem", 0.9000000000000000222, nullptr},
      {"GradPerDegItem", 1.1111111111111111605, nullptr},
      {"GradPerRadItem", 63.661977236758133358, nullptr},
      {"GammaItem", 0.5772156649015328606L, &EngineKey("euler")},
      {"GoldenRatioItem", 1.6180339887498948482L, &EngineKey("golden")},
      {"CatalanItem", 0.91596559417721901505L, &EngineKey("catalan")},
      {"GravityItem", 9.80665L, &EngineKey("gravity")},
      {"SpeedOfLightItem", 299792458.0L, &EngineKey("light")},
      {"AvogadroItem", 6.022140857E23L, nullptr},
      {"ElementaryChargeItem", 1.6021766208E-19L, nullptr},
      {"FaradayItem", 96485.33289L, nullptr},
      {"GravitationalItem", 6.67408E-11L, nullptr},
      {"PlanckItem", 6.62607004E-34L, nullptr},
      {"BoltzmannItem", 1.38064852E-23L, nullptr},
      {"JosephsonItem", 4.835978535E14L, nullptr},
      {"RydbergItem", 10973731.568508L, nullptr},
      {"ProtonMassItem", 1.672621898E-27L, nullptr},
      {"ElectronMassItem", 9.10938356E-31L, nullptr},
      {"NeutronMassItem", 1.674927471E-27L, nullptr},
      {"AtomicMassItem", 1.66053904E-27L, nullptr},
      {"EarthMassItem", 5.97219E24L, nullptr},
      {"EarthRadiusItem", 6378150.0L, nullptr},
      {"EarthDensityItem", 5515.0L, nullptr},
      {"PlanckLengthItem", 1.616229E-35L, nullptr},
      {"PlanckMassItem", 2.17647E-8L, nullptr},
      {"CmPerInchItem", 2.54L, nullptr},
      {"InchPerCmItem", 0.39370078740157480316L, nullptr},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Item);
    auto* Item = Menu.findChild<QAction*>(QString::fromLatin1(Case.Item));
    ASSERT_NE(Item, nullptr);
    Chosen.clear();
    Item->trigger();
    ASSERT_EQ(Chosen.size(), 1u);
    EXPECT_EQ(Chosen[0].Value, Case.Value);
    EXPECT_TRUE(Chosen[0].EngineInput == Case.EngineInput);
  }
}

TEST_F(ConstantsMenuTest, CustomItemsAreTheNonZeroEntriesAboveConfigure) {
  const struct {
    const char* Name;
    QStringList Constants;
    QStringList Items;
  } Cases[] = {
      {"ten defaults", DefaultCustomConstants(), {"-", "&Configure..."}},
      {"thousands separator and junk",
       {"Tax=1,234.5", "Note=abc", "Half=0.5", "Bare"},
       {"Tax", "Half", "-", "&Configure..."}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Preferences.CustomConstants = Case.Constants;
    Menu.UpdateCustomConstants();
    EXPECT_EQ(Captions(Menu.CustomMenu()), Case.Items);
  }
  const QList<QAction*> Items = Menu.CustomMenu()->actions();
  EXPECT_EQ(Items[0]->data().toInt(), 0);
  EXPECT_EQ(Items[1]->data().toInt(), 2);
  EXPECT_EQ(Items[2]->data().toInt(), 100);
  EXPECT_EQ(Items[3]->data().toInt(), 100);
  Items[0]->trigger();
  ASSERT_EQ(Chosen.size(), 1u);
  EXPECT_EQ(Chosen[0].Value, 1234.5L);
  EXPECT_TRUE(Chosen[0].EngineInput == nullptr);
}

TEST_F(ConstantsMenuTest, ACustomItemEntersTheFirstEntryOfItsNameWhileItsIndexStillExists) {
  Preferences.CustomConstants = {"rate=0.05", "Rate=0.07", "Big=7"};
  Menu.UpdateCustomConstants();
  const QList<QAction*> Items = Menu.CustomMenu()->actions();
  Items[1]->trigger();
  ASSERT_EQ(Chosen.size(), 1u);
  EXPECT_EQ(Chosen[0].Value, 0.05L);

  Preferences.CustomConstants = {"Big=7"};
  Items[2]->trigger();
  EXPECT_EQ(Chosen.size(), 1u);
}

}  // namespace
