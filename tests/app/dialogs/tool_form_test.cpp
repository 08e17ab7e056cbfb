#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/dialogs/help_window.h"
#include "app/dialogs/tool_form.h"
#include "dialogs_test_support.h"

namespace {

// A tool with one field whose value is taken when the field is left, as the typed fields do.
class SampleForm : public TToolForm {
 public:
  explicit SampleForm(QWidget* Parent = nullptr) : TToolForm(Parent, 100999, true) {
    Field = new QLineEdit(MainPanel());
    Field->setObjectName(QStringLiteral("ValueEdit"));
    auto* Layout = new QVBoxLayout(MainPanel());
    Layout->addWidget(Field);
    connect(Field, &QLineEdit::editingFinished, this, [this] { Value = Field->text(); });
  }

  QLineEdit* Field;
  QString Value;
  QString ValueAtAccept;
  int Clears = 0;
  int Updates = 0;

 protected:
  void ClearBtnClick() override { ++Clears; }
  void UpdateBtnClick() override { ++Updates; }
  bool AcceptFields() override {
    ValueAtAccept = Value;
    return true;
  }
};

// Shows the form modally and, once it is up and active, puts the focus in its field and runs Act.
bool RunWith(SampleForm& Form, const std::function<void(SampleForm&)>& Act) {
  OnNextModal([&](QDialog&) {
    QApplication::setActiveWindow(&Form);
    Form.Field->setFocus();
    Act(Form);
  });
  return Form.Execute();
}

TEST(ToolForm, EnterTransfersWhatTheFieldStillHoldsAndEscCancels) {
  const struct {
    const char* Name;
    std::function<void(SampleForm&)> Act;
    bool Result;
    const char* Value;
  } Cases[] = {
      {"Enter in the field",
       [](SampleForm& F) {
         QTest::keyClicks(F.Field, QStringLiteral("42"));
         QTest::keyClick(F.Field, Qt::Key_Return);
       },
       true, "42"},
      {"keypad Enter",
       [](SampleForm& F) {
         QTest::keyClicks(F.Field, QStringLiteral("7"));
         QTest::keyClick(F.Field, Qt::Key_Enter, Qt::KeypadModifier);
       },
       true, "7"},
      {"Esc", [](SampleForm& F) { QTest::keyClick(F.Field, Qt::Key_Escape); }, false, nullptr},
      {"Cancel button", [](SampleForm& F) { F.CancelBtn()->click(); }, false, nullptr},
      {"close box", [](SampleForm& F) { F.close(); }, false, nullptr},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    SampleForm Form;
    EXPECT_EQ(RunWith(Form, Case.Act), Case.Result);
    // The field has finished its edit by the time the dialog accepts.
    if (Case.Value) {
      EXPECT_EQ(Form.ValueAtAccept, QString::fromLatin1(Case.Value));
    }
  }
}

TEST(ToolForm, AltShortcutsActOnlyWithAltAlone) {
  const struct {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Clears;
    int Updates;
  } Cases[] = {
      {"Alt+L clears", Qt::Key_L, Qt::AltModifier, 1, 0},
      {"Alt+U updates", Qt::Key_U, Qt::AltModifier, 0, 1},
      {"Ctrl+Alt+L does nothing", Qt::Key_L, Qt::ControlModifier | Qt::AltModifier, 0, 0},
      {"Shift+Alt+U does nothing", Qt::Key_U, Qt::ShiftModifier | Qt::AltModifier, 0, 0},
      {"plain L is typed", Qt::Key_L, Qt::NoModifier, 0, 0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    SampleForm Form;
    RunWith(Form, [&](SampleForm& F) {
      QTest::keyClick(F.Field, Case.Key, Case.Modifiers);
      F.CancelBtn()->click();
    });
    EXPECT_EQ(Form.Clears, Case.Clears);
    EXPECT_EQ(Form.Updates, Case.Updates);
  }
}

TEST(ToolForm, FirstActivationAppliesStayOnTopAndTheFont) {
  for (const bool OnTop : {true, false}) {
    SCOPED_TRACE(OnTop ? "StayOnTop set" : "StayOnTop cleared");
    PreferencesGuard Guard;
    Preferences.StayOnTop = OnTop;
    Preferences.DisplayFontName = QStringLiteral("DejaVu Sans");
    Preferences.DisplayFontSize = 13;
    SampleForm Form;
    EXPECT_TRUE(Form.FirstActivation());
    bool SeenOnTop = !OnTop;
    bool SeenAfterChange = OnTop;
    bool StillShown = false;
    RunWith(Form, [&](SampleForm& F) {
      SeenOnTop = F.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      // A later change of the preference is taken in place, without closing the dialog.
      Preferences.StayOnTop = !OnTop;
      F.ApplyStayOnTop();
      SeenAfterChange = F.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      StillShown = F.isVisible();
      F.CancelBtn()->click();
    });
    EXPECT_EQ(SeenOnTop, OnTop);
    EXPECT_EQ(SeenAfterChange, !OnTop);
    EXPECT_TRUE(StillShown);
    EXPECT_FALSE(Form.FirstActivation());
    EXPECT_EQ(Form.Field->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Form.Field->font().pointSize(), 13);
  }
}

// Catches the URLs the desktop would open.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QList<QUrl> Opened;

 public slots:
  void Open(const QUrl& Url) { Opened << Url; }
};

TEST(ToolForm, F1AndHelpShowTheTopicsPageInTheHelpWindow) {
  const QString Folder = QApplication::applicationDirPath() + QStringLiteral("/help");
  const bool MadeFolder = !QDir(Folder).exists() && QDir().mkpath(Folder);
  const QString Page = Folder + QStringLiteral("/100999.html");
  {
    QFile File(Page);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("<html><body>Sample topic</body></html>");
  }
  UrlCatcher Catcher;
  SampleForm Form;
  QStringList Shown;
  RunWith(Form, [&](SampleForm& F) {
    QTest::keyClick(F.Field, Qt::Key_F1);
    Shown << THelpWindow::Instance().Browser().source().toLocalFile();
    THelpWindow::Instance().Browser().clear();
    F.HelpBtn()->click();
    Shown << THelpWindow::Instance().Browser().source().toLocalFile();
    F.CancelBtn()->click();
  });
  THelpWindow::Instance().close();
  QFile::remove(Page);
  if (MadeFolder) QDir().rmdir(Folder);
  EXPECT_EQ(Shown, QStringList({QDir::cleanPath(Page), QDir::cleanPath(Page)}));
  EXPECT_TRUE(Catcher.Opened.isEmpty()) << "no browser is needed for the program's own pages";
}

}  // namespace

#include "tool_form_test.moc"
