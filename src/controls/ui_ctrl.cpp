/*
 * Implements the defaults of two settings sections and the control that owns the sections. Each
 * section's reset sets every option to its default, and its getAllDefaults checks those same
 * values plus the base class's. UICtrl creates its seven sections and points each onChange at
 * itself. A change then calls notifyChange unless the control is loading, and the destructor
 * clears the callbacks.
 */
#include "ui_ctrl.h"

// These values must match the ones getAllDefaults tests below; an option added to one needs adding
// to the other.
void InputSection::reset() {
  setAllowKbdNull(true);
  setAllowThousandsSeparators(true);
  setEnterAsTab(false);
  setEnterDoesExit(false);
  setEscAsUndo(false);
  setArrowsAsTab(false);
  setAutoThousands(false);
  setNumPadDecimal(true);
  setNegativeToggle(false);
}

bool InputSection::getAllDefaults() const {
  return m_allowKbdNull && m_allowThousandsSeparators && !m_enterAsTab && !m_enterDoesExit && !m_escAsUndo &&
         !m_arrowsAsTab && !m_autoThousands && m_numPadDecimal && !m_negativeToggle &&
         UISection::getAllDefaults();
}

// Kept in step with ColorSection::getAllDefaults, which compares against these same colours.
void ColorSection::reset() {
  setShowSignDifference(false);
  setShowHotTracking(false);
  setNormalColor(clWindow);
  setNormalFontColor(clWindowText);
  setFocusColor(defaultFocusColor);
  setHotColor(defaultHotColor);
  setDisabledColor(clBtnFace);
  setReadOnlyColor(defaultReadOnlyColor);
  setPosFontColor(defaultPosFontColor);
  setNegFontColor(defaultNegFontColor);
}

bool ColorSection::getAllDefaults() const {
  return !m_showSignDifference && !m_showHotTracking && m_normalColor == clWindow &&
         m_normalFontColor == clWindowText && m_focusColor == defaultFocusColor &&
         m_hotColor == defaultHotColor && m_disabledColor == clBtnFace &&
         m_readOnlyColor == defaultReadOnlyColor && m_posFontColor == defaultPosFontColor &&
         m_negFontColor == defaultNegFontColor && UISection::getAllDefaults();
}

UICtrl::UICtrl(Component* owner)
    : BaseComponent(owner),
      m_inputSettings(std::make_unique<InputSection>()),
      m_colorSettings(std::make_unique<ColorSection>()),
      m_colorListSettings(std::make_unique<ColorListSection>()),
      m_fontListSettings(std::make_unique<FontListSection>()),
      m_drawSettings(std::make_unique<DrawSection>()),
      m_calcDialogSettings(std::make_unique<CalcDialogSection>()),
      m_calendarSettings(std::make_unique<CalendarSection>()) {
  // Each section is created before it is connected, and the unique_ptr members own the sections.
  connect(*m_inputSettings);
  connect(*m_colorSettings);
  connect(*m_colorListSettings);
  connect(*m_fontListSettings);
  connect(*m_drawSettings);
  connect(*m_calcDialogSettings);
  connect(*m_calendarSettings);
}

UICtrl::~UICtrl() {
  // Clearing every callback first means no section can reach this object through the captured this
  // once its destruction has begun.
  for (BaseSection* Section : std::initializer_list<BaseSection*>{
           m_inputSettings.get(), m_colorSettings.get(), m_colorListSettings.get(), m_fontListSettings.get(),
           m_drawSettings.get(), m_calcDialogSettings.get(), m_calendarSettings.get()})
    Section->onChange = nullptr;
}

void UICtrl::connect(BaseSection& Section) {
  Section.onChange = [this](BaseSection*) {
    // Changes made while isLoading() is true are not passed on, and the section pointer passed in
    // is not used.
    if (!isLoading()) notifyChange();
  };
}
