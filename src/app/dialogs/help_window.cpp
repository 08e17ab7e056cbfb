/*
 * Shows the program's help pages and plain-text documents in one long-lived window. HelpBrowser
 * turns a local .txt file into an escaped <pre> page titled with the file name, and it leaves
 * every other resource to QTextBrowser. Clicked links go to followLink, which keeps local pages in
 * the window and hands other schemes to openExternal. showTopic and showDocument resolve a path
 * and pass it to showFile, which either loads the file or shows a Not found page, and then
 * presents the window.
 */
#include "help_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/shell/documents.h"
#include "foundation/safe_file.h"
#include "msg_dlg.h"

namespace {

// The size limit passed to readFileSafely: 4 << 20 is 4,194,304 bytes.
constexpr qint64 MaxDocumentBytes = qint64(4) << 20;

bool isPlainText(const QString& path) { return path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive); }

// The read-me and what's new are plain text: they are shown as written, in a fixed font, rather
// than read as HTML.
class HelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int type, const QUrl& name) override {
    // Only HTML requests for local .txt files are converted here. showFile asks setSource for an
    // HtmlResource, so such a file arrives through this branch. Images and HTML pages are left to
    // QTextBrowser.
    if (type != QTextDocument::HtmlResource || !name.isLocalFile() || !isPlainText(name.toLocalFile()))
      return QTextBrowser::loadResource(type, name);
    const FileContents file = readFileSafely(name.toLocalFile(), MaxDocumentBytes);
    // When the read does not succeed, an empty variant is returned, so the browser gets no content
    // for that page.
    if (file.outcome != ReadOutcome::Read) return {};
    return QStringLiteral("<html><head><title>%1</title></head><body><pre>%2</pre></body></html>")
        .arg(QFileInfo(name.toLocalFile()).fileName().toHtmlEscaped(),
             decodeText(file.data).text.toHtmlEscaped());
  }
};

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setToolTip(tip);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

}  // namespace

HelpWindow& HelpWindow::instance() {
  // Owned by nobody: it lives until the program ends, and goes with the application's windows.
  static QPointer<HelpWindow> window;
  // The QPointer clears itself if the window is deleted, so the next call builds a fresh one.
  if (!window) {
    window = new HelpWindow;
    // With quit-on-close off, an open help window does not keep the application running once its
    // other windows have closed.
    window->setAttribute(Qt::WA_QuitOnClose, false);
  }
  return *window;
}

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      openExternal([](const QUrl& link) { return QDesktopServices::openUrl(link); }) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("%1 Help").arg(QApplication::applicationName()));
  resize(640, 560);

  m_browser = new HelpBrowser(this);
  m_browser->setObjectName(QStringLiteral("HelpBrowser"));
  // Every link comes through followLink, which keeps the pages here and the web outside.
  m_browser->setOpenLinks(false);

  m_backBtn =
      toolButton(this, "HelpBackBtn", QStringLiteral("Back"), QStringLiteral("The page before (Alt+Left)"));
  m_forwardBtn = toolButton(this, "HelpForwardBtn", QStringLiteral("Forward"),
                            QStringLiteral("The page after (Alt+Right)"));
  QToolButton* indexBtn =
      toolButton(this, "HelpIndexBtn", QStringLiteral("Index"), QStringLiteral("The list of help pages"));
  m_backBtn->setShortcut(QKeySequence::Back);
  m_forwardBtn->setShortcut(QKeySequence::Forward);
  // The buttons start disabled and are then driven by the browser's backwardAvailable and
  // forwardAvailable signals below.
  m_backBtn->setEnabled(false);
  m_forwardBtn->setEnabled(false);

  m_findEdit = new QLineEdit(this);
  m_findEdit->setObjectName(QStringLiteral("HelpFindEdit"));
  m_findEdit->setPlaceholderText(QStringLiteral("Find on this page"));
  m_findEdit->setClearButtonEnabled(true);
  m_findEdit->installEventFilter(this);

  auto* bar = new QHBoxLayout;
  bar->addWidget(m_backBtn);
  bar->addWidget(m_forwardBtn);
  bar->addWidget(indexBtn);
  bar->addStretch(1);
  bar->addWidget(m_findEdit, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(m_browser, 1);

  connect(m_backBtn, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
  connect(m_forwardBtn, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
  connect(indexBtn, &QToolButton::clicked, this, [this] { showFile(helpPagePath(0, documentsDir)); });
  connect(m_browser, &QTextBrowser::backwardAvailable, m_backBtn, &QToolButton::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, m_forwardBtn, &QToolButton::setEnabled);
  connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { followLink(link); });
  connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
    // The title comes from the page's title element; for a text file that is its file name, set in
    // loadResource. A page without a title falls back to the plain Help caption.
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("%1 Help").arg(QApplication::applicationName())
                                   : QStringLiteral("%1 - %2").arg(QApplication::applicationName(), title));
  });
}

