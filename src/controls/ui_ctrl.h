/*
 * Declares the look-and-feel settings shared by edit controls. Each settings group derives from
 * UISection, whose assign template stores a new value and calls changed() only when the value
 * differs, so setting an option to its current value raises no notification. InputSection holds
 * the keyboard-behaviour flags and ColorSection holds the colours for each field state; both give
 * their members in-class defaults and then pass them through reset() in the constructor. UICtrl
 * owns one instance of every group and exposes only the input and colour groups, each through a
 * const and a non-const accessor.
 */
#pragma once

#include <memory>

#include "colors.h"
#include "foundation/base_classes.h"

// A settings group of the look-and-feel object: stores an option, and fires onChange (while
// active) only when the value really changed.
class UISection : public BaseSection {
 protected:
  // T needs operator== and copy assignment. The field is written before changed() is called, so
  // anything reacting to the change already reads the new value; an equal value returns early and
  // fires nothing.
  template <typename T>
  void assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    changed();
  }
};

// How edit fields treat the keyboard.
class InputSection : public UISection {
 public:
  // The qualified call binds statically to this class's reset. It runs after the member
  // initialisers below, so whatever reset assigns is what a new object holds.
  InputSection() { InputSection::reset(); }
  void reset() override;
  bool getAllDefaults() const override;

  bool allowKbdNull() const { return m_allowKbdNull; }
  // Every setter funnels through assign, so each one inherits the compare-then-notify rule instead
  // of writing the field directly.
  void setAllowKbdNull(bool value) { assign(m_allowKbdNull, value); }
  bool allowThousandsSeparators() const { return m_allowThousandsSeparators; }
  void setAllowThousandsSeparators(bool value) { assign(m_allowThousandsSeparators, value); }
  bool enterAsTab() const { return m_enterAsTab; }
  void setEnterAsTab(bool value) { assign(m_enterAsTab, value); }
  bool enterDoesExit() const { return m_enterDoesExit; }
  void setEnterDoesExit(bool value) { assign(m_enterDoesExit, value); }
  bool escAsUndo() const { return m_escAsUndo; }
  void setEscAsUndo(bool value) { assign(m_escAsUndo, value); }
  bool arrowsAsTab() const { return m_arrowsAsTab; }
  void setArrowsAsTab(bool value) { assign(m_arrowsAsTab, value); }
  bool autoThousands() const { return m_autoThousands; }
  void setAutoThousands(bool value) { assign(m_autoThousands, value); }
  bool numPadDecimal() const { return m_numPadDecimal; }
  void setNumPadDecimal(bool value) { assign(m_numPadDecimal, value); }
  bool negativeToggle() const { return m_negativeToggle; }
  void setNegativeToggle(bool value) { assign(m_negativeToggle, value); }

 private:
  // In-class starting values. They are in force only until the constructor's reset() call
  // overwrites them.
  bool m_allowKbdNull = true;
  bool m_allowThousandsSeparators = true;
  bool m_enterAsTab = false;
  bool m_enterDoesExit = false;
  bool m_escAsUndo = false;
  bool m_arrowsAsTab = false;
  bool m_autoThousands = false;
  bool m_numPadDecimal = true;
  bool m_negativeToggle = false;
};

// The colours of an edit field in each of its states.
class ColorSection : public UISection {
 public:
  // As in InputSection, reset runs after the initialisers and has the last word on the starting
  // colours.
  ColorSection() { ColorSection::reset(); }
  void reset() override;
  bool getAllDefaults() const override;

  bool showSignDifference() const { return m_showSignDifference; }
  void setShowSignDifference(bool value) { assign(m_showSignDifference, value); }
  bool showHotTracking() const { return m_showHotTracking; }
  void setShowHotTracking(bool value) { assign(m_showHotTracking, value); }
  Color normalColor() const { return m_normalColor; }
  void setNormalColor(Color value) { assign(m_normalColor, value); }
  Color normalFontColor() const { return m_normalFontColor; }
  void setNormalFontColor(Color value) { assign(m_normalFontColor, value); }
  Color focusColor() const { return m_focusColor; }
  void setFocusColor(Color value) { assign(m_focusColor, value); }
  Color hotColor() const { return m_hotColor; }
  void setHotColor(Color value) { assign(m_hotColor, value); }
  Color disabledColor() const { return m_disabledColor; }
  void setDisabledColor(Color value) { assign(m_disabledColor, value); }
  Color readOnlyColor() const { return m_readOnlyColor; }
  void setReadOnlyColor(Color value) { assign(m_readOnlyColor, value); }
  Color posFontColor() const { return m_posFontColor; }
  void setPosFontColor(Color value) { assign(m_posFontColor, value); }
  Color negFontColor() const { return m_negFontColor; }
  void setNegFontColor(Color value) { assign(m_negFontColor, value); }

  // Named defaults for the colours that have no named colour from colors.h. The member
  // initialisers below start from them, and being public constants, other code can use them
  // without an instance.
  static constexpr Color defaultFocusColor = 0xE0FFFF;
  static constexpr Color defaultHotColor = 0xD4FF7F;
  static constexpr Color defaultReadOnlyColor = 0xFFFFF0;
  static constexpr Color defaultPosFontColor = 0x800000;
  static constexpr Color defaultNegFontColor = 0x0000FF;

 private:
  bool m_showSignDifference = false;
  bool m_showHotTracking = false;
  // These three start from named colours from colors.h rather than from the constants above.
  Color m_normalColor = clWindow;
  Color m_normalFontColor = clWindowText;
  Color m_focusColor = defaultFocusColor;
  Color m_hotColor = defaultHotColor;
  Color m_disabledColor = clBtnFace;
  Color m_readOnlyColor = defaultReadOnlyColor;
  Color m_posFontColor = defaultPosFontColor;
  Color m_negFontColor = defaultNegFontColor;
};

// Groups for the colour and font lists, drawing, the calculator dialogs and the calendars;
// the edit fields do not read them and the program sets none of their options.
class ColorListSection : public UISection {};
// Empty groups: they carry only what UISection and BaseSection provide.
class FontListSection : public UISection {};
class DrawSection : public UISection {};
class CalcDialogSection : public UISection {};
class CalendarSection : public UISection {};

// The shared look-and-feel settings of the edit controls. A change in any group is told to
// every registered control, which then refreshes itself.
class UICtrl : public BaseComponent {
 public:
  // The owner is optional and defaults to none.
  explicit UICtrl(Component* owner = nullptr);
  ~UICtrl() override;

  // Dereferences the owned group. The returned reference stays valid only as long as this UICtrl.
  InputSection& inputSettings() { return *m_inputSettings; }
  const InputSection& inputSettings() const { return *m_inputSettings; }
  ColorSection& colorSettings() { return *m_colorSettings; }
  const ColorSection& colorSettings() const { return *m_colorSettings; }

 private:
  void connect(BaseSection& Section);

  // Each group is exclusively owned and is destroyed with the UICtrl, in reverse order of these
  // declarations.
  std::unique_ptr<InputSection> m_inputSettings;
  std::unique_ptr<ColorSection> m_colorSettings;
  // These five are owned like the two above, but no public accessor returns them.
  std::unique_ptr<ColorListSection> m_colorListSettings;
  std::unique_ptr<FontListSection> m_fontListSettings;
  std::unique_ptr<DrawSection> m_drawSettings;
  std::unique_ptr<CalcDialogSection> m_calcDialogSettings;
  std::unique_ptr<CalendarSection> m_calendarSettings;
};
