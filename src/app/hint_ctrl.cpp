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
class HintStyle : public QProxyStyle {
 public:
  explicit HintStyle(HintCtrl& hints) : QProxyStyle(QStringLiteral("Fusion")), m_hints(&hints) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnValue) const override {
    if (hint == SH_ToolTip_WakeUpDelay && m_hints) return m_hints->hintPause();
    return QProxyStyle::styleHint(hint, option, widget, returnValue);
  }

 private:
  QPointer<HintCtrl> m_hints;
};

}  // namespace

HintCtrl::HintCtrl(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("HintCtrl"));
  m_back = QToolTip::palette().color(QPalette::ToolTipBase);
  m_text = QToolTip::palette().color(QPalette::ToolTipText);
  m_shortWait = new QTimer(this);
  m_shortWait->setSingleShot(true);
  connect(m_shortWait, &QTimer::timeout, this, [this] {
    // Shown only if the mouse is still over the control that asked for it.
    if (!m_waiting || !m_waiting->rect().contains(m_waiting->mapFromGlobal(QCursor::pos()))) return;
    QToolTip::showText(m_waitingAt, balloonText(m_waiting->toolTip()), m_waiting, QRect(), m_hidePause);
  });
  qApp->installEventFilter(this);
}

HintCtrl::~HintCtrl() {
  if (qApp) qApp->removeEventFilter(this);
}

void HintCtrl::setPauses(int hintPause, int hidePause, int shortPause) {
  m_hintPause = qMax(0, hintPause);
  m_hidePause = qMax(0, hidePause);
  m_shortPause = qMax(0, shortPause);
}

void HintCtrl::setColours(const QColor& back, const QColor& text, const QString& fontName) {
  if (back.isValid()) m_back = back;
  if (text.isValid()) m_text = text;
  m_fontName = fontName;
}

QString HintCtrl::balloonText(const QString& hint) const {
  // The title keeps its two leading blanks; in rich text they need to be hard blanks.
  QString titleText = title.toHtmlEscaped();
  while (titleText.startsWith(u' ')) titleText.replace(0, 1, QStringLiteral("&nbsp;"));
  // The information mark is a letter i on a patch of the text colour: a circled i is missing
  // from common fonts (dejaVu Sans among them) and would show as an empty box.
  return QStringLiteral(
             "<div style=\"font-family:'%4'; font-size:13px; font-weight:bold; color:%1;\">"
             "<span style=\"background-color:%1; color:%2;\">&nbsp;i&nbsp;</span>%3</div>"
             "<div style=\"font-family:'%4';\">%5</div>")
      .arg(m_text.name(), m_back.name(), titleText, m_fontName.toHtmlEscaped(), hint);
}

QString HintCtrl::styleSheetText() const {
  return QStringLiteral(
             "QToolTip { background-color: %1; color: %2; border: 1px solid %3; border-radius: 4px;"
             " padding: 4px; font-family: '%4'; }\n")
      .arg(m_back.name(), m_text.name(), m_text.name(), m_fontName);
}

QProxyStyle* HintCtrl::createStyle() { return new HintStyle(*this); }

bool HintCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  const QString hint = widget->toolTip();
  if (hint.isEmpty()) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  // Qt brings the next hint up at once while one is showing; the short pause is waited instead.
  if ((QToolTip::isVisible() || m_shortWait->isActive()) && m_shortPause > 0) {
    m_waiting = widget;
    m_waitingAt = help->globalPos();
    m_shortWait->start(m_shortPause);
    return true;
  }
  QToolTip::showText(help->globalPos(), balloonText(hint), widget, QRect(), m_hidePause);
  return true;
}
