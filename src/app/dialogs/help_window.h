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
// outside page goes to the user's browser through openExternal. Nothing here needs a browser to
// show the program's own pages.
//
// One window serves the whole program: showing a page raises it with that page.
class HelpWindow : public QWidget {
 public:
  // The window of the program, made on first use.
  static HelpWindow& instance();

  // Shows a help topic's page (the index when the topic has none), or a document beside the
  // program ("Readme.txt", "whatsnew.txt", read as plain text). False, with a message in the
  // window, when the document is missing.
  bool showTopic(int topic);
  bool showDocument(const QString& relativePath);
  // Shows a file of the help (an HTML page or a plain text file).
  bool showFile(const QString& path);

  // Finds Text in the shown page from the cursor on (or back); false when it is not there.
  bool find(const QString& text, bool backward = false);

  QTextBrowser& browser() const { return *m_browser; }
  QLineEdit& findEdit() const { return *m_findEdit; }

  // Opens an outside link; the desktop's handler by default.
  std::function<bool(const QUrl&)> openExternal;
  // The folder the documents are looked up from (documentFolders); empty: the program's own.
  QString documentsDir;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit HelpWindow(QWidget* parent = nullptr);
  void followLink(const QUrl& link);
  void present();

  QTextBrowser* m_browser;
  QLineEdit* m_findEdit;
  QToolButton* m_backBtn;
  QToolButton* m_forwardBtn;
};

// Short ways to the window.
bool showHelpWindowTopic(int topic);
bool showHelpWindowDocument(const QString& relativePath);

// Opens the topic's help page (looked up among the program's documents) in the help window;
// without any page a warning box over Parent says so. False when nothing was opened.
bool showHelpTopic(int topic, QWidget* parent = nullptr);
