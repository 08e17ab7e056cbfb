/*
 * Builds the calculator's keypad panel from two static tables. One table names every key with its
 * design width, its caption or picture, and its hint; the other places those controls row by row
 * under the value display. The constructor creates the two read-only displays, the decimal-places
 * spinner and one fixed-size tool button per key, keeping each button in a hash by name and
 * storing its design width as a widget property. updateLayout later walks the row table, reads
 * those widths back, sets every control's geometry and then sizes the panel. Presses on the keys
 * and displays are filtered so that the keyboard focus moves to the panel instead of staying on a
 * button.
 */
#include "keypad.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <array>
#include <optional>

#include "app/dialogs/dialog_support.h"
#include "glyphs.h"

namespace {

// Design widths of the keys; every key is keyHeight high.
constexpr int FunctionWidth = Keypad::keyWidth;
// Three digit keys side by side take 3 × 42 = 126 pixels, the span of the digit block before its
// first gap on each digit row.
constexpr int DigitWidth = 42;
constexpr int ClearWidth = 45;       // AC, C, backspace and the functions button
constexpr int CopyMemoryWidth = 33;  // the narrow key beside equals

// One key of the panel. The name becomes the button's object name and its key in the button hash,
// and the width becomes its fixed design width.
struct KeyDef {
  const char* name;
  int width;
  const char* caption;  // UTF-8; empty for a key that shows a picture
  // When set, the constructor switches the button to icon-only and setGlyphInk paints this
  // picture; keys without one show only their caption.
  std::optional<Glyph> glyph;
  const char* hint;  // empty: the key has none
};

// Every key of the panel. The digit, point and bracket keys have no hint.
const std::array KeyDefs{
    KeyDef{"CopyBtn", FunctionWidth, "", Glyph::Copy,
           "<b>Copy</b> Value as displayed<br>to ClipBoard.<br>ShortCut: [Ctrl-C] or [Ctrl-Ins]"},
    KeyDef{"PasteBtn", FunctionWidth, "", Glyph::Paste,
           "<b>Paste</b> Value<br>from Clipboard.<br>Shortcut: [Ctrl-V] or [Shift-Ins]"},
    KeyDef{"HelpBtn", FunctionWidth, "", Glyph::Help, "<b>Help</b> System.<br>Shortcut: [F1]"},
    KeyDef{"AboutBtn", FunctionWidth, "", Glyph::Info,
           "<b>Info</b> about<br><b>Abacon Pro</b><br>Shortcut: [Alt-I]"},
    KeyDef{"PrintBtn", FunctionWidth, "", Glyph::Print,
           "<b>Print</b> Paper Trail<br>- even if not visible.<br>Shortcut: [Ctrl-P]"},
    KeyDef{"HistoryBtn", FunctionWidth, "", Glyph::History,
           "<b>History List</b><br>- Last 10 Results<br>as displayed.<br>Shortcut: [Alt-H]"},
    KeyDef{"SinBtn", FunctionWidth, "sin", {}, "<b>Sine</b><br>Shortcut: [S]"},
    KeyDef{"CosBtn", FunctionWidth, "cos", {}, "<b>Cosine</b><br>Shortcut: [B]"},
    KeyDef{"TanBtn", FunctionWidth, "tan", {}, "<b>Tangent</b><br>Shortcut: [T]"},
    KeyDef{"PercentBtn", FunctionWidth, "%", {}, "<b>Percentage</b><br>Shortcut: [%]"},
    KeyDef{"RadBtn",
           FunctionWidth,
           "",
           {},
           "Toggle <b>Angle Type</b><br>Radians, Degrees<br> or Gradients.<br>Shortcut: [M]"},
    KeyDef{"InvBtn", FunctionWidth, "inv", {}, "Toggle <b>Inverse</b><br>Operation.<br>ShortCut: [V]"},
    KeyDef{"HypBtn",
           FunctionWidth,
           "hyp",
           {},
           "Toggle <b>Hyperbolic</b><br>Trigonometric Functions.<br>Shortcut: [H]"},
    KeyDef{"PowerBtn", FunctionWidth, "xʸ", {}, "Raise to the <b>Power</b><br>Shortcut: [^]"},
    KeyDef{"SquareBtn", FunctionWidth, "x²", {}, "<b>Square</b><br>Shortcut: [Alt-2]"},
    KeyDef{"SqRootBtn", FunctionWidth, "√x", {}, "<b>Square Root</b><br>Shortcut: [R]"},
    KeyDef{"InverseBtn", FunctionWidth, "1/x", {}, "<b>Reciprocal</b> or<br>Invert Value.<br>Shortcut: [I]"},
    KeyDef{"LogBtn", FunctionWidth, "log", {}, "<b>Logarithm</b> to<br>Base 10.<br>Shortcut: [L]"},
    KeyDef{"LNBtn", FunctionWidth, "ln", {}, "<b>Natural Logarithm</b>.<br>Shortcut: [N]"},
    KeyDef{"Log2Btn", FunctionWidth, "lg2", {}, "<b>Logarithm</b> to<br>Base 2.<br>Shortcut: [G]"},
    KeyDef{
        "ExpressionBtn",
        FunctionWidth,
        "expr",
        {},
        "Displays a Dialog with<br>the data that has<br>been entered as an<br><b>editable expression</b>.<br>"
        "Shortcut: [Q]"},
    KeyDef{
        "DMSBtn", FunctionWidth, "°′″", {}, "Enter <b>Degrees/<br>Minutes/Seconds</b>.<br>Shortcut: [Alt-D]"},
    KeyDef{"OptionsBtn", FunctionWidth, "⚙", {}, "Calculator <b>Options</b>.<br>ShortCut: [F10]"},
    KeyDef{"SevenBtn", DigitWidth, "7", {}, ""},
    KeyDef{"EightBtn", DigitWidth, "8", {}, ""},
    KeyDef{"NineBtn", DigitWidth, "9", {}, ""},
    KeyDef{"MultiplyBtn", FunctionWidth, "×", {}, "<b>Multiply</b><br>Shortcut: [*] or [X]"},
    KeyDef{"PiBtn", FunctionWidth, "π", {}, "<b>Pi</b> (Constant).<br>Shortcut: [P]"},
    KeyDef{"AllClearBtn", ClearWidth, "AC", {}, "<b>All Clear</b><br>Shortcut: [A]"},
    KeyDef{"MemoryClearBtn", FunctionWidth, "MC", {}, "<b>Clear</b> Memory.<br>Shortcut: [F6]"},
    KeyDef{"FourBtn", DigitWidth, "4", {}, ""},
    KeyDef{"FiveBtn", DigitWidth, "5", {}, ""},
    KeyDef{"SixBtn", DigitWidth, "6", {}, ""},
    KeyDef{"DivideBtn", FunctionWidth, "÷", {}, "<b>Divide</b><br>Shortcut [/]"},
    KeyDef{"EBtn", FunctionWidth, "e", {}, "<b>Natural Constant</b>.<br>Shortcut: [Ctrl-E]"},
    KeyDef{"ClearBtn", ClearWidth, "C", {}, "<b>Clear</b><br>Shortcut: [C]<br>or [Delete]"},
    KeyDef{"MemoryAddBtn", FunctionWidth, "M+", {}, "<b>Add</b> To Memory.<br>Shortcut: [F7]"},
    KeyDef{"OneBtn", DigitWidth, "1", {}, ""},
    KeyDef{"TwoBtn", DigitWidth, "2", {}, ""},
    KeyDef{"ThreeBtn", DigitWidth, "3", {}, ""},
    KeyDef{"AddBtn", FunctionWidth, "+", {}, "<b>Add</b><br>Shortcut: [+]"},
    KeyDef{"ConstantsBtn", FunctionWidth, "K", {}, "Additional <b>Constants</b>.<br>Shortcut: [Alt-C]"},
    KeyDef{"BackSpaceBtn", ClearWidth, "⌫", {}, "<b>Delete</b> last digit.<br>Shortcut: [Backspace]"},
    KeyDef{"MemorySubtractBtn", FunctionWidth, "M-", {}, "<b>Subtract</b> From Memory.<br>Shortcut: [F8]"},
    KeyDef{"ZeroBtn", DigitWidth, "0", {}, ""},
    KeyDef{"PointBtn", DigitWidth, ".", {}, ""},
    KeyDef{"ChangeSignBtn", DigitWidth, "±", {}, "<b>Change Sign</b>.<br>Shortcut: [Z]"},
    KeyDef{"SubtractBtn", FunctionWidth, "−", {}, "<b>Subtract</b><br>Shortcut: [-]"},
    KeyDef{"FunctionBtn", ClearWidth, "f(x)", {}, "Additional <b>Functions</b><br>Shortcut: [F]"},
    KeyDef{"MemoryRecallBtn", FunctionWidth, "MR", {}, "<b>Recall</b> Memory.<br>Shortcut: [F9]"},
    KeyDef{"LeftBracketBtn", DigitWidth, "(", {}, ""},
    KeyDef{"RightBracketBtn", DigitWidth, ")", {}, ""},
    KeyDef{"ExpBtn", DigitWidth, "exp", {}, "Enter <b>Exponent</b><br>Shortcut: [E]"},
    KeyDef{"EqualsBtn",
           2 * FunctionWidth + ClearWidth,
           "=",
           {},
           "<b>Evaluate</b><br>Shortcut: [=]<br>or [Enter]"},
    KeyDef{"CopyMemoryBtn", CopyMemoryWidth, "", Glyph::CopyMemory,
           "<b>Copy</b> Memory<br>as Displayed<br>to ClipBoard.<br>Shortcut: [F5]"},
};

// One place on a row: a control by name, its design width and whether a 2-pixel gap goes
// before it. A name the panel does not hold (yet) leaves its place empty: every key keeps its
// design size and its column.
struct Slot {
  // Matched against the spinner's object name or the button hash; null ends the row.
  const char* name;
  // A positive value overrides the control's design width; zero takes the stored design width.
  int width;
  // Adds 2 pixels to the running left edge before this control is placed.
  bool gap = false;
};

// The rows under the value display; each row is one key height below the previous one, the
// digit block starts 2 pixels lower. Zero widths take the control's own width.
struct Row {
  // Extra pixels added to the step from the previous row. It is ignored on the first row, which
  // always starts right under the value display.
  int extraTop;
  // Up to 8 places, read left to right until the first null name.
  std::array<Slot, 8> slotsValue;
};

// The first row fills exactly the 280 pixels between the margins: two 35-pixel keys, two 2-pixel
// gaps, the 66-pixel spinner and four more keys, 70 + 4 + 66 + 140 = 280. The digit rows reach the
// same sum: 126 + 2 + 35 + 35 + 45 + 2 + 35.
const std::array<Row, 8> rows{{
    {0,
     {{{"CopyBtn", 0},
       {"PasteBtn", 0},
       {"DPSpin", 2 * FunctionWidth - 4, true},
       {"HelpBtn", 0, true},
       {"AboutBtn", 0},
       {"PrintBtn", 0},
       {"HistoryBtn", 0},
       {nullptr, 0}}}},
    {0,
     {{{"SinBtn", 0},
       {"CosBtn", 0},
       {"TanBtn", 0},
       {"PercentBtn", 0},
       {"RadBtn", 0},
       {"InvBtn", 0},
       {"HypBtn", 0},
       {"ExpressionBtn", FunctionWidth}}}},
    {0,
     {{{"PowerBtn", 0},
       {"SquareBtn", 0},
       {"SqRootBtn", 0},
       {"InverseBtn", 0},
       {"LogBtn", 0},
       {"LNBtn", 0},
       {"Log2Btn", 0},
       {"OptionsBtn", FunctionWidth}}}},
    {2,
     {{{"SevenBtn", 0},
       {"EightBtn", 0},
       {"NineBtn", 0},
       {"MultiplyBtn", 0, true},
       {"PiBtn", 0},
       {"AllClearBtn", 0},
       {"MemoryClearBtn", 0, true},
       {nullptr, 0}}}},
    {0,
     {{{"FourBtn", 0},
       {"FiveBtn", 0},
       {"SixBtn", 0},
       {"DivideBtn", 0, true},
       {"EBtn", 0},
       {"ClearBtn", 0},
       {"MemoryAddBtn", 0, true},
       {nullptr, 0}}}},
    {0,
     {{{"OneBtn", 0},
       {"TwoBtn", 0},
       {"ThreeBtn", 0},
       {"AddBtn", 0, true},
       {"ConstantsBtn", 0},
       {"BackSpaceBtn", 0},
       {"MemorySubtractBtn", 0, true},
       {nullptr, 0}}}},
    {0,
     {{{"ZeroBtn", 0},
       {"PointBtn", 0},
       {"ChangeSignBtn", 0},
       {"SubtractBtn", 0, true},
       {"DMSBtn", FunctionWidth},
       {"FunctionBtn", 0},
       {"MemoryRecallBtn", 0, true},
       {nullptr, 0}}}},
    {0,
     {{{"LeftBracketBtn", 0},
       {"RightBracketBtn", 0},
       {"ExpBtn", 0},
       {"EqualsBtn", 0, true},
       {"CopyMemoryBtn", 0, true},
       {nullptr, 0},
       {nullptr, 0},
       {nullptr, 0}}}},
}};

// Gap between the panel's edges and its displays and rows; each row starts this far from the left,
// and the memory display sits this far below the last row.
constexpr int margin = 4;
// The width a key is designed with, kept apart from the width it is given on its row.
constexpr const char* DesignWidth = "designWidth";

// Creates a right-aligned label for a value. Plain text format keeps characters in the engine's
// strings from being read as markup, and the initial single space is replaced once the window
// writes a value.
QLabel* makeDisplay(QWidget* parent, const char* name, const char* hint) {
  auto* display = new QLabel(QStringLiteral(" "), parent);
  display->setObjectName(QString::fromLatin1(name));
  display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setHint(display, QString::fromUtf8(hint));
  display->setTextFormat(Qt::PlainText);
  return display;
}

}  // namespace

