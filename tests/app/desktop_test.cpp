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
  testsupport::ScratchConfigHome Home;
  TGeneralDM DM;
  TMainForm Form(DM);
  Form.FormActivate();
  TToolForm Tool(&Form, 0, true);
  for (const QWidget* Window : {static_cast<const QWidget*>(&Form), static_cast<const QWidget*>(&Tool)}) {
    for (const QAbstractButton* Button : Window->findChildren<QAbstractButton*>()) {
      if (Button->icon().isNull()) continue;
      EXPECT_TRUE(Button->icon().name().isEmpty())
          << Button->objectName().toStdString() << " takes \"" << Button->icon().name().toStdString()
          << "\" from the icon theme";
    }
  }
  for (const char* Name : {"ClearPaperBtn", "CopySelBtn", "CopyAllBtn", "TransferBtn", "SaveBtn"}) {
    const auto* Button = Form.Paper().findChild<QAbstractButton*>(QString::fromLatin1(Name));
    ASSERT_NE(Button, nullptr) << Name;
    EXPECT_FALSE(Button->icon().pixmap(20, 20).toImage().isNull()) << Name;
  }
}

// The hint balloon's title is drawn from characters that every common font has: a circled
// letter shows as an empty box in DejaVu Sans, the usual fallback face.
TEST(DesktopLookTest, HintTitleNeedsNoRareGlyph) {
  THintCtrl Hints;
  QTextDocument Balloon;
  Balloon.setHtml(Hints.BalloonText(QStringLiteral("<b>Square Root</b><br>Shortcut: [R]")));
  const QString Shown = Balloon.toPlainText();
  EXPECT_TRUE(Shown.contains(QStringLiteral("Tool Tip"))) << Shown.toStdString();

  const QString DejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (!QFile::exists(DejaVu)) GTEST_SKIP() << "DejaVu Sans is not installed";
  const QRawFont Font(DejaVu, 13);
  ASSERT_TRUE(Font.isValid());
  for (QChar C : Shown)
    if (!C.isSpace()) {
      EXPECT_TRUE(Font.supportsCharacter(C)) << "U+" << std::hex << static_cast<unsigned>(C.unicode());
    }
}

struct TFit {
  QRect Frame, Room;
  int Paper = 0, PaperWanted = 0, Keypad = 0;
};

// Starts the window in a process of its own on an offscreen screen of the given size, scaled
// by Scale, and reads back where it stands.
std::optional<TFit> FitOnScreen(int Width, int Height, const char* Scale) {
  QTemporaryDir Dir;
  const QString Config = Dir.filePath(QStringLiteral("screen.json"));
  testsupport::WriteFile(Config, QStringLiteral("{\"screens\": [{\"name\": \"scaled\", \"x\": 0, \"y\": 0, "
                                                "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                                                "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                                     .arg(Width)
                                     .arg(Height)
                                     .toUtf8());
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + Config);
  Env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(Scale));
  Env.insert(QStringLiteral("XDG_CONFIG_HOME"), Dir.filePath(QStringLiteral("config")));
  Env.insert(QStringLiteral("XDG_DATA_HOME"), Dir.filePath(QStringLiteral("data")));
  QProcess Helper;
  Helper.setProcessEnvironment(Env);
  Helper.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(FitHelperArgument)});
  if (!Helper.waitForFinished(30000) || Helper.exitCode() != 0) return std::nullopt;
  TFit Fit;
  int F[4], R[4];
  if (std::sscanf(Helper.readAllStandardOutput().constData(), "%d %d %d %d %d %d %d %d %d %d %d", &F[0],
                  &F[1], &F[2], &F[3], &R[0], &R[1], &R[2], &R[3], &Fit.Paper, &Fit.PaperWanted,
                  &Fit.Keypad) != 11)
    return std::nullopt;
  Fit.Frame = QRect(F[0], F[1], F[2], F[3]);
  Fit.Room = QRect(R[0], R[1], R[2], R[3]);
  return Fit;
}

// At 200 % the screen has half the room: the paper trail gives up lines first (on the first
// run a screen too short for it starts without it), the keypad keeps its size, and the whole
// window, its frame counted, stays on the free part of the screen.
TEST(WindowFitTest, ThePaperTrailShrinksFirstAtTwiceTheScale) {
  enum class TPaper { Hidden, Shrunk, Whole };
  struct TCase {
    const char* Name;
    int Width, Height;
    const char* Scale;
    TPaper Paper;
  };
  // The keypad's own size, measured where there is room for everything.
  const std::optional<TFit> Roomy = FitOnScreen(3840, 2160, "1");
  ASSERT_TRUE(Roomy.has_value()) << "the window did not start";
  const TCase Cases[] = {
      {"1920x1080 at 200 %", 1920, 1080, "2", TPaper::Shrunk},
      {"2560x1440 at 200 %", 2560, 1440, "2", TPaper::Whole},
      {"1366x768 at 200 %", 1366, 768, "2", TPaper::Hidden},
      {"1280x720 at 150 %", 1280, 720, "1.5", TPaper::Hidden},
      {"3840x2160 at 200 %", 3840, 2160, "2", TPaper::Whole},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const std::optional<TFit> Fit = FitOnScreen(Case.Width, Case.Height, Case.Scale);
    ASSERT_TRUE(Fit.has_value()) << "the window did not start";
    EXPECT_TRUE(Fit->Room.contains(Fit->Frame))
        << "window " << Fit->Frame.top() << ".." << Fit->Frame.bottom() << " on a screen " << Fit->Room.top()
        << ".." << Fit->Room.bottom();
    EXPECT_EQ(Fit->Keypad, Roomy->Keypad) << "the keypad keeps its size";
    switch (Case.Paper) {
      case TPaper::Hidden: EXPECT_EQ(Fit->Paper, 0); break;
      case TPaper::Shrunk:
        EXPECT_LT(Fit->Paper, Fit->PaperWanted);
        EXPECT_GT(Fit->Paper, 0);
        break;
      case TPaper::Whole: EXPECT_EQ(Fit->Paper, Fit->PaperWanted); break;
    }
  }
}

}  // namespace

int TestHelperMain(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], FitHelperArgument) != 0) return -1;
  int Count = 1;
  QApplication App(Count, argv);
  TGeneralDM DM;
  TMainForm Form(DM);
  Form.show();
  QCoreApplication::processEvents();
  const QRect Frame = Form.frameGeometry();
  const QRect Room = Form.screen()->availableGeometry();
  std::printf("%d %d %d %d %d %d %d %d %d %d %d\n", Frame.x(), Frame.y(), Frame.width(), Frame.height(),
              Room.x(), Room.y(), Room.width(), Room.height(), Form.Paper().height(),
              Form.Paper().wantedHeight(), Form.Keypad().height());
  return 0;
}
