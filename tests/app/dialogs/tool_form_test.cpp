/*
 * Tests the ToolForm dialog base through SampleForm, a subclass with one line edit whose text is
 * copied into value when its edit finishes, and whose clear, update and accept hooks only record
 * that they ran. Each test builds a fresh form and hands runWith a callback, which onNextModal
 * runs once the modal dialog is up. After execute returns, the test checks what the form recorded.
 * The cases cover how Enter, Esc, Cancel and the close box end the dialog, and which Alt chords
 * reach the clear and update hooks. Others cover how the stay-on-top preference and display font
 * apply at first activation, and that F1 and Help load the form's page into the HelpWindow
 * browser.
 */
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
class SampleForm : public ToolForm {
 public:
  // The 100999 passed here is the number whose .html page the F1 test writes and then expects the
  // help window to load.
  explicit SampleForm(QWidget* parent = nullptr) : ToolForm(parent, 100999, true) {
    // The field is parented to mainPanel(), the form's content area, and the layout created next
    // arranges it there.
    field = new QLineEdit(mainPanel());
    field->setObjectName(QStringLiteral("ValueEdit"));
    auto* layout = new QVBoxLayout(mainPanel());
    layout->addWidget(field);
    // value only changes on editingFinished, so a key that accepts the dialog must let the edit
    // finish before acceptFields runs; the Enter cases check this through valueAtAccept.
    connect(field, &QLineEdit::editingFinished, this, [this] { value = field->text(); });
  }

  QLineEdit* field;
  QString value;
  // Snapshot of value taken inside acceptFields, so it shows what the form held at the moment of
  // accepting.
  QString valueAtAccept;
  // Bumped by the overridden button hooks; the Alt shortcut test compares them with the expected
  // number of calls.
  int clears = 0;
  int updates = 0;

 protected:
  void clearBtnClick() override { ++clears; }
  void updateBtnClick() override { ++updates; }
  // Returning true lets the accept go ahead.
  bool acceptFields() override {
    valueAtAccept = value;
    return true;
  }
};

// Shows the form modally and, once it is up and active, puts the focus in its field and runs Act.
bool runWith(SampleForm& form, const std::function<void(SampleForm&)>& Act) {
  // The callback is queued before execute so that it runs inside the modal loop; activating the
  // window and focusing the field first makes key clicks land where a user's typing would.
  onNextModal([&](QDialog&) {
    QApplication::setActiveWindow(&form);
    form.field->setFocus();
    Act(form);
  });
  // The result is compared with true for an accepted dialog and false for a cancelled one.
  return form.execute();
}

// Each case drives a fresh form; a nullptr value marks a cancelling case, where no accepted value
// is compared.
TEST(ToolForm, EnterTransfersWhatTheFieldStillHoldsAndEscCancels) {
  const struct {
    const char* name;
    std::function<void(SampleForm&)> Act;
    bool result;
    const char* value;
  } cases[] = {
      {"Enter in the field",
       [](SampleForm& f) {
         QTest::keyClicks(f.field, QStringLiteral("42"));
         QTest::keyClick(f.field, Qt::Key_Return);
       },
       true, "42"},
      {"keypad Enter",
       [](SampleForm& f) {
         QTest::keyClicks(f.field, QStringLiteral("7"));
         // Keypad Enter arrives as Key_Enter with KeypadModifier, a different key from Return, so
         // both must accept.
         QTest::keyClick(f.field, Qt::Key_Enter, Qt::KeypadModifier);
       },
       true, "7"},
      {"Esc", [](SampleForm& f) { QTest::keyClick(f.field, Qt::Key_Escape); }, false, nullptr},
      {"Cancel button", [](SampleForm& f) { f.cancelBtn()->click(); }, false, nullptr},
      {"close box", [](SampleForm& f) { f.close(); }, false, nullptr},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    SampleForm form;
    EXPECT_EQ(runWith(form, Case.Act), Case.result);
    // The field has finished its edit by the time the dialog accepts.
    if (Case.value) {
      EXPECT_EQ(form.valueAtAccept, QString::fromLatin1(Case.value));
    }
  }
}

