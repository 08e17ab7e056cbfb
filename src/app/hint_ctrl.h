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
// the application; whether a widget has a hint at all follows "Hint State" (SetHint).
class THintCtrl : public QObject {
 public:
  explicit THintCtrl(QObject* Parent = nullptr);
  ~THintCtrl() override;

  // Milliseconds. The short pause is the wait for the next hint while one is still up.
  void SetPauses(int HintPause, int HidePause, int ShortPause);
  int HintPause() const { return FHintPause; }
  int HidePause() const { return FHidePause; }
  int ShortPause() const { return FShortPause; }
  void SetColours(const QColor& Back, const QColor& Text, const QString& FontName);

  // The balloon's text for a hint: the title line and the hint below it.
  QString BalloonText(const QString& Hint) const;
  // The tool-tip part of the application's style sheet.
  QString StyleSheet() const;

  // The application style that applies the hint pause; the application takes it over.
  QProxyStyle* CreateStyle();

  static inline const QString Title = QStringLiteral("  Tool Tip");

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  int FHintPause = 500;
  int FHidePause = 5000;
  int FShortPause = 50;
  // The hint that waits out the short pause, and where it is to appear.
  QTimer* FShortWait;
  QPointer<QWidget> FWaiting;
  QPoint FWaitingAt;
  QColor FBack;
  QColor FText;
  QString FFontName = QStringLiteral("Tahoma");
};
