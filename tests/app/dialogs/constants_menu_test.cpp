/*
 * Tests ConstantsMenu, a menu whose fixed submenus of built-in constants, plus a Custom submenu
 * rebuilt from preferences, report a picked constant through the onConstant callback as a
 * ConstantChoice holding a value and an optional engine key. The fixture appends every reported
 * choice to chosen, so each test can count and inspect what a trigger produced. captions and
 * subMenu read the menu by its visible text, including & mnemonics. Custom items are built by
 * updateCustomConstants from Preferences.customConstants, and each item keeps an index into that
 * list that is read again when it is triggered.
 */
#include <gtest/gtest.h>

#include "app/dialogs/constants_menu.h"
#include "app/dialogs/custom_constants_dlg.h"
#include "dialogs_test_support.h"
#include "engine/engine_keys.h"

namespace {

// Separators appear as "-" so the expected lists show where the menu's breaks fall. Other items
// keep their & mnemonics as written.
QStringList captions(const QMenu* menu) {
  QStringList texts;
  for (const QAction* item : menu->actions())
    texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
  return texts;
}

// Matches the title exactly, mnemonic included, and returns the first action that owns a submenu.
// It returns nullptr when none matches, which callers assert against before use.
QMenu* subMenu(const QMenu& menu, const QString& title) {
  for (const QAction* item : menu.actions())
    if (item->menu() && item->text() == title) return item->menu();
  return nullptr;
}

class ConstantsMenuTest : public ::testing::Test {
 protected:
  ConstantsMenuTest() {
    // The callback captures this, which is safe to use because the fixture owns both the menu and
    // the vector it fills.
    menu.onConstant = [this](const ConstantChoice& c) { chosen.push_back(c); };
  }

  // The guard is declared first, so it saves Preferences before the menu is built and restores
  // them after the menu is destroyed.
  PreferencesGuard guard;
  ConstantsMenu menu;
  std::vector<ConstantChoice> chosen;
};

TEST_F(ConstantsMenuTest, SubMenusHoldTheirItemsInOrder) {
  // The four built-in submenus come first, then a separator, then Custom.
  EXPECT_EQ(captions(&menu),
            QStringList({"&Angles", "&Mathematical", "&Physical", "Con&versions", "-", "&Custom"}));
  const struct {
    const char* title;
    QStringList items;
  } cases[] = {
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
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.title);
    const QMenu* sub = subMenu(menu, QString::fromUtf8(Case.title));
    // ASSERT stops the whole test at a missing submenu rather than dereferencing null.
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(captions(sub), Case.items);
  }
}

// Items are found by object name, not caption. Values are compared exactly, so each literal must
// match the stored Extended bit for bit. The literals without the L suffix are doubles, so those
// factors are expected at double precision. Engine inputs are compared by pointer, so the menu
// must hand over the same key object that engineKey returns. In this table only the Gamma, Golden
// Ratio, Catalan, Gravity and Speed of Light items carry one.
TEST_F(ConstantsMenuTest, EachItemHandsOverItsValueAndTheEngineInputWhereThereIsOne) {
  using Input = const EngineKey*;
  const struct {
    const char* item;
    Extended value;
    Input engineInput;
  } cases[] = {
      {"RadPerDegItem", 0.017453292519943295769L, nullptr},
      {"RadPerGradItem", 0.015707963267948966968, nullptr},  // double-precision factors
      {"DegPerRadItem", 57.29577951308232088L, nullptr},
      {"DegPerGradItem", 0.9000000000000000222, nullptr},
      {"GradPerDegItem", 1.1111111111111111605, nullptr},
      {"GradPerRadItem", 63.661977236758133358, nullptr},
      {"GammaItem", 0.5772156649015328606L, &engineKey("euler")},
      {"GoldenRatioItem", 1.6180339887498948482L, &engineKey("golden")},
      {"CatalanItem", 0.91596559417721901505L, &engineKey("catalan")},
      {"GravityItem", 9.80665L, &engineKey("gravity")},
      {"SpeedOfLightItem", 299792458.0L, &engineKey("light")},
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
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.item);
    auto* item = menu.findChild<QAction*>(QString::fromLatin1(Case.item));
    ASSERT_NE(item, nullptr);
    // Clearing before each trigger makes the size check count this item's calls alone: exactly one
    // per trigger.
    chosen.clear();
    item->trigger();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].value, Case.value);
    EXPECT_TRUE(chosen[0].engineInput == Case.engineInput);
  }
}

// Entries become items only when the text after "=" reads as a non-zero number. "1,234.5" reads as
// 1234.5 with its thousands separator. "abc" and "Bare", which has no "=", give no item, and the
// ten defaults give none either. The loop leaves the second case's menu in place for the checks
// after it.
TEST_F(ConstantsMenuTest, CustomItemsAreTheNonZeroEntriesAboveConfigure) {
  const struct {
    const char* name;
    QStringList constants;
    QStringList items;
  } cases[] = {
      {"ten defaults", defaultCustomConstants(), {"-", "&Configure..."}},
      {"thousands separator and junk",
       {"Tax=1,234.5", "Note=abc", "Half=0.5", "Bare"},
       {"Tax", "Half", "-", "&Configure..."}},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    Preferences.customConstants = Case.constants;
    menu.updateCustomConstants();
    EXPECT_EQ(captions(menu.customMenu()), Case.items);
  }
  const QList<QAction*> items = menu.customMenu()->actions();
  // Item data is the entry's index in the preference list, so Half is 2 because the skipped Note
  // entry is 1. The separator and Configure both hold 100.
  EXPECT_EQ(items[0]->data().toInt(), 0);
  EXPECT_EQ(items[1]->data().toInt(), 2);
  EXPECT_EQ(items[2]->data().toInt(), 100);
  EXPECT_EQ(items[3]->data().toInt(), 100);
  items[0]->trigger();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].value, 1234.5L);
  EXPECT_TRUE(chosen[0].engineInput == nullptr);
}

// Triggering the item for "Rate" (index 1) enters 0.05, the value of "rate", so names are matched
// without regard to case and the first match wins.
TEST_F(ConstantsMenuTest, ACustomItemEntersTheFirstEntryOfItsNameWhileItsIndexStillExists) {
  Preferences.customConstants = {"rate=0.05", "Rate=0.07", "Big=7"};
  menu.updateCustomConstants();
  const QList<QAction*> items = menu.customMenu()->actions();
  items[1]->trigger();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].value, 0.05L);

  // The list shrinks without a rebuild. The old item for index 2 now points past the one-entry
  // list, so triggering it reports nothing and chosen keeps its single entry.
  Preferences.customConstants = {"Big=7"};
  items[2]->trigger();
  EXPECT_EQ(chosen.size(), 1u);
}

}  // namespace