void HelpWindow::followLink(const QUrl& link) {
  // Relative links are resolved against the shown page: from help/a.html, "b.html#x" becomes
  // help/b.html#x. A target with no scheme is treated as local.
  const QUrl target = m_browser->source().resolved(link);
  if (target.isLocalFile() || target.scheme().isEmpty()) {
    // A place on the same page, or another page of the help.
    if (target.path() == m_browser->source().path() && link.hasFragment() && link.path().isEmpty()) {
      m_browser->scrollToAnchor(link.fragment());
      return;
    }
    showFile(target.toLocalFile());
    if (target.hasFragment()) m_browser->scrollToAnchor(target.fragment());
    return;
  }
  if (openExternal) openExternal(link);
}

bool HelpWindow::showFile(const QString& path) {
  // A missing file still raises the window, with a Not found page naming the path, and the result
  // is false.
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    m_browser->setHtml(QStringLiteral("<h2>Not found</h2><p>The help pages that come with the program are "
                                      "missing%1.</p>")
                           .arg(path.isEmpty() ? QString() : QStringLiteral(": ") + path.toHtmlEscaped()));
    present();
    return false;
  }
  m_browser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()), QTextDocument::HtmlResource);
  present();
  return true;
}

bool HelpWindow::showTopic(int topic) { return showFile(helpPagePath(topic, documentsDir)); }

bool HelpWindow::showDocument(const QString& relativePath) {
  const QString path = findDocument(relativePath, documentsDir);
  // When findDocument finds nothing, the relative path is tried as given, and QFileInfo resolves
  // it against the current directory.
  return showFile(path.isEmpty() ? relativePath : path);
}

bool HelpWindow::find(const QString& text, bool backward) {
  if (text.isEmpty()) return false;
  const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (m_browser->find(text, flags)) return true;
  // Round the page's end once.
  QTextCursor cursor = m_browser->textCursor();
  cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
  m_browser->setTextCursor(cursor);
  return m_browser->find(text, flags);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_findEdit && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      find(m_findEdit->text(), key->modifiers().testFlag(Qt::ShiftModifier));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void HelpWindow::present() {
  show();
  raise();
  activateWindow();
}

bool showHelpWindowTopic(int topic) { return HelpWindow::instance().showTopic(topic); }

bool showHelpWindowDocument(const QString& relativePath) {
  return HelpWindow::instance().showDocument(relativePath);
}

bool showHelpTopic(int topic, QWidget* parent) {
  // Looked up here without the window's documentsDir; the window then looks the topic up again
  // with its own folder.
  const QString path = helpPagePath(topic);
  if (path.isEmpty()) {
    warningMsgWithHeader(QStringLiteral("Help"),
                         QStringLiteral("The help page <b>%1.html</b> could not be found.").arg(topic),
                         parent);
    return false;
  }
  return showHelpWindowTopic(topic);
}
