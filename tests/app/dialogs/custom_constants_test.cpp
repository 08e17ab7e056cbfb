/*
 * Tests CustomConstantsForm, a grid editor for "name=value" entries, and
 * showCustomConstantsDialog, which runs it modally, stores the result in
 * Preferences.customConstants and writes customconsts.cfg in Preferences.dataDir. The fixture
 * points dataDir at a fresh temporary folder, and PreferencesGuard undoes that and every other
 * preference change. typeInto edits cells through real key events, so the grid's checks on
 * committing a cell run as they do for a user. Tests of Done nest a second onNextModal inside the
 * first to answer the message box that saving can raise.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/dialogs/custom_constants_dlg.h"
#include "dialogs_test_support.h"
#include "test_support.h"

namespace {

class CustomConstantsTest : public ::testing::Test {
 protected:
  // The slash is appended because fileName joins dataDir and the file name directly. The guard has
  // already saved the old value before this body runs.
  CustomConstantsTest() { Preferences.dataDir = dataDir.path() + u'/'; }

  QString fileName() const { return Preferences.dataDir + QStringLiteral("customconsts.cfg"); }

  PreferencesGuard guard;
  QTemporaryDir dataDir;
};

// Edits a cell as the user does: the editor opens on the cell, the typed text replaces its
// content, and the given key ends the edit.
void typeInto(QTableWidget* grid, int row, int column, const QString& typed, Qt::Key end) {
  // The cell must be current before edit opens its editor, which then holds focus and is found
  // through focusWidget.
  grid->setCurrentCell(row, column);
  grid->edit(grid->currentIndex());
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  // A failed ASSERT here returns only from this helper, and the calling test goes on.
  ASSERT_NE(editor, nullptr);
  // Select-all then Backspace empties the cell first, so an empty typed string commits an empty
  // name.
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Backspace);
  QTest::keyClicks(editor, typed);
  QTest::keyClick(editor, end);
}

// The rows start as rate, Tax and Pi. A name clashing with another row, ignoring case, or an empty
// name, reverts the cell, while a case change of the row's own name is kept. "Vat=2" ends as
// "Vat2": the equals sign is not kept.
TEST_F(CustomConstantsTest, GridRefusesEmptyDuplicateAndEqualsSignNames) {
  const struct {
    const char* name;
    int row;
    const char* typed;
    const char* result;
  } cases[] = {
      {"a new name", 1, "Vat", "Vat"},           {"the same name in another case", 1, "RATE", "Tax"},
      {"the same name exactly", 2, "Tax", "Pi"}, {"a different case of its own name", 0, "Rate", "Rate"},
      {"an empty name", 1, "", "Tax"},           {"an equals sign", 1, "Vat=2", "Vat2"},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    // A fresh form for each case keeps one case's edit from affecting the next.
    CustomConstantsForm form;
    form.setConstants({"rate=0.05", "Tax=2", "Pi=3.14"});
    form.show();
    // The window must be active for the cell editor to take focus, which typeInto relies on.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    typeInto(form.grid(), Case.row, 0, QString::fromLatin1(Case.typed), Qt::Key_Tab);
    EXPECT_EQ(form.grid()->item(Case.row, 0)->text(), QString::fromLatin1(Case.result));
  }
}

// Return commits the cell edit and also accepts the dialog. The file lists every entry in grid
// order with CRLF endings, and the nine untouched defaults keep "=0".
TEST_F(CustomConstantsTest, EnterWhileEditingSavesTheTypedValueWithDone) {
  Preferences.customConstants = defaultCustomConstants();
  onNextModal([](QDialog& box) {
    QApplication::setActiveWindow(&box);
    typeInto(box.findChild<QTableWidget*>(QStringLiteral("ConstantsGrid")), 0, 1, QStringLiteral("2.5"),
             Qt::Key_Return);
  });
  EXPECT_TRUE(showCustomConstantsDialog());

  EXPECT_EQ(Preferences.customConstants.value(0), QStringLiteral("Constant 1=2.5"));
  QByteArray expected = "Constant 1=2.5\r\n";
  for (int n = 2; n <= 10; ++n) expected += "Constant " + QByteArray::number(n) + "=0\r\n";
  EXPECT_EQ(testsupport::readFile(fileName()), expected);
}

TEST_F(CustomConstantsTest, ClearPutsBackTheTenDefaultsAndCancelKeepsEverything) {
  QStringList twelve;
  // Twelve entries, more than the ten defaults, so a reset is visible in the row count.
  for (int n = 1; n <= 12; ++n) twelve << QStringLiteral("K%1=%1").arg(n);
  Preferences.customConstants = twelve;
  QStringList cleared;
  onNextModal([&](QDialog& box) {
    auto* form = static_cast<CustomConstantsForm*>(&box);
    EXPECT_EQ(form->grid()->rowCount(), 12);
    // Alt+L presses Clear through its mnemonic, which puts back the ten defaults in the grid.
    QTest::keyClick(form->grid(), Qt::Key_L, Qt::AltModifier);
    // The grid is read before Cancel because the form's contents are not kept after it closes.
    cleared = form->constants();
    form->cancelBtn()->click();
  });
  EXPECT_FALSE(showCustomConstantsDialog());

  EXPECT_EQ(cleared, defaultCustomConstants());
  EXPECT_EQ(cleared.value(9), QStringLiteral("Constant 10=0"));
  // Cancel leaves the preference list at twelve and writes no file.
  EXPECT_EQ(Preferences.customConstants, twelve);
  EXPECT_FALSE(QFile::exists(fileName()));
}

// Presses Done in the constants dialog, then answers the box that follows it with the button of
// that name, noting the box's header and message.
struct BoxSeen {
  // The texts of the box's HeaderLabel and MsgLabel.
  QString header;
  QString message;
};

// The inner script is registered inside the outer one, just before the exit click, so it is
// waiting for the box the click raises. seen is captured by reference and must outlive the dialog
// call.
void doneThenAnswer(const char* button, BoxSeen& seen) {
  onNextModal([button, &seen](QDialog& form) {
    onNextModal([button, &seen](QDialog& box) {
      seen.header = box.findChild<QLabel*>(QStringLiteral("HeaderLabel"))->text();
      seen.message = box.findChild<QLabel*>(QStringLiteral("MsgLabel"))->text();
      box.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
    static_cast<CustomConstantsForm&>(form).exitBtn()->click();
  });
}

TEST_F(CustomConstantsTest, AFileNotReadAtStartIsReplacedOnlyWhenTheUserSaysSo) {
  // The editor used to overwrite a file it had refused to read with the defaults it showed.
  QFile file(fileName());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // 2 << 20 is 2097152 bytes, more than the 1048576 named in the refusal set below.
  file.write(QByteArray(2 << 20, 'x'));
  file.close();
  Preferences.customConstants = defaultCustomConstants();
  Preferences.customConstantsRefusal = QStringLiteral("it is larger than 1048576 bytes");

  BoxSeen seen;
  // Answering No still ends the dialog accepted, but the oversized file is left as it was and the
  // refusal stays recorded.
  doneThenAnswer("NoBtn", seen);
  EXPECT_TRUE(showCustomConstantsDialog());
  EXPECT_EQ(seen.header, QStringLiteral("File Not Read"));
  EXPECT_TRUE(seen.message.contains(fileName())) << seen.message.toStdString();
  EXPECT_TRUE(seen.message.contains(QStringLiteral("larger than"))) << seen.message.toStdString();
  EXPECT_EQ(QFileInfo(fileName()).size(), 2 << 20) << "No keeps the file";
  EXPECT_FALSE(Preferences.customConstantsRefusal.isEmpty());

  // Yes overwrites the file with the defaults shown and clears the refusal.
  doneThenAnswer("YesBtn", seen);
  EXPECT_TRUE(showCustomConstantsDialog());
  EXPECT_TRUE(Preferences.customConstantsRefusal.isEmpty()) << "the file now holds what the user saw";
  EXPECT_TRUE(testsupport::readFile(fileName()).startsWith("Constant 1=0\r\n"));
}

TEST_F(CustomConstantsTest, AFailedSaveTellsWhyAndKeepsTheFile) {
  const QString target = dataDir.filePath(QStringLiteral("elsewhere.txt"));
  testsupport::writeFile(target, "keep\n");
  // The constants file becomes a symbolic link to another file, which the save refuses to write
  // through.
  ASSERT_TRUE(QFile::link(target, fileName()));
  Preferences.customConstants = defaultCustomConstants();

  BoxSeen seen;
  doneThenAnswer("OkBtn", seen);
  // The dialog still returns accepted after Ok, while the link's target keeps its content.
  EXPECT_TRUE(showCustomConstantsDialog());
  EXPECT_EQ(seen.header, QStringLiteral("File Not Saved"));
  EXPECT_TRUE(seen.message.contains(QStringLiteral("symbolic link"))) << seen.message.toStdString();
  EXPECT_EQ(testsupport::readFile(target), "keep\n");
}

TEST_F(CustomConstantsTest, BlankLinesOfTheFileStayBlank) {
  CustomConstantsForm form;
  const QStringList entries = {"a=1", "", "b=2", "c="};
  // Empty lines and an entry with an empty value come back from constants() exactly as they went
  // in.
  form.setConstants(entries);
  EXPECT_EQ(form.constants(), entries);
}

}  // namespace
