// The calculator as a citizen of the desktop: its own pictures whatever the icon theme, texts
// in glyphs that the common fonts have, and a window that fits a screen scaled by two.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRawFont>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <cstring>

#include "app/data/general_dm.h"
#include "app/dialogs/tool_form.h"
#include "app/hint_ctrl.h"
#include "app/keypad.h"
#include "app/main_form.h"
#include "app/paper/paper_panel.h"
#include "gui_test_support.h"
#include "test_support.h"

namespace {

constexpr char FitHelperArgument[] = "--fit-helper";

// Every button of the window and of a tool dialog shows a picture of the program's own: none
// comes from the icon theme, which could put another meaning on a paper-trail button.
TEST(DesktopLookTest, ButtonsShowTheProgramsOwnPictures) {
  testsupport::ScratchConfigHome home;
  GeneralDM dm;
  MainForm form(dm);
  form.formActivate();
  ToolForm tool(&form, 0, true);
  for (const QWidget* window : {static_cast<const QWidget*>(&form), static_cast<const QWidget*>(&tool)}) {
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      if (button->icon().isNull()) continue;
      EXPECT_TRUE(button->icon().name().isEmpty())
          << button->objectName().toStdString() << " takes \"" << button->icon().name().toStdString()
          << "\" from the icon theme";
    }
  }
  for (const char* name : {"ClearPaperBtn", "CopySelBtn", "CopyAllBtn", "TransferBtn", "SaveBtn"}) {
    const auto* button = form.paper().findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_FALSE(button->icon().pixmap(20, 20).toImage().isNull()) << name;
  }
}

// The hint balloon's title is drawn from characters that every common font has: a circled
// letter shows as an empty box in dejaVu Sans, the usual fallback face.
TEST(DesktopLookTest, HintTitleNeedsNoRareGlyph) {
  HintCtrl hints;
  QTextDocument balloon;
  balloon.setHtml(hints.balloonText(QStringLiteral("<b>Square Root</b><br>Shortcut: [R]")));
  const QString shown = balloon.toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("Tool Tip"))) << shown.toStdString();

  const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (!QFile::exists(dejaVu)) GTEST_SKIP() << "DejaVu Sans is not installed";
  const QRawFont font(dejaVu, 13);
  ASSERT_TRUE(font.isValid());
  for (QChar c : shown)
    if (!c.isSpace()) {
      EXPECT_TRUE(font.supportsCharacter(c)) << "U+" << std::hex << static_cast<unsigned>(c.unicode());
    }
}

struct Fit {
  QRect frame, room;
  int paper = 0, paperWanted = 0, keypad = 0;
};

// Starts the window in a process of its own on an offscreen screen of the given size, scaled
// by Scale, and reads back where it stands.
std::optional<Fit> fitOnScreen(int width, int height, const char* scale) {
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("screen.json"));
  testsupport::writeFile(config, QStringLiteral("{\"screens\": [{\"name\": \"scaled\", \"x\": 0, \"y\": 0, "
                                                "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                                                "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                                     .arg(width)
                                     .arg(height)
                                     .toUtf8());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
  QProcess helper;
  helper.setProcessEnvironment(env);
  helper.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(FitHelperArgument)});
  if (!helper.waitForFinished(30000) || helper.exitCode() != 0) return std::nullopt;
  Fit fit;
  int f[4], r[4];
  if (std::sscanf(helper.readAllStandardOutput().constData(), "%d %d %d %d %d %d %d %d %d %d %d", &f[0],
                  &f[1], &f[2], &f[3], &r[0], &r[1], &r[2], &r[3], &fit.paper, &fit.paperWanted,
                  &fit.keypad) != 11)
    return std::nullopt;
  fit.frame = QRect(f[0], f[1], f[2], f[3]);
  fit.room = QRect(r[0], r[1], r[2], r[3]);
  return fit;
}

// At 200 % the screen has half the room: the paper trail gives up lines first (on the first
// run a screen too short for it starts without it), the keypad keeps its size, and the whole
// window, its frame counted, stays on the free part of the screen.
TEST(WindowFitTest, ThePaperTrailShrinksFirstAtTwiceTheScale) {
  enum class Paper { Hidden, Shrunk, Whole };
  struct Case {
    const char* name;
    int width, height;
    const char* scale;
    Paper paper;
  };
  // The keypad's own size, measured where there is room for everything.
  const std::optional<Fit> roomy = fitOnScreen(3840, 2160, "1");
  ASSERT_TRUE(roomy.has_value()) << "the window did not start";
  const Case cases[] = {
      {"1920x1080 at 200 %", 1920, 1080, "2", Paper::Shrunk},
      {"2560x1440 at 200 %", 2560, 1440, "2", Paper::Whole},
      {"1366x768 at 200 %", 1366, 768, "2", Paper::Hidden},
      {"1280x720 at 150 %", 1280, 720, "1.5", Paper::Hidden},
      {"3840x2160 at 200 %", 3840, 2160, "2", Paper::Whole},
  };
  for (const Case& Case : cases) {
    SCOPED_TRACE(Case.name);
    const std::optional<Fit> fit = fitOnScreen(Case.width, Case.height, Case.scale);
    ASSERT_TRUE(fit.has_value()) << "the window did not start";
    EXPECT_TRUE(fit->room.contains(fit->frame))
        << "window " << fit->frame.top() << ".." << fit->frame.bottom() << " on a screen " << fit->room.top()
        << ".." << fit->room.bottom();
    EXPECT_EQ(fit->keypad, roomy->keypad) << "the keypad keeps its size";
    switch (Case.paper) {
      case Paper::Hidden: EXPECT_EQ(fit->paper, 0); break;
      case Paper::Shrunk:
        EXPECT_LT(fit->paper, fit->paperWanted);
        EXPECT_GT(fit->paper, 0);
        break;
      case Paper::Whole: EXPECT_EQ(fit->paper, fit->paperWanted); break;
    }
  }
}

}  // namespace

int testHelperMain(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], FitHelperArgument) != 0) return -1;
  int count = 1;
  QApplication app(count, argv);
  GeneralDM dm;
  MainForm form(dm);
  form.show();
  QCoreApplication::processEvents();
  const QRect frame = form.frameGeometry();
  const QRect room = form.screen()->availableGeometry();
  std::printf("%d %d %d %d %d %d %d %d %d %d %d\n", frame.x(), frame.y(), frame.width(), frame.height(),
              room.x(), room.y(), room.width(), room.height(), form.paper().height(),
              form.paper().wantedHeight(), form.keypad().height());
  return 0;
}
