#include "ui_ctrl.h"

void TQorInputSection::Reset() {
  SetAllowKbdNull(true);
  SetAllowThousandsSeparators(true);
  SetEnterAsTab(false);
  SetEnterDoesExit(false);
  SetEscAsUndo(false);
  SetArrowsAsTab(false);
  SetAutoThousands(false);
  SetNumPadDecimal(true);
  SetNegativeToggle(false);
}

bool TQorInputSection::GetAllDefaults() const {
  return FAllowKbdNull && FAllowThousandsSeparators && !FEnterAsTab && !FEnterDoesExit && !FEscAsUndo &&
         !FArrowsAsTab && !FAutoThousands && FNumPadDecimal && !FNegativeToggle &&
         TQorUISection::GetAllDefaults();
}

void TQorColorSection::Reset() {
  SetShowSignDifference(false);
  SetShowHotTracking(false);
  SetNormalColor(clWindow);
  SetNormalFontColor(clWindowText);
  SetFocusColor(DefaultFocusColor);
  SetHotColor(DefaultHotColor);
  SetDisabledColor(clBtnFace);
  SetReadOnlyColor(DefaultReadOnlyColor);
  SetPosFontColor(DefaultPosFontColor);
  SetNegFontColor(DefaultNegFontColor);
}

bool TQorColorSection::GetAllDefaults() const {
  return !FShowSignDifference && !FShowHotTracking && FNormalColor == clWindow &&
         FNormalFontColor == clWindowText && FFocusColor == DefaultFocusColor &&
         FHotColor == DefaultHotColor && FDisabledColor == clBtnFace &&
         FReadOnlyColor == DefaultReadOnlyColor && FPosFontColor == DefaultPosFontColor &&
         FNegFontColor == DefaultNegFontColor && TQorUISection::GetAllDefaults();
}

TQorUICtrl::TQorUICtrl(TComponent* Owner)
    : TQorBaseComponent(Owner),
      FInputSettings(std::make_unique<TQorInputSection>()),
      FColorSettings(std::make_unique<TQorColorSection>()),
      FColorListSettings(std::make_unique<TQorColorListSection>()),
      FFontListSettings(std::make_unique<TQorFontListSection>()),
      FDrawSettings(std::make_unique<TQorDrawSection>()),
      FCalcDialogSettings(std::make_unique<TQorCalcDialogSection>()),
      FCalendarSettings(std::make_unique<TQorCalendarSection>()) {
  Connect(*FInputSettings);
  Connect(*FColorSettings);
  Connect(*FColorListSettings);
  Connect(*FFontListSettings);
  Connect(*FDrawSettings);
  Connect(*FCalcDialogSettings);
  Connect(*FCalendarSettings);
}

TQorUICtrl::~TQorUICtrl() {
  for (TQorBaseSection* Section : std::initializer_list<TQorBaseSection*>{
           FInputSettings.get(), FColorSettings.get(), FColorListSettings.get(), FFontListSettings.get(),
           FDrawSettings.get(), FCalcDialogSettings.get(), FCalendarSettings.get()})
    Section->OnChange = nullptr;
}

void TQorUICtrl::Connect(TQorBaseSection& Section) {
  Section.OnChange = [this](TQorBaseSection*) {
    if (!IsLoading()) NotifyChange();
  };
}
