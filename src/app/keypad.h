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
class Keypad : public QWidget {
 public:
  explicit Keypad(QWidget* parent = nullptr);

  // A button by its name, or null when the keypad has none of that name.
  QToolButton* button(const QString& name) const { return m_buttons.value(name); }
  const QHash<QString, QToolButton*>& buttons() const { return m_buttons; }
  QLabel* valueDisplay() const { return m_valueDisplay; }
  QLabel* memoryDisplay() const { return m_memoryDisplay; }
  QSpinBox* dpSpin() const { return m_dpSpin; }

  // Places every control on its row and fixes the panel's size: 8 function keys wide, down to
  // the memory display. The button sizes are the design sizes; the displays follow the font.
  void updateLayout();
  // Redraws the pictures of the tool buttons in the text colour of the current style.
  void setGlyphInk(const QColor& ink);
  // A mouse press on the control hands the keyboard focus to the panel, so that no button
  // keeps it. The keypad's own keys and displays do this already.
  void takeFocusOnPress(QWidget* control);

  // Width of the function keys, the unit of the window's width.
  static constexpr int keyWidth = 35;
  static constexpr int keyHeight = 30;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* addButton(const QString& name, int width);

  QHash<QString, QToolButton*> m_buttons;
  QLabel* m_valueDisplay;
  QLabel* m_memoryDisplay;
  QSpinBox* m_dpSpin;
};
