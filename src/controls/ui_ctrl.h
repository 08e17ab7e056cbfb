#pragma once

#include <memory>

#include "colors.h"
#include "foundation/base_classes.h"

// A settings group of the look-and-feel object: stores an option, and fires OnChange (while
// active) only when the value really changed.
class TQorUISection : public TQorBaseSection {
 protected:
  template <typename T>
  void Assign(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
  }
};

// How edit fields treat the keyboard.
class TQorInputSection : public TQorUISection {
 public:
  TQorInputSection() { TQorInputSection::Reset(); }
  void Reset() override;
  bool GetAllDefaults() const override;

  bool AllowKbdNull() const { return FAllowKbdNull; }
  void SetAllowKbdNull(bool Value) { Assign(FAllowKbdNull, Value); }
  bool AllowThousandsSeparators() const { return FAllowThousandsSeparators; }
  void SetAllowThousandsSeparators(bool Value) { Assign(FAllowThousandsSeparators, Value); }
  bool EnterAsTab() const { return FEnterAsTab; }
  void SetEnterAsTab(bool Value) { Assign(FEnterAsTab, Value); }
  bool EnterDoesExit() const { return FEnterDoesExit; }
  void SetEnterDoesExit(bool Value) { Assign(FEnterDoesExit, Value); }
  bool EscAsUndo() const { return FEscAsUndo; }
  void SetEscAsUndo(bool Value) { Assign(FEscAsUndo, Value); }
  bool ArrowsAsTab() const { return FArrowsAsTab; }
  void SetArrowsAsTab(bool Value) { Assign(FArrowsAsTab, Value); }
  bool AutoThousands() const { return FAutoThousands; }
  void SetAutoThousands(bool Value) { Assign(FAutoThousands, Value); }
  bool NumPadDecimal() const { return FNumPadDecimal; }
  void SetNumPadDecimal(bool Value) { Assign(FNumPadDecimal, Value); }
  bool NegativeToggle() const { return FNegativeToggle; }
  void SetNegativeToggle(bool Value) { Assign(FNegativeToggle, Value); }

 private:
  bool FAllowKbdNull = true;
  bool FAllowThousandsSeparators = true;
  bool FEnterAsTab = false;
  bool FEnterDoesExit = false;
  bool FEscAsUndo = false;
  bool FArrowsAsTab = false;
  bool FAutoThousands = false;
  bool FNumPadDecimal = true;
  bool FNegativeToggle = false;
};

// The colours of an edit field in each of its states.
class TQorColorSection : public TQorUISection {
 public:
  TQorColorSection() { TQorColorSection::Reset(); }
  void Reset() override;
  bool GetAllDefaults() const override;

  bool ShowSignDifference() const { return FShowSignDifference; }
  void SetShowSignDifference(bool Value) { Assign(FShowSignDifference, Value); }
  bool ShowHotTracking() const { return FShowHotTracking; }
  void SetShowHotTracking(bool Value) { Assign(FShowHotTracking, Value); }
  TColor NormalColor() const { return FNormalColor; }
  void SetNormalColor(TColor Value) { Assign(FNormalColor, Value); }
  TColor NormalFontColor() const { return FNormalFontColor; }
  void SetNormalFontColor(TColor Value) { Assign(FNormalFontColor, Value); }
  TColor FocusColor() const { return FFocusColor; }
  void SetFocusColor(TColor Value) { Assign(FFocusColor, Value); }
  TColor HotColor() const { return FHotColor; }
  void SetHotColor(TColor Value) { Assign(FHotColor, Value); }
  TColor DisabledColor() const { return FDisabledColor; }
  void SetDisabledColor(TColor Value) { Assign(FDisabledColor, Value); }
  TColor ReadOnlyColor() const { return FReadOnlyColor; }
  void SetReadOnlyColor(TColor Value) { Assign(FReadOnlyColor, Value); }
  TColor PosFontColor() const { return FPosFontColor; }
  void SetPosFontColor(TColor Value) { Assign(FPosFontColor, Value); }
  TColor NegFontColor() const { return FNegFontColor; }
  void SetNegFontColor(TColor Value) { Assign(FNegFontColor, Value); }

  static constexpr TColor DefaultFocusColor = 0xE0FFFF;
  static constexpr TColor DefaultHotColor = 0xD4FF7F;
  static constexpr TColor DefaultReadOnlyColor = 0xFFFFF0;
  static constexpr TColor DefaultPosFontColor = 0x800000;
  static constexpr TColor DefaultNegFontColor = 0x0000FF;

 private:
  bool FShowSignDifference = false;
  bool FShowHotTracking = false;
  TColor FNormalColor = clWindow;
  TColor FNormalFontColor = clWindowText;
  TColor FFocusColor = DefaultFocusColor;
  TColor FHotColor = DefaultHotColor;
  TColor FDisabledColor = clBtnFace;
  TColor FReadOnlyColor = DefaultReadOnlyColor;
  TColor FPosFontColor = DefaultPosFontColor;
  TColor FNegFontColor = DefaultNegFontColor;
};

// Groups for the colour and font lists, drawing, the calculator dialogs and the calendars;
// the edit fields do not read them and the program sets none of their options.
class TQorColorListSection : public TQorUISection {};
class TQorFontListSection : public TQorUISection {};
class TQorDrawSection : public TQorUISection {};
class TQorCalcDialogSection : public TQorUISection {};
class TQorCalendarSection : public TQorUISection {};

// The shared look-and-feel settings of the edit controls. A change in any group is told to
// every registered control, which then refreshes itself.
class TQorUICtrl : public TQorBaseComponent {
 public:
  explicit TQorUICtrl(TComponent* Owner = nullptr);
  ~TQorUICtrl() override;

  TQorInputSection& InputSettings() { return *FInputSettings; }
  const TQorInputSection& InputSettings() const { return *FInputSettings; }
  TQorColorSection& ColorSettings() { return *FColorSettings; }
  const TQorColorSection& ColorSettings() const { return *FColorSettings; }

 private:
  void Connect(TQorBaseSection& Section);

  std::unique_ptr<TQorInputSection> FInputSettings;
  std::unique_ptr<TQorColorSection> FColorSettings;
  std::unique_ptr<TQorColorListSection> FColorListSettings;
  std::unique_ptr<TQorFontListSection> FFontListSettings;
  std::unique_ptr<TQorDrawSection> FDrawSettings;
  std::unique_ptr<TQorCalcDialogSection> FCalcDialogSettings;
  std::unique_ptr<TQorCalendarSection> FCalendarSettings;
};
