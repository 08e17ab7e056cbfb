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

namespace {

constexpr qint64 MaxDocumentBytes = qint64(4) << 20;

bool IsPlainText(const QString& Path) { return Path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive); }

// The read-me and what's new are plain text: they are shown as written, in a fixed font, rather
// than read as HTML.
class THelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int Type, const QUrl& Name) override {
    if (Type != QTextDocument::HtmlResource || !Name.isLocalFile() || !IsPlainText(Name.toLocalFile()))
      return QTextBrowser::loadResource(Type, Name);
    const TFileContents File = ReadFileSafely(Name.toLocalFile(), MaxDocumentBytes);
    if (File.Outcome != TReadOutcome::Read) return {};
    return QStringLiteral("<html><head><title>%1</title></head><body><pre>%2</pre></body></html>")
        .arg(QFileInfo(Name.toLocalFile()).fileName().toHtmlEscaped(),
             DecodeText(File.Data).Text.toHtmlEscaped());
  }
};

QToolButton* ToolButton(QWidget* Parent, const char* Name, const QString& Text, const QString& Tip) {
  auto* Button = new QToolButton(Parent);
  Button->setObjectName(QString::fromLatin1(Name));
  Button->setText(Text);
  Button->setToolTip(Tip);
  Button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return Button;
}

}  // namespace

THelpWindow& THelpWindow::Instance() {
  // Owned by nobody: it lives until the program ends, and goes with the application's windows.
  static QPointer<THelpWindow> Window;
  if (!Window) {
    Window = new THelpWindow;
    Window->setAttribute(Qt::WA_QuitOnClose, false);
  }
  return *Window;
}

THelpWindow::THelpWindow(QWidget* Parent)
    : QWidget(Parent, Qt::Window),
      OpenExternal([](const QUrl& Link) { return QDesktopServices::openUrl(Link); }) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("%1 Help").arg(QApplication::applicationName()));
  resize(640, 560);

  FBrowser = new THelpBrowser(this);
  FBrowser->setObjectName(QStringLiteral("HelpBrowser"));
  // Every link comes through FollowLink, which keeps the pages here and the web outside.
  FBrowser->setOpenLinks(false);

  FBackBtn =
      ToolButton(this, "HelpBackBtn", QStringLiteral("Back"), QStringLiteral("The page before (Alt+Left)"));
  FForwardBtn = ToolButton(this, "HelpForwardBtn", QStringLiteral("Forward"),
                           QStringLiteral("The page after (Alt+Right)"));
  QToolButton* IndexBtn =
      ToolButton(this, "HelpIndexBtn", QStringLiteral("Index"), QStringLiteral("The list of help pages"));
  FBackBtn->setShortcut(QKeySequence::Back);
  FForwardBtn->setShortcut(QKeySequence::Forward);
  FBackBtn->setEnabled(false);
  FForwardBtn->setEnabled(false);

  FFindEdit = new QLineEdit(this);
  FFindEdit->setObjectName(QStringLiteral("HelpFindEdit"));
  FFindEdit->setPlaceholderText(QStringLiteral("Find on this page"));
  FFindEdit->setClearButtonEnabled(true);
  FFindEdit->installEventFilter(this);

  auto* Bar = new QHBoxLayout;
  Bar->addWidget(FBackBtn);
  Bar->addWidget(FForwardBtn);
  Bar->addWidget(IndexBtn);
  Bar->addStretch(1);
  Bar->addWidget(FFindEdit, 2);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Bar);
  Layout->addWidget(FBrowser, 1);

  connect(FBackBtn, &QToolButton::clicked, FBrowser, &QTextBrowser::backward);
  connect(FForwardBtn, &QToolButton::clicked, FBrowser, &QTextBrowser::forward);
  connect(IndexBtn, &QToolButton::clicked, this, [this] { ShowFile(HelpPagePath(0, DocumentsDir)); });
  connect(FBrowser, &QTextBrowser::backwardAvailable, FBackBtn, &QToolButton::setEnabled);
  connect(FBrowser, &QTextBrowser::forwardAvailable, FForwardBtn, &QToolButton::setEnabled);
  connect(FBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& Link) { FollowLink(Link); });
  connect(FBrowser, &QTextBrowser::sourceChanged, this, [this] {
    const QString Title = FBrowser->documentTitle();
    setWindowTitle(Title.isEmpty() ? QStringLiteral("%1 Help").arg(QApplication::applicationName())
                                   : QStringLiteral("%1 - %2").arg(QApplication::applicationName(), Title));
  });
}

void THelpWindow::FollowLink(const QUrl& Link) {
  const QUrl Target = FBrowser->source().resolved(Link);
  if (Target.isLocalFile() || Target.scheme().isEmpty()) {
    // A place on the same page, or another page of the help.
    if (Target.path() == FBrowser->source().path() && Link.hasFragment() && Link.path().isEmpty()) {
      FBrowser->scrollToAnchor(Link.fragment());
      return;
    }
    ShowFile(Target.toLocalFile());
    if (Target.hasFragment()) FBrowser->scrollToAnchor(Target.fragment());
    return;
  }
  if (OpenExternal) OpenExternal(Link);
}

bool THelpWindow::ShowFile(const QString& Path) {
  if (Path.isEmpty() || !QFileInfo(Path).isFile()) {
    FBrowser->setHtml(QStringLiteral("<h2>Not found</h2><p>The help pages that come with the program are "
                                     "missing%1.</p>")
                          .arg(Path.isEmpty() ? QString() : QStringLiteral(": ") + Path.toHtmlEscaped()));
    Present();
    return false;
  }
  FBrowser->setSource(QUrl::fromLocalFile(QFileInfo(Path).absoluteFilePath()), QTextDocument::HtmlResource);
  Present();
  return true;
}

bool THelpWindow::ShowTopic(int Topic) { return ShowFile(HelpPagePath(Topic, DocumentsDir)); }

bool THelpWindow::ShowDocument(const QString& RelativePath) {
  const QString Path = FindDocument(RelativePath, DocumentsDir);
  return ShowFile(Path.isEmpty() ? RelativePath : Path);
}

bool THelpWindow::Find(const QString& Text, bool Backward) {
  if (Text.isEmpty()) return false;
  const QTextDocument::FindFlags Flags = Backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (FBrowser->find(Text, Flags)) return true;
  // Round the page's end once.
  QTextCursor Cursor = FBrowser->textCursor();
  Cursor.movePosition(Backward ? QTextCursor::End : QTextCursor::Start);
  FBrowser->setTextCursor(Cursor);
  return FBrowser->find(Text, Flags);
}

bool THelpWindow::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FFindEdit && Event->type() == QEvent::KeyPress) {
    const auto* Key = static_cast<QKeyEvent*>(Event);
    if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
      Find(FFindEdit->text(), Key->modifiers().testFlag(Qt::ShiftModifier));
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

void THelpWindow::Present() {
  show();
  raise();
  activateWindow();
}

bool ShowHelpWindowTopic(int Topic) { return THelpWindow::Instance().ShowTopic(Topic); }

bool ShowHelpWindowDocument(const QString& RelativePath) {
  return THelpWindow::Instance().ShowDocument(RelativePath);
}