// Each case presses one chord in the field and then cancels; only the Alt-only chords may reach
// the hooks, and a plain L is just typed into the field.
TEST(ToolForm, AltShortcutsActOnlyWithAltAlone) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clears;
    int updates;
  } cases[] = {
      {"Alt+L clears", Qt::Key_L, Qt::AltModifier, 1, 0},
      {"Alt+U updates", Qt::Key_U, Qt::AltModifier, 0, 1},
      {"Ctrl+Alt+L does nothing", Qt::Key_L, Qt::ControlModifier | Qt::AltModifier, 0, 0},
      {"Shift+Alt+U does nothing", Qt::Key_U, Qt::ShiftModifier | Qt::AltModifier, 0, 0},
      {"plain L is typed", Qt::Key_L, Qt::NoModifier, 0, 0},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    SampleForm form;
    runWith(form, [&](SampleForm& f) {
      QTest::keyClick(f.field, Case.key, Case.modifiers);
      // Cancel ends the modal loop so execute returns and the counters can be read.
      f.cancelBtn()->click();
    });
    EXPECT_EQ(form.clears, Case.clears);
    EXPECT_EQ(form.updates, Case.updates);
  }
}

// Runs once with the preference set and once cleared; each pass reads the flag while shown, flips
// the preference and calls applyStayOnTop to show the change takes effect while the dialog stays
// visible.
TEST(ToolForm, FirstActivationAppliesStayOnTopAndTheFont) {
  for (const bool onTop : {true, false}) {
    SCOPED_TRACE(onTop ? "StayOnTop set" : "StayOnTop cleared");
    PreferencesGuard guard;
    Preferences.stayOnTop = onTop;
    Preferences.displayFontName = QStringLiteral("DejaVu Sans");
    Preferences.displayFontSize = 13;
    SampleForm form;
    EXPECT_TRUE(form.firstActivation());
    // The seen values start opposite to what is expected, so a callback that never ran fails the
    // checks.
    bool seenOnTop = !onTop;
    bool seenAfterChange = onTop;
    bool stillShown = false;
    runWith(form, [&](SampleForm& f) {
      seenOnTop = f.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      // A later change of the preference is taken in place, without closing the dialog.
      Preferences.stayOnTop = !onTop;
      f.applyStayOnTop();
      seenAfterChange = f.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      stillShown = f.isVisible();
      f.cancelBtn()->click();
    });
    EXPECT_EQ(seenOnTop, onTop);
    EXPECT_EQ(seenAfterChange, !onTop);
    EXPECT_TRUE(stillShown);
    // firstActivation turns false once the form has been shown and activated.
    EXPECT_FALSE(form.firstActivation());
    // The field takes the display font name and size from Preferences.
    EXPECT_EQ(form.field->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(form.field->font().pointSize(), 13);
  }
}

// Catches the URLs the desktop would open.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Registers this object with QDesktopServices for the file scheme for its lifetime; the
  // destructor unregisters it so later tests get the default handling.
  UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};

// Writes a throwaway 100999.html into a help folder beside the executable, presses F1 and then
// clicks Help, and expects both to load that file into the help browser.
TEST(ToolForm, F1AndHelpShowTheTopicsPageInTheHelpWindow) {
  const QString folder = QApplication::applicationDirPath() + QStringLiteral("/help");
  // madeFolder is true only when this test created the folder, so cleanup removes the folder only
  // then and leaves an existing one alone.
  const bool madeFolder = !QDir(folder).exists() && QDir().mkpath(folder);
  const QString page = folder + QStringLiteral("/100999.html");
  {
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>Sample topic</body></html>");
  }
  UrlCatcher catcher;
  SampleForm form;
  QStringList shown;
  runWith(form, [&](SampleForm& f) {
    QTest::keyClick(f.field, Qt::Key_F1);
    shown << HelpWindow::instance().browser().source().toLocalFile();
    // Clearing the browser between the two actions makes the second reading depend on the Help
    // button alone, not on what F1 left.
    HelpWindow::instance().browser().clear();
    f.helpBtn()->click();
    shown << HelpWindow::instance().browser().source().toLocalFile();
    f.cancelBtn()->click();
  });
  HelpWindow::instance().close();
  QFile::remove(page);
  if (madeFolder) QDir().rmdir(folder);
  // Both expected paths go through cleanPath so that a doubled separator in the application path
  // does not break the comparison.
  EXPECT_EQ(shown, QStringList({QDir::cleanPath(page), QDir::cleanPath(page)}));
  EXPECT_TRUE(catcher.opened.isEmpty()) << "no browser is needed for the program's own pages";
}

}  // namespace

#include "tool_form_test.moc"