Keypad::Keypad(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("KeypadPanel"));
  // The panel takes the focus from a click, so that no key keeps it.
  setFocusPolicy(Qt::ClickFocus);

  m_valueDisplay = makeDisplay(this, "ValueDisplay", "Current <b>Value</b>.");
  m_memoryDisplay = makeDisplay(this, "MemoryDisplay", "Contents of <b>Memory</b>.");
  takeFocusOnPress(m_valueDisplay);
  takeFocusOnPress(m_memoryDisplay);

  // The spinner is not in the button hash. updateLayout finds it by this object name, and the
  // first row gives it an explicit width because it carries no design width property.
  m_dpSpin = new QSpinBox(this);
  m_dpSpin->setObjectName(QStringLiteral("DPSpin"));
  // 0 to 18 places. MainForm copies changes into the calculator's decimal places and writes the
  // engine's value back here.
  m_dpSpin->setRange(0, 18);
  m_dpSpin->setAlignment(Qt::AlignCenter);
  setHint(m_dpSpin, QStringLiteral("Decimal Places"));
  // Only the arrows change the places; typed digits are ignored.
  m_dpSpin->findChild<QLineEdit*>()->setReadOnly(true);

  // Buttons are created in table order and stored in the hash under their names; a name given
  // twice would leave only the later button in the hash.
  for (const KeyDef& def : KeyDefs) {
    QToolButton* button = addButton(QString::fromLatin1(def.name), def.width);
    button->setText(QString::fromUtf8(def.caption));
    // A key whose hint is an empty string gets no tooltip.
    if (*def.hint) setHint(button, QString::fromUtf8(def.hint));
    // Glyph keys have an empty caption and show only the icon that setGlyphInk sets at the end of
    // the constructor.
    if (def.glyph) button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  // The backspace and options keys leave the focus where it is.
  for (QToolButton* button : std::as_const(m_buttons))
    if (button->objectName() != QLatin1String("BackSpaceBtn") &&
        button->objectName() != QLatin1String("OptionsBtn"))
      takeFocusOnPress(button);
  // Only these two keys keep a pressed state; MainForm sets it from the engine's inverse and
  // hyperbolic flags.
  for (const char* Toggle : {"InvBtn", "HypBtn"})
    m_buttons.value(QString::fromLatin1(Toggle))->setCheckable(true);
  // The first icons are drawn in the palette's button text colour; MainForm redraws them in the
  // style's text colour when it applies a style.
  setGlyphInk(palette().color(QPalette::ButtonText));
}

