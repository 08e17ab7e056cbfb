#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/dialogs/custom_constants_dlg.h"
#include "dialogs_test_support.h"

namespace {

class CustomConstantsTest : public ::testing::Test {
 protected:
  CustomConstantsTest() { Preferences.DataDir = DataDir.path() + u'/'; }

  QString FileName() const { return Preferences.DataDir + QStringLiteral("customconsts.cfg"); }

  PreferencesGuard Guard;
  QTemporaryDir DataDir;
};

// Edits a cell as the user does: the editor opens on the cell, the typed text replaces its
// content, and the given key ends the edit.
void TypeInto(QTableWidget* Grid, int Row, int Column, const QString& Typed, Qt::Key End) {
  Grid->setCurrentCell(Row, Column);
  Grid->edit(Grid->currentIndex());
  auto* Editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(Editor, nullptr);
  Editor->selectAll();
  QTest::keyClick(Editor, Qt::Key_Backspace);
  QTest::keyClicks(Editor, Typed);
  QTest::keyClick(Editor, End);
}

TEST_F(CustomConstantsTest, GridRefusesEmptyDuplicateAndEqualsSignNames) {
  const struct {
    const char* Name;
    int Row;
    const char* Typed;
    const char* Result;
  } Cases[] = {
      {"a new name", 1, "Vat", "Vat"},           {"the same name in another case", 1, "RATE", "Tax"},
      {"the same name exactly", 2, "Tax", "Pi"}, {"a different case of its own name", 0, "Rate", "Rate"},
      {"an empty name", 1, "", "Tax"},           {"an equals sign", 1, "Vat=2", "Vat2"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TCustomConstantsForm Form;
    Form.SetConstants({"rate=0.05", "Tax=2", "Pi=3.14"});
    Form.show();
    QApplication::setActiveWindow(&Form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    TypeInto(Form.Grid(), Case.Row, 0, QString::fromLatin1(Case.Typed), Qt::Key_Tab);
    EXPECT_EQ(Form.Grid()->item(Case.Row, 0)->text(), QString::fromLatin1(Case.Result));
  }
}

TEST_F(CustomConstantsTest, EnterWhileEditingSavesTheTypedValueWithDone) {
  Preferences.CustomConstants = DefaultCustomConstants();
  OnNextModal([](QDialog& Box) {
    QApplication::setActiveWindow(&Box);
    TypeInto(Box.findChild<QTableWidget*>(QStringLiteral("ConstantsGrid")), 0, 1, QStringLiteral("2.5"),
             Qt::Key_Return);
  });
  EXPECT_TRUE(ShowCustomConstantsDialog());

  EXPECT_EQ(Preferences.CustomConstants.value(0), QStringLiteral("Constant 1=2.5"));
  QFile File(FileName());
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  QByteArray Expected = "Constant 1=2.5\r\n";
  for (int N = 2; N <= 10; ++N) Expected += "Constant " + QByteArray::number(N) + "=0\r\n";
  EXPECT_EQ(File.readAll(), Expected);
}

TEST_F(CustomConstantsTest, ClearPutsBackTheTenDefaultsAndCancelKeepsEverything) {
  QStringList Twelve;
  for (int N = 1; N <= 12; ++N) Twelve << QStringLiteral("K%1=%1").arg(N);
  Preferences.CustomConstants = Twelve;
  QStringList Cleared;
  OnNextModal([&](QDialog& Box) {
    auto* Form = static_cast<TCustomConstantsForm*>(&Box);
    EXPECT_EQ(Form->Grid()->rowCount(), 12);
    QTest::keyClick(Form->Grid(), Qt::Key_L, Qt::AltModifier);
    Cleared = Form->Constants();
    Form->CancelBtn()->click();
  });
  EXPECT_FALSE(ShowCustomConstantsDialog());

  EXPECT_EQ(Cleared, DefaultCustomConstants());
  EXPECT_EQ(Cleared.value(9), QStringLiteral("Constant 10=0"));
  EXPECT_EQ(Preferences.CustomConstants, Twelve);
  EXPECT_FALSE(QFile::exists(FileName()));
}

}  // namespace
