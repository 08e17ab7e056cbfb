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

// Design widths of the keys; every key is KeyHeight high.
constexpr int FunctionWidth = TKeypad::KeyWidth;
constexpr int DigitWidth = 42;
constexpr int ClearWidth = 45;       // AC, C, backspace and the functions button
constexpr int CopyMemoryWidth = 33;  // the narrow key beside equals

struct TKeyDef {
  const char* Name;
  int Width;
  const char* Caption;  // UTF-8; empty for a key that shows a picture
  std::optional<TGlyph> Glyph;
  const char* Hint;  // empty: the key has none
};

// Every key of the panel. The digit, point and bracket keys have no hint.
const std::array KeyDefs{
    TKeyDef{"CopyBtn", FunctionWidth, "", TGlyph::Copy,
            "<b>Copy</b> Value as displayed<br>to ClipBoard.<br>ShortCut: [Ctrl-C] or [Ctrl-Ins]"},
    TKeyDef{"PasteBtn", FunctionWidth, "", TGlyph::Paste,
            "<b>Paste</b> Value<br>from Clipboard.<br>Shortcut: [Ctrl-V] or [Shift-Ins]"},
    TKeyDef{"HelpBtn", FunctionWidth, "", TGlyph::Help, "<b>Help</b> System.<br>Shortcut: [F1]"},
    TKeyDef{"AboutBtn", FunctionWidth, "", TGlyph::Info,
            "<b>Info</b> about<br><b>Abacon Pro</b><br>Shortcut: [Alt-I]"},
    TKeyDef{"PrintBtn", FunctionWidth, "", TGlyph::Print,
            "<b>Print</b> Paper Trail<br>- even if not visible.<br>Shortcut: [Ctrl-P]"},
    TKeyDef{"HistoryBtn", FunctionWidth, "", TGlyph::History,
            "<b>History List</b><br>- Last 10 Results<br>as displayed.<br>Shortcut: [Alt-H]"},
    TKeyDef{"SinBtn", FunctionWidth, "sin", {}, "<b>Sine</b><br>Shortcut: [S]"},
    TKeyDef{"CosBtn", FunctionWidth, "cos", {}, "<b>Cosine</b><br>Shortcut: [B]"},
    TKeyDef{"TanBtn", FunctionWidth, "tan", {}, "<b>Tangent</b><br>Shortcut: [T]"},
    TKeyDef{"PercentBtn", FunctionWidth, "%", {}, "<b>Percentage</b><br>Shortcut: [%]"},
    TKeyDef{"RadBtn",
            FunctionWidth,
            "",
            {},
            "Toggle <b>Angle Type</b><br>Radians, Degrees<br> or Gradients.<br>Shortcut: [M]"},
    TKeyDef{"InvBtn", FunctionWidth, "inv", {}, "Toggle <b>Inverse</b><br>Operation.<br>ShortCut: [V]"},
    TKeyDef{"HypBtn",
            FunctionWidth,
            "hyp",
            {},
            "Toggle <b>Hyperbolic</b><br>Trigonometric Functions.<br>Shortcut: [H]"},
    TKeyDef{"PowerBtn", FunctionWidth, "xʸ", {}, "Raise to the <b>Power</b><br>Shortcut: [^]"},
    TKeyDef{"SquareBtn", FunctionWidth, "x²", {}, "<b>Square</b><br>Shortcut: [Alt-2]"},
    TKeyDef{"SqRootBtn", FunctionWidth, "√x", {}, "<b>Square Root</b><br>Shortcut: [R]"},
    TKeyDef{"InverseBtn", FunctionWidth, "1/x", {}, "<b>Reciprocal</b> or<br>Invert Value.<br>Shortcut: [I]"},
    TKeyDef{"LogBtn", FunctionWidth, "log", {}, "<b>Logarithm</b> to<br>Base 10.<br>Shortcut: [L]"},
    TKeyDef{"LNBtn", FunctionWidth, "ln", {}, "<b>Natural Logarithm</b>.<br>Shortcut: [N]"},
    TKeyDef{"Log2Btn", FunctionWidth, "lg2", {}, "<b>Logarithm</b> to<br>Base 2.<br>Shortcut: [G]"},
    TKeyDef{
        "ExpressionBtn",
        FunctionWidth,
        "expr",
        {},
        "Displays a Dialog with<br>the data that has<br>been entered as an<br><b>editable expression</b>.<br>"
        "Shortcut: [Q]"},
    TKeyDef{
        "DMSBtn", FunctionWidth, "°′″", {}, "Enter <b>Degrees/<br>Minutes/Seconds</b>.<br>Shortcut: [Alt-D]"},
    TKeyDef{"OptionsBtn", FunctionWidth, "⚙", {}, "Calculator <b>Options</b>.<br>ShortCut: [F10]"},
    TKeyDef{"SevenBtn", DigitWidth, "7", {}, ""},
    TKeyDef{"EightBtn", DigitWidth, "8", {}, ""},
    TKeyDef{"NineBtn", DigitWidth, "9", {}, ""},
    TKeyDef{"MultiplyBtn", FunctionWidth, "×", {}, "<b>Multiply</b><br>Shortcut: [*] or [X]"},
    TKeyDef{"PiBtn", FunctionWidth, "π", {}, "<b>Pi</b> (Constant).<br>Shortcut: [P]"},
    TKeyDef{"AllClearBtn", ClearWidth, "AC", {}, "<b>All Clear</b><br>Shortcut: [A]"},
    TKeyDef{"MemoryClearBtn", FunctionWidth, "MC", {}, "<b>Clear</b> Memory.<br>Shortcut: [F6]"},
    TKeyDef{"FourBtn", DigitWidth, "4", {}, ""},
    TKeyDef{"FiveBtn", DigitWidth, "5", {}, ""},
    TKeyDef{"SixBtn", DigitWidth, "6", {}, ""},
    TKeyDef{"DivideBtn", FunctionWidth, "÷", {}, "<b>Divide</b><br>Shortcut [/]"},
    TKeyDef{"EBtn", FunctionWidth, "e", {}, "<b>Natural Constant</b>.<br>Shortcut: [Ctrl-E]"},
    TKeyDef{"ClearBtn", ClearWidth, "C", {}, "<b>Clear</b><br>Shortcut: [C]<br>or [Delete]"},
    TKeyDef{"MemoryAddBtn", FunctionWidth, "M+", {}, "<b>Add</b> To Memory.<br>Shortcut: [F7]"},
    TKeyDef{"OneBtn", DigitWidth, "1", {}, ""},
    TKeyDef{"TwoBtn", DigitWidth, "2", {}, ""},
    TKeyDef{"ThreeBtn", DigitWidth, "3", {}, ""},
    TKeyDef{"AddBtn", FunctionWidth, "+", {}, "<b>Add</b><br>Shortcut: [+]"},
    TKeyDef{"ConstantsBtn", FunctionWidth, "K", {}, "Additional <b>Constants</b>.<br>Shortcut: [Alt-C]"},
    TKeyDef{"BackSpaceBtn", ClearWidth, "⌫", {}, "<b>Delete</b> last digit.<br>Shortcut: [Backspace]"},
    TKeyDef{"MemorySubtractBtn", FunctionWidth, "M-", {}, "<b>Subtract</b> From Memory.<br>Shortcut: [F8]"},
    TKeyDef{"ZeroBtn", DigitWidth, "0", {}, ""},
    TKeyDef{"PointBtn", DigitWidth, ".", {}, ""},
    TKeyDef{"ChangeSignBtn", DigitWidth, "±", {}, "<b>Change Sign</b>.<br>Shortcut: [Z]"},
    TKeyDef{"SubtractBtn", FunctionWidth, "−", {}, "<b>Subtract</b><br>Shortcut: [-]"},
    TKeyDef{"FunctionBtn", ClearWidth, "f(x)", {}, "Additional <b>Functions</b><br>Shortcut: [F]"},
    TKeyDef{"MemoryRecallBtn", FunctionWidth, "MR", {}, "<b>Recall</b> Memory.<br>Shortcut: [F9]"},
    TKeyDef{"LeftBracketBtn", DigitWidth, "(", {}, ""},
    TKeyDef{"RightBracketBtn", DigitWidth, ")", {}, ""},
    TKeyDef{"ExpBtn", DigitWidth, "exp", {}, "Enter <b>Exponent</b><br>Shortcut: [E]"},
    TKeyDef{"EqualsBtn",
            2 * FunctionWidth + ClearWidth,
            "=",
            {},
            "<b>Evaluate</b><br>Shortcut: [=]<br>or [Enter]"},
    TKeyDef{"CopyMemoryBtn", CopyMemoryWidth, "", TGlyph::CopyMemory,
            "<b>Copy</b> Memory<br>as Displayed<br>to ClipBoard.<br>Shortcut: [F5]"},
};