// The fixed size pins the key to width × keyHeight, and the same width is stored as the
// DesignWidth property so that updateLayout can read it back for slots of zero width. NoFocus
// keeps a clicked key from taking the keyboard focus.
QToolButton* Keypad::addButton(const QString& name, int width) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setFixedSize(width, keyHeight);
  button->setProperty(DesignWidth, width);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRaise(false);
  m_buttons.insert(name, button);
  return button;
}

// Looks each glyph key up by name and replaces its icon; keys without a glyph keep what they have.
void Keypad::setGlyphInk(const QColor& ink) {
  for (const KeyDef& def : KeyDefs)
    if (def.glyph) m_buttons.value(QString::fromLatin1(def.name))->setIcon(glyphIcon(*def.glyph, ink));
}

void Keypad::updateLayout() {
  // Eight function keys plus 8 pixels: 8 × 35 + 8 = 288, leaving 280 between the two 4-pixel
  // margins.
  const int clientWidth = 8 * keyWidth + 8;
  const int displayHeight = fontMetrics().height() + 10;
  m_valueDisplay->setGeometry(margin, 2, clientWidth - 2 * margin, displayHeight);

  // With a 26-pixel display at y = 2, its bottom is 27, so the first row starts at 27 + 1 + 4 =
  // 32.
  int top = m_valueDisplay->geometry().bottom() + 1 + margin;
  bool firstRow = true;
  for (const Row& row : rows) {
    // Each later row is one key height lower plus its extraTop: rows start at 32, 62 and 92, then
    // 124 for the digit block, and 154, 184, 214 and 244 after it.
    if (!firstRow) top += keyHeight + row.extraTop;
    firstRow = false;
    int left = margin;
    for (const Slot& slot : row.slotsValue) {
      // A null name ends the row, and the remaining slots are not read.
      if (!slot.name) break;
      if (slot.gap) left += 2;
      const QString name = QString::fromLatin1(slot.name);
      QWidget* control =
          name == m_dpSpin->objectName() ? static_cast<QWidget*>(m_dpSpin) : m_buttons.value(name);
      // A positive slot width wins, as with the spinner's 66 or the fixed 35 of the expression and
      // options keys; otherwise the control's stored design width is used. When the name matches
      // no control, left moves only by a positive slot width.
      const int width = slot.width > 0 ? slot.width : (control ? control->property(DesignWidth).toInt() : 0);
      if (control) control->setGeometry(left, top, width, keyHeight);
      left += width;
    }
  }

  // With the last row at 244, the memory display starts at 244 + 30 + 4 = 278 and is as wide as
  // the value display.
  m_memoryDisplay->setGeometry(margin, top + keyHeight + margin, m_valueDisplay->width(), displayHeight);
  // The panel ends 4 pixels below the memory display: bottom 278 + 26 − 1 = 303, so the height is
  // 303 + 1 + 4 = 308 in the example.
  setFixedSize(clientWidth, m_memoryDisplay->geometry().bottom() + 1 + margin);
}

// The panel itself becomes the control's filter, so every event of the control passes through
// eventFilter below first.
void Keypad::takeFocusOnPress(QWidget* control) { control->installEventFilter(this); }

bool Keypad::eventFilter(QObject* watched, QEvent* event) {
  // Every mouse press on a filtered control moves the focus to the panel. The base filter's result
  // is returned, so the press still reaches the control and the click goes ahead.
  if (event->type() == QEvent::MouseButtonPress) setFocus(Qt::MouseFocusReason);
  return QWidget::eventFilter(watched, event);
}
