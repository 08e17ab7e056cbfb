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

// Presses Done in the constants dialog, then answers the box that follows it with the button of
// that name, noting the box's header and message.
struct TBoxSeen {
  QString Header;
  QString Message;
};

void DoneThenAnswer(const char* Button, TBoxSeen& Seen) {
  OnNextModal([Button, &Seen](QDialog& Form) {
    OnNextModal([Button, &Seen](QDialog& Box) {
      Seen.Header = Box.findChild<QLabel*>(QStringLiteral("HeaderLabel"))->text();
      Seen.Message = Box.findChild<QLabel*>(QStringLiteral("MsgLabel"))->text();
      Box.findChild<QPushButton*>(QString::fromLatin1(Button))->click();
    });
    static_cast<TCustomConstantsForm&>(Form).ExitBtn()->click();
  });
}

TEST_F(CustomConstantsTest, AFileNotReadAtStartIsReplacedOnlyWhenTheUserSaysSo) {
  // The editor used to overwrite a file it had refused to read with the defaults it showed.
  QFile File(FileName());
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write(QByteArray(2 << 20, 'x'));
  File.close();
  Preferences.CustomConstants = DefaultCustomConstants();
  Preferences.CustomConstantsRefusal = QStringLiteral("it is larger than 1048576 bytes");

  TBoxSeen Seen;
  DoneThenAnswer("NoBtn", Seen);
  EXPECT_TRUE(ShowCustomConstantsDialog());
  EXPECT_EQ(Seen.Header, QStringLiteral("File Not Read"));
  EXPECT_TRUE(Seen.Message.contains(FileName())) << Seen.Message.toStdString();
  EXPECT_TRUE(Seen.Message.contains(QStringLiteral("larger than"))) << Seen.Message.toStdString();
  EXPECT_EQ(QFileInfo(FileName()).size(), 2 << 20) << "No keeps the file";
  EXPECT_FALSE(Preferences.CustomConstantsRefusal.isEmpty());

  DoneThenAnswer("YesBtn", Seen);
  EXPECT_TRUE(ShowCustomConstantsDialog());
  EXPECT_TRUE(Preferences.CustomConstantsRefusal.isEmpty()) << "the file now holds what the user saw";
  QFile Saved(FileName());
  ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(Saved.readAll().startsWith("Constant 1=0\r\n"));
}

TEST_F(CustomConstantsTest, AFailedSaveTellsWhyAndKeepsTheFile) {
  const QString Target = DataDir.filePath(QStringLiteral("elsewhere.txt"));
  QFile Other(Target);
  ASSERT_TRUE(Other.open(QIODevice::WriteOnly));
  Other.write("keep\n");
  Other.close();
  ASSERT_TRUE(QFile::link(Target, FileName()));
  Preferences.CustomConstants = DefaultCustomConstants();

  TBoxSeen Seen;
  DoneThenAnswer("OkBtn", Seen);
  EXPECT_TRUE(ShowCustomConstantsDialog());
  EXPECT_EQ(Seen.Header, QStringLiteral("File Not Saved"));
  EXPECT_TRUE(Seen.Message.contains(QStringLiteral("symbolic link"))) << Seen.Message.toStdString();
  QFile Kept(Target);
  ASSERT_TRUE(Kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(Kept.readAll(), "keep\n");
}

TEST_F(CustomConstantsTest, BlankLinesOfTheFileStayBlank) {
  TCustomConstantsForm Form;
  const QStringList Entries = {"a=1", "", "b=2", "c="};
  Form.SetConstants(Entries);
  EXPECT_EQ(Form.Constants(), Entries);
}

}  // namespace
