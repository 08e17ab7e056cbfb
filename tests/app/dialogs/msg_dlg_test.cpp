/*
 * Checks the message boxes and the about box as they appear on screen. A test that opens a modal
 * box first registers a handler with onNextModal, then calls the entry routine. The handler reads
 * the box's caption, labels and size and then closes the box, which lets the blocking entry
 * routine return. look and click wrap this pattern for the table-driven test, and SeenBox keeps
 * what the handler read so it can be checked afterwards. The other tests build MsgForm or
 * AboutForm directly and inspect them without showing them modally.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/dialogs/about_dlg.h"
#include "app/dialogs/msg_dlg.h"
#include "dialogs_test_support.h"

namespace {

// Filled in by the handler while the box is up, because the assertions run only after the entry
// routine has returned; the point sizes start at 0 so a font that was never read fails the checks.
struct SeenBox {
  QString title;
  QString picture;
  QString header;
  QString body;
  QSize size;
  int headerPoints = 0;
  int bodyPoints = 0;
};

// Opens a box through its entry routine, notes what it shows and closes it with Close.
SeenBox look(const std::function<void()>& open, const std::function<void(QDialog&)>& close) {
  SeenBox seen;
  // The handler has to be registered before open() runs, since open() sits in the box's modal loop
  // until close ends it; everything is captured by reference into seen.
  onNextModal([&](QDialog& box) {
    seen.title = box.windowTitle();
    // The picture label's "picture" property names the icon shown, for example "Info32" for an
    // information box.
    seen.picture = box.findChild<QLabel*>(QStringLiteral("PictureImage"))->property("picture").toString();
    auto* header = box.findChild<QLabel*>(QStringLiteral("HeaderLabel"));
    auto* body = box.findChild<QLabel*>(QStringLiteral("MsgLabel"));
    seen.header = header->text();
    seen.body = body->text();
    seen.size = box.size();
    seen.headerPoints = header->font().pointSize();
    seen.bodyPoints = body->font().pointSize();
    // close is what ends the modal box, so it must dismiss it one way or another for open() to
    // return.
    close(box);
  });
  open();
  return seen;
}

// Requires a QPushButton with exactly this object name inside the box.
void click(QDialog& box, const char* button) {
  box.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

// One row of the table: how to open a box, which button name closes it, and the caption, picture,
// header and size that kind of box must show.
struct BoxCase {
  const char* name;
  std::function<void()> open;
  const char* closeWith;
  const char* title;
  const char* picture;
  const char* header;
  QSize size;
};

TEST(MessageBoxes, CaptionPictureHeaderAndSizeFollowTheKindOfBox) {
  PreferencesGuard guard;
  // The display font size is pinned to 9; with it, every box is expected to draw its header at 13
  // points and its body at 11.
  Preferences.displayFontSize = 9;
  // Confirmation boxes are closed with NoBtn and are larger (560x201) than the information and
  // warning boxes (453x185); without an explicit header they read "Information" or "Please
  // Confirm". The warning row passes "Information" as its header, which shows that the header text
  // is separate from the kind of box.
  const BoxCase cases[] = {
      {"information",
       [] { infoMsg(QStringLiteral("No Error currently")); },
       "OkBtn",
       "Abacon Pro- Information",
       "Info32",
       "Information",
       {453, 185}},
      {"information with header",
       [] { infoMsgWithHeader(QStringLiteral("Memory"), QStringLiteral("x")); },
       "OkBtn",
       "Abacon Pro- Information",
       "Info32",
       "Memory",
       {453, 185}},
      {"warning",
       [] { warningMsgWithHeader(QStringLiteral("Information"), QStringLiteral("Saved")); },
       "OkBtn",
       "Abacon Pro- Warning",
       "Warning32",
       "Information",
       {453, 185}},
      {"confirmation",
       [] { confirmMsg(QStringLiteral("Sure?")); },
       "NoBtn",
       "Abacon Pro- Confirmation",
       "Question32",
       "Please Confirm",
       {560, 201}},
      {"confirmation with header",
       [] { confirmMsgWithHeader(QStringLiteral("Paper"), QStringLiteral("Sure?")); },
       "NoBtn",
       "Abacon Pro- Confirmation",
       "Question32",
       "Paper",
       {560, 201}},
  };
  for (const BoxCase& Case : cases) {
    // Tags any failure inside this iteration with the row's name.
    SCOPED_TRACE(Case.name);
    const SeenBox seen = look(Case.open, [&](QDialog& box) { click(box, Case.closeWith); });
    EXPECT_EQ(seen.title, QString::fromUtf8(Case.title));
    EXPECT_EQ(seen.picture, QString::fromLatin1(Case.picture));
    EXPECT_EQ(seen.header, QString::fromLatin1(Case.header));
    EXPECT_EQ(seen.size, Case.size);
    EXPECT_EQ(seen.headerPoints, 13);
    EXPECT_EQ(seen.bodyPoints, 11);
  }
}

TEST(MessageBoxes, BodyIsTheTextInACentredParagraphWithItsTagsKept) {
  // Built directly rather than through an entry routine, so the body label can be read without a
  // modal loop.
  MsgForm box(mkInformation, QStringLiteral("Information"), QStringLiteral("Last Error: <b>Overflow</b>"));
  auto* body = box.findChild<QLabel*>(QStringLiteral("MsgLabel"));
  EXPECT_EQ(body->text(), QStringLiteral("<P align=\"center\">Last Error: <b>Overflow</b></P>"));
  EXPECT_EQ(body->textFormat(), Qt::RichText);
}

TEST(MessageBoxes, ALongMessageMakesTheBoxTallerNotClipped) {
  // 200 repetitions of "word " make a 1000-character body: the width stays at the standard 453
  // while the height has to grow past 185.
  MsgForm box(mkWarning, QStringLiteral("Information"), QStringLiteral("word ").repeated(200));
  EXPECT_EQ(box.width(), 453);
  EXPECT_GT(box.height(), 185);
}

TEST(MessageBoxes, ConfirmationIsTrueOnlyForYes) {
  // Only the Yes button and Enter count as yes; No, Esc and closing the window all give false.
  const struct {
    const char* name;
    std::function<void(QDialog&)> close;
    bool expected;
  } cases[] = {
      {"Yes button", [](QDialog& box) { click(box, "YesBtn"); }, true},
      {"Enter", [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Return); }, true},
      {"No button", [](QDialog& box) { click(box, "NoBtn"); }, false},
      {"Esc", [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
      {"close box", [](QDialog& box) { box.close(); }, false},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    // Each confirmMsg call opens its own modal box, so a fresh handler is registered for every
    // row.
    onNextModal(Case.close);
    EXPECT_EQ(confirmMsg(QStringLiteral("Do you wish to CLEAR the History List?")), Case.expected);
  }
}

TEST(AboutBox, ShowsTheProgramAndItsFoldersUnderTheTitle) {
  PreferencesGuard guard;
  // Only the data folder and the version appear in the labels checked below; appDir is set so the
  // dialog has both folders to work with.
  Preferences.appDir = QStringLiteral("/opt/abacon/");
  Preferences.dataDir = QStringLiteral("/home/jo/.config/AbaconPro/");
  QString title, version, dataLine;
  onNextModal([&](QDialog& box) {
    title = box.windowTitle();
    version = box.findChild<QLabel*>(QStringLiteral("VersionLabel"))->text();
    dataLine = box.findChild<QLabel*>(QStringLiteral("DataDirLabel"))->text();
    click(box, "OkBtn");
  });
  showAboutDialog();
  EXPECT_EQ(title, QStringLiteral("Abacon Pro"));
  EXPECT_EQ(version, QStringLiteral("Abacon Pro v9.2.1"));
  EXPECT_EQ(dataLine, QStringLiteral("Application Data Folder: /home/jo/.config/AbaconPro/"));
}

TEST(AboutBox, GrowsToFitALongDataFolder) {
  PreferencesGuard guard;
  Preferences.dataDir = QStringLiteral("/home/jo/.config/AbaconPro/");
  // Built with a short data folder first as the baseline width; the folder is then made about 200
  // characters longer before the second form is built.
  AboutForm shortValue;
  Preferences.dataDir =
      QStringLiteral("/home/jo/") + QStringLiteral("a-rather-long-folder-name/").repeated(8);
  AboutForm longValue;
  auto* Line = longValue.findChild<QLabel*>(QStringLiteral("DataDirLabel"));
  EXPECT_GT(longValue.width(), shortValue.width());
  // Maps the label's right edge into the form's coordinates, so the check holds only if the form
  // widened enough to contain the whole line.
  EXPECT_LE(Line->mapTo(&longValue, QPoint(Line->width(), 0)).x(), longValue.width());
  auto* ok = longValue.findChild<QPushButton*>(QStringLiteral("OkBtn"));
  // The OK button's bottom edge must also stay inside the form, so growing for the long line must
  // not push the button out of view.
  EXPECT_LE(ok->mapTo(&longValue, QPoint(ok->width(), ok->height())).y(), longValue.height());
}

}  // namespace
