#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>

class QLabel;
class QSpinBox;
class QToolButton;

// The keypad panel: the value display, the row of tool buttons with the decimal-places
// spinner, the function and digit keys and the memory display. It owns the widgets and their
// places; what a button does is wired by the window.
class TKeypad : public QWidget {
 public:
  explicit TKeypad(QWidget* Parent = nullptr);

  // A button by its name, or null when the keypad has none of that name.
  QToolButton* Button(const QString& Name) const { return FButtons.value(Name); }
  const QHash<QString, QToolButton*>& Buttons() const { return FButtons; }
  QLabel* ValueDisplay() const { return FValueDisplay; }
  QLabel* MemoryDisplay() const { return FMemoryDisplay; }
  QSpinBox* DPSpin() const { return FDPSpin; }

  // Places every control on its row and fixes the panel's size: 8 function keys wide, down to
  // the memory display. The button sizes are the design sizes; the displays follow the font.
  void UpdateLayout();
  // Redraws the pictures of the tool buttons in the text colour of the current style.
  void SetGlyphInk(const QColor& Ink);
  // A mouse press on the control hands the keyboard focus to the panel, so that no button
  // keeps it. The keypad's own keys and displays do this already.
  void TakeFocusOnPress(QWidget* Control);

  // Width of the function keys, the unit of the window's width.
  static constexpr int KeyWidth = 35;
  static constexpr int KeyHeight = 30;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QToolButton* AddButton(const QString& Name, int Width);

  QHash<QString, QToolButton*> FButtons;
  QLabel* FValueDisplay;
  QLabel* FMemoryDisplay;
  QSpinBox* FDPSpin;
};