// One place on a row: a control by name, its design width and whether a 2-pixel gap goes
// before it. A name the panel does not hold (yet) leaves its place empty: every key keeps its
// design size and its column.
struct TSlot {
  const char* Name;
  int Width;
  bool Gap = false;
};

// The rows under the value display; each row is one key height below the previous one, the
// digit block starts 2 pixels lower. Zero widths take the control's own width.
struct TRow {
  int ExtraTop;
  std::array<TSlot, 8> Slots;
};

const std::array<TRow, 8> Rows{{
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

constexpr int Margin = 4;
// The width a key is designed with, kept apart from the width it is given on its row.
constexpr const char* DesignWidth = "designWidth";

QLabel* MakeDisplay(QWidget* Parent, const char* Name, const char* Hint) {
  auto* Display = new QLabel(QStringLiteral(" "), Parent);
  Display->setObjectName(QString::fromLatin1(Name));
  Display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetHint(Display, QString::fromUtf8(Hint));
  Display->setTextFormat(Qt::PlainText);
  return Display;
}

}  // namespace

TKeypad::TKeypad(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("KeypadPanel"));
  // The panel takes the focus from a click, so that no key keeps it.
  setFocusPolicy(Qt::ClickFocus);

  FValueDisplay = MakeDisplay(this, "ValueDisplay", "Current <b>Value</b>.");
  FMemoryDisplay = MakeDisplay(this, "MemoryDisplay", "Contents of <b>Memory</b>.");
  TakeFocusOnPress(FValueDisplay);
  TakeFocusOnPress(FMemoryDisplay);

  FDPSpin = new QSpinBox(this);
  FDPSpin->setObjectName(QStringLiteral("DPSpin"));
  FDPSpin->setRange(0, 18);
  FDPSpin->setAlignment(Qt::AlignCenter);
  SetHint(FDPSpin, QStringLiteral("Decimal Places"));
  // Only the arrows change the places; typed digits are ignored.
  FDPSpin->findChild<QLineEdit*>()->setReadOnly(true);

  for (const TKeyDef& Def : KeyDefs) {
    QToolButton* Button = AddButton(QString::fromLatin1(Def.Name), Def.Width);
    Button->setText(QString::fromUtf8(Def.Caption));
    if (*Def.Hint) SetHint(Button, QString::fromUtf8(Def.Hint));
    if (Def.Glyph) Button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  // The backspace and options keys leave the focus where it is.
  for (QToolButton* Button : std::as_const(FButtons))
    if (Button->objectName() != QLatin1String("BackSpaceBtn") &&
        Button->objectName() != QLatin1String("OptionsBtn"))
      TakeFocusOnPress(Button);
  for (const char* Toggle : {"InvBtn", "HypBtn"})
    FButtons.value(QString::fromLatin1(Toggle))->setCheckable(true);
  SetGlyphInk(palette().color(QPalette::ButtonText));
}

QToolButton* TKeypad::AddButton(const QString& Name, int Width) {
  auto* Button = new QToolButton(this);
  Button->setObjectName(Name);
  Button->setFixedSize(Width, KeyHeight);
  Button->setProperty(DesignWidth, Width);
  Button->setFocusPolicy(Qt::NoFocus);
  Button->setAutoRaise(false);
  FButtons.insert(Name, Button);
  return Button;
}

void TKeypad::SetGlyphInk(const QColor& Ink) {
  for (const TKeyDef& Def : KeyDefs)
    if (Def.Glyph) FButtons.value(QString::fromLatin1(Def.Name))->setIcon(GlyphIcon(*Def.Glyph, Ink));
}

void TKeypad::UpdateLayout() {
  const int ClientWidth = 8 * KeyWidth + 8;
  const int DisplayHeight = fontMetrics().height() + 10;
  FValueDisplay->setGeometry(Margin, 2, ClientWidth - 2 * Margin, DisplayHeight);

  int Top = FValueDisplay->geometry().bottom() + 1 + Margin;
  bool FirstRow = true;
  for (const TRow& Row : Rows) {
    if (!FirstRow) Top += KeyHeight + Row.ExtraTop;
    FirstRow = false;
    int Left = Margin;
    for (const TSlot& Slot : Row.Slots) {
      if (!Slot.Name) break;
      if (Slot.Gap) Left += 2;
      const QString Name = QString::fromLatin1(Slot.Name);
      QWidget* Control =
          Name == FDPSpin->objectName() ? static_cast<QWidget*>(FDPSpin) : FButtons.value(Name);
      const int Width = Slot.Width > 0 ? Slot.Width : (Control ? Control->property(DesignWidth).toInt() : 0);
      if (Control) Control->setGeometry(Left, Top, Width, KeyHeight);
      Left += Width;
    }
  }

  FMemoryDisplay->setGeometry(Margin, Top + KeyHeight + Margin, FValueDisplay->width(), DisplayHeight);
  setFixedSize(ClientWidth, FMemoryDisplay->geometry().bottom() + 1 + Margin);
}

void TKeypad::TakeFocusOnPress(QWidget* Control) { Control->installEventFilter(this); }

bool TKeypad::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonPress) setFocus(Qt::MouseFocusReason);
  return QWidget::eventFilter(Watched, Event);
}
