#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/dialogs/about_dlg.h"
#include "app/dialogs/msg_dlg.h"
#include "dialogs_test_support.h"

namespace {

struct SeenBox {
  QString Title;
  QString Picture;
  QString Header;
  QString Body;
  QSize Size;
  int HeaderPoints = 0;
  int BodyPoints = 0;
};

// Opens a box through its entry routine, notes what it shows and closes it with Close.
SeenBox Look(const std::function<void()>& Open, const std::function<void(QDialog&)>& Close) {
  SeenBox Seen;
  OnNextModal([&](QDialog& Box) {
    Seen.Title = Box.windowTitle();
    Seen.Picture = Box.findChild<QLabel*>(QStringLiteral("PictureImage"))->property("picture").toString();
    auto* Header = Box.findChild<QLabel*>(QStringLiteral("HeaderLabel"));
    auto* Body = Box.findChild<QLabel*>(QStringLiteral("MsgLabel"));
    Seen.Header = Header->text();
    Seen.Body = Body->text();
    Seen.Size = Box.size();
    Seen.HeaderPoints = Header->font().pointSize();
    Seen.BodyPoints = Body->font().pointSize();
    Close(Box);
  });
  Open();
  return Seen;
}

void Click(QDialog& Box, const char* Button) {
  Box.findChild<QPushButton*>(QString::fromLatin1(Button))->click();
}

struct BoxCase {
  const char* Name;
  std::function<void()> Open;
  const char* CloseWith;
  const char* Title;
  const char* Picture;
  const char* Header;
  QSize Size;
};

TEST(MessageBoxes, CaptionPictureHeaderAndSizeFollowTheKindOfBox) {
  PreferencesGuard Guard;
  Preferences.DisplayFontSize = 9;
  const BoxCase Cases[] = {
      {"information",
       [] { InfoMsg(QStringLiteral("No Error currently")); },
       "OkBtn",
       "Abacon Pro- Information",
       "Info32",
       "Information",
       {453, 185}},
      {"information with header",
       [] { InfoMsgWithHeader(QStringLiteral("Memory"), QStringLiteral("x")); },
       "OkBtn",
       "Abacon Pro- Information",
       "Info32",
       "Memory",
       {453, 185}},
      {"warning",
       [] { WarningMsgWithHeader(QStringLiteral("Information"), QStringLiteral("Saved")); },
       "OkBtn",
       "Abacon Pro- Warning",
       "Warning32",
       "Information",
       {453, 185}},
      {"confirmation",
       [] { ConfirmMsg(QStringLiteral("Sure?")); },
       "NoBtn",
       "Abacon Pro- Confirmation",
       "Question32",
       "Please Confirm",
       {560, 201}},
      {"confirmation with header",
       [] { ConfirmMsgWithHeader(QStringLiteral("Paper"), QStringLiteral("Sure?")); },
       "NoBtn",
       "Abacon Pro- Confirmation",
       "Question32",
       "Paper",
       {560, 201}},
  };
  for (const BoxCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const SeenBox Seen = Look(Case.Open, [&](QDialog& Box) { Click(Box, Case.CloseWith); });
    EXPECT_EQ(Seen.Title, QString::fromUtf8(Case.Title));
    EXPECT_EQ(Seen.Picture, QString::fromLatin1(Case.Picture));
    EXPECT_EQ(Seen.Header, QString::fromLatin1(Case.Header));
    EXPECT_EQ(Seen.Size, Case.Size);
    EXPECT_EQ(Seen.HeaderPoints, 13);
    EXPECT_EQ(Seen.BodyPoints, 11);
  }
}

TEST(MessageBoxes, BodyIsTheTextInACentredParagraphWithItsTagsKept) {
  TMsgForm Box(mkInformation, QStringLiteral("Information"), QStringLiteral("Last Error: <b>Overflow</b>"));
  auto* Body = Box.findChild<QLabel*>(QStringLiteral("MsgLabel"));
  EXPECT_EQ(Body->text(), QStringLiteral("<P align=\"center\">Last Error: <b>Overflow</b></P>"));
  EXPECT_EQ(Body->textFormat(), Qt::RichText);
}

TEST(MessageBoxes, ALongMessageMakesTheBoxTallerNotClipped) {
  TMsgForm Box(mkWarning, QStringLiteral("Information"), QStringLiteral("word ").repeated(200));
  EXPECT_EQ(Box.width(), 453);
  EXPECT_GT(Box.height(), 185);
}

TEST(MessageBoxes, ConfirmationIsTrueOnlyForYes) {
  const struct {
    const char* Name;
    std::function<void(QDialog&)> Close;
    bool Expected;
  } Cases[] = {
      {"Yes button", [](QDialog& Box) { Click(Box, "YesBtn"); }, true},
      {"Enter", [](QDialog& Box) { QTest::keyClick(&Box, Qt::Key_Return); }, true},
      {"No button", [](QDialog& Box) { Click(Box, "NoBtn"); }, false},
      {"Esc", [](QDialog& Box) { QTest::keyClick(&Box, Qt::Key_Escape); }, false},
      {"close box", [](QDialog& Box) { Box.close(); }, false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    OnNextModal(Case.Close);
    EXPECT_EQ(ConfirmMsg(QStringLiteral("Do you wish to CLEAR the History List?")), Case.Expected);
  }
}

TEST(AboutBox, ShowsTheProgramAndItsFoldersUnderTheTitle) {
  PreferencesGuard Guard;
  Preferences.AppDir = QStringLiteral("/opt/abacon/");
  Preferences.DataDir = QStringLiteral("/home/jo/.config/AbaconPro/");
  QString Title, Version, DataLine;
  OnNextModal([&](QDialog& Box) {
    Title = Box.windowTitle();
    Version = Box.findChild<QLabel*>(QStringLiteral("VersionLabel"))->text();
    DataLine = Box.findChild<QLabel*>(QStringLiteral("DataDirLabel"))->text();
    Click(Box, "OkBtn");
  });
  ShowAboutDialog();
  EXPECT_EQ(Title, QStringLiteral("Abacon Pro"));
  EXPECT_EQ(Version, QStringLiteral("Abacon Pro v9.2.1"));
  EXPECT_EQ(DataLine, QStringLiteral("Application Data Folder: /home/jo/.config/AbaconPro/"));
}

TEST(AboutBox, GrowsToFitALongDataFolder) {
  PreferencesGuard Guard;
  Preferences.DataDir = QStringLiteral("/home/jo/.config/AbaconPro/");
  TAboutForm Short;
  Preferences.DataDir =
      QStringLiteral("/home/jo/") + QStringLiteral("a-rather-long-folder-name/").repeated(8);
  TAboutForm Long;
  auto* Line = Long.findChild<QLabel*>(QStringLiteral("DataDirLabel"));
  EXPECT_GT(Long.width(), Short.width());
  EXPECT_LE(Line->mapTo(&Long, QPoint(Line->width(), 0)).x(), Long.width());
  auto* Ok = Long.findChild<QPushButton*>(QStringLiteral("OkBtn"));
  EXPECT_LE(Ok->mapTo(&Long, QPoint(Ok->width(), Ok->height())).y(), Long.height());
}

}  // namespace
