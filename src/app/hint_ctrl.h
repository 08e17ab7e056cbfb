#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QProxyStyle;
class QTimer;
class QWidget;

// The application's hints: rich-text tool tips in a small balloon with a bold title, shown
// after the hint pause, for the hide pause. It watches the tool-tip requests of every widget of
// the application; whether a widget has a hint at all follows "Hint State" (setHint).
class HintCtrl : public QObject {
 public:
  explicit HintCtrl(QObject* parent = nullptr);
  ~HintCtrl() override;

  // Milliseconds. The short pause is the wait for the next hint while one is still up.
  void setPauses(int hintPause, int hidePause, int shortPause);
  int hintPause() const { return m_hintPause; }
  int hidePause() const { return m_hidePause; }
  int shortPause() const { return m_shortPause; }
  void setColours(const QColor& back, const QColor& text, const QString& fontName);

  // The balloon's text for a hint: the title line and the hint below it.
  QString balloonText(const QString& hint) const;
  // The tool-tip part of the application's style sheet.
  QString styleSheetText() const;

  // The application style that applies the hint pause; the application takes it over.
  QProxyStyle* createStyle();

  static inline const QString title = QStringLiteral("  Tool Tip");

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int m_hintPause = 500;
  int m_hidePause = 5000;
  int m_shortPause = 50;
  // The hint that waits out the short pause, and where it is to appear.
  QTimer* m_shortWait;
  QPointer<QWidget> m_waiting;
  QPoint m_waitingAt;
  QColor m_back;
  QColor m_text;
  QString m_fontName = QStringLiteral("Tahoma");
};
