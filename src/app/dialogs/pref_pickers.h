#pragma once

#include <QComboBox>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "controls/colors.h"

class QToolButton;

// A colour picker of the preferences: a combo of swatches (the system colours by name, the
// sixteen basic colours, and the colour in use when it is none of them) with a button beside it
// that opens the colour dialog. onChange runs when the user picks a colour, not when the
// program sets one.
class ColourPicker : public QWidget {
 public:
  // Name is the combo's object name; the button is called Name + "Btn".
  ColourPicker(const QString& name, QWidget* parent = nullptr);

  Color colour() const;
  void setColour(Color colour);
  QComboBox* combo() const { return m_combo; }
  QToolButton* dialogBtn() const { return m_button; }

  std::function<void(Color)> onChange;
  // The user's custom colours of the colour dialog, in the store's form ("ColorA=BBGGRR"); the
  // dialog starts with them and gives them back.
  static std::function<QStringList&()> customColours;

 private:
  void chooseFromDialog();
  int indexOf(Color colour);

  QComboBox* m_combo;
  QToolButton* m_button;
};
