#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLineEdit;
class QTextBrowser;
class QToolButton;

// The program's own help window (objectName "HelpWindow"): the shipped help pages, the read-me
// and what's new, shown in a text browser ("HelpBrowser") with Back, Forward, Index and a find
// field ("HelpBackBtn", "HelpForwardBtn", "HelpIndexBtn", "HelpFindEdit"; Enter finds the next
// place, Shift+Enter the one before). Links between the pages stay in the window; a link to an
// outside page goes to the user's browser through OpenExternal. Nothing here needs a browser to
// show the program's own pages.
//
// One window serves the whole program: showing a page raises it with that page.
class THelpWindow : public QWidget {
 public:
  // The window of the program, made on first use.
  static THelpWindow& Instance();

  // Shows a help topic's page (the index when the topic has none), or a document beside the
  // program ("Readme.txt", "whatsnew.txt", read as plain text). False, with a message in the
  // window, when the document is missing.
  bool ShowTopic(int Topic);
  bool ShowDocument(const QString& RelativePath);
  // Shows a file of the help (an HTML page or a plain text file).
  bool ShowFile(const QString& Path);

  // Finds Text in the shown page from the cursor on (or back); false when it is not there.
  bool Find(const QString& Text, bool Backward = false);

  QTextBrowser& Browser() const { return *FBrowser; }
  QLineEdit& FindEdit() const { return *FFindEdit; }

  // Opens an outside link; the desktop's handler by default.
  std::function<bool(const QUrl&)> OpenExternal;
  // The folder the documents are looked up from (DocumentFolders); empty: the program's own.
  QString DocumentsDir;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  explicit THelpWindow(QWidget* Parent = nullptr);
  void FollowLink(const QUrl& Link);
  void Present();

  QTextBrowser* FBrowser;
  QLineEdit* FFindEdit;
  QToolButton* FBackBtn;
  QToolButton* FForwardBtn;
};

// Short ways to the window.
bool ShowHelpWindowTopic(int Topic);
bool ShowHelpWindowDocument(const QString& RelativePath);
