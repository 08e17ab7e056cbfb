#include "hint_ctrl.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace {

// Hands the hint controller's pause to Qt's tool-tip timer.
class THintStyle : public QProxyStyle {
 public:
  explicit THintStyle(THintCtrl& Hints) : QProxyStyle(QStringLiteral("Fusion")), FHints(&Hints) {}

  int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                QStyleHintReturn* Return) const override {
    if (Hint == SH_ToolTip_WakeUpDelay && FHints) return FHints->HintPause();
    return QProxyStyle::styleHint(Hint, Option, Widget, Return);
  }

 private:
  QPointer<THintCtrl> FHints;
};

}  // namespace

THintCtrl::THintCtrl(QObject* Parent) : QObject(Parent) {
  setObjectName(QStringLiteral("HintCtrl"));
  FBack = QToolTip::palette().color(QPalette::ToolTipBase);
  FText = QToolTip::palette().color(QPalette::ToolTipText);
  FShortWait = new QTimer(this);
  FShortWait->setSingleShot(true);
  connect(FShortWait, &QTimer::timeout, this, [this] {
    // Shown only if the mouse is still over the control that asked for it.
    if (!FWaiting || !FWaiting->rect().contains(FWaiting->mapFromGlobal(QCursor::pos()))) return;
    QToolTip::showText(FWaitingAt, BalloonText(FWaiting->toolTip()), FWaiting, QRect(), FHidePause);
  });
  qApp->installEventFilter(this);
}

THintCtrl::~THintCtrl() {
  if (qApp) qApp->removeEventFilter(this);
}

void THintCtrl::SetPauses(int HintPause, int HidePause, int ShortPause) {
  FHintPause = qMax(0, HintPause);
  FHidePause = qMax(0, HidePause);
  FShortPause = qMax(0, ShortPause);
}

void THintCtrl::SetColours(const QColor& Back, const QColor& Text, const QString& FontName) {
  if (Back.isValid()) FBack = Back;
  if (Text.isValid()) FText = Text;
  FFontName = FontName;
}

QString THintCtrl::BalloonText(const QString& Hint) const {
  // The title keeps its two leading blanks; in rich text they need to be hard blanks.
  QString TitleText = Title.toHtmlEscaped();
  while (TitleText.startsWith(u' ')) TitleText.replace(0, 1, QStringLiteral("&nbsp;"));
  // The information mark is a letter i on a patch of the text colour: a circled i is missing
  // from common fonts (DejaVu Sans among them) and would show as an empty box.
  return QStringLiteral(
             "<div style=\"font-family:'%4'; font-size:13px; font-weight:bold; color:%1;\">"
             "<span style=\"background-color:%1; color:%2;\">&nbsp;i&nbsp;</span>%3</div>"
             "<div style=\"font-family:'%4';\">%5</div>")
      .arg(FText.name(), FBack.name(), TitleText, FFontName.toHtmlEscaped(), Hint);
}

QString THintCtrl::StyleSheet() const {
  return QStringLiteral(
             "QToolTip { background-color: %1; color: %2; border: 1px solid %3; border-radius: 4px;"
             " padding: 4px; font-family: '%4'; }\n")
      .arg(FBack.name(), FText.name(), FText.name(), FFontName);
}

QProxyStyle* THintCtrl::CreateStyle() { return new THintStyle(*this); }

bool THintCtrl::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() != QEvent::ToolTip || !Watched->isWidgetType()) return false;
  auto* Widget = static_cast<QWidget*>(Watched);
  const QString Hint = Widget->toolTip();
  if (Hint.isEmpty()) return false;
  const auto* Help = static_cast<QHelpEvent*>(Event);
  // Qt brings the next hint up at once while one is showing; the short pause is waited instead.
  if ((QToolTip::isVisible() || FShortWait->isActive()) && FShortPause > 0) {
    FWaiting = Widget;
    FWaitingAt = Help->globalPos();
    FShortWait->start(FShortPause);
    return true;
  }
  QToolTip::showText(Help->globalPos(), BalloonText(Hint), Widget, QRect(), FHidePause);
  return true;
}
