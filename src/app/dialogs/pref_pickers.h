#pragma once

#include <QComboBox>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "controls/colors.h"

class QToolButton;

// A colour picker of the preferences: a combo of swatches (the system colours by name, the
// sixteen basic colours, and the colour in use when it is none of them) with a button beside it
// that opens the colour dialog. OnChange runs when the user picks a colour, not when the
// program sets one.
class TColourPicker : public QWidget {
 public:
  // Name is the combo's object name; the button is called Name + "Btn".
  TColourPicker(const QString& Name, QWidget* Parent = nullptr);

  TColor Colour() const;
  void SetColour(TColor Colour);
  QComboBox* Combo() const { return FCombo; }
  QToolButton* DialogBtn() const { return FButton; }

  std::function<void(TColor)> OnChange;
  // The user's custom colours of the colour dialog, in the store's form ("ColorA=BBGGRR"); the
  // dialog starts with them and gives them back.
  static std::function<QStringList&()> CustomColours;

 private:
  void ChooseFromDialog();
  int IndexOf(TColor Colour);

  QComboBox* FCombo;
  QToolButton* FButton;
};
