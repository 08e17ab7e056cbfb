// The five pages of the preferences dialog: which control edits which preference, with its
// caption and hint.

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/data/general_dm.h"
#include "app/data/preferences.h"
#include "controls/base_edit.h"
#include "controls/numeric_edits.h"
#include "controls/spin_edit.h"
#include "controls/ui_ctrl.h"
#include "dialog_support.h"
#include "engine/calculator.h"
#include "format/formatter_component.h"
#include "pref_form.h"
#include "pref_pickers.h"
#include "update_form.h"

namespace {

// A group of radio buttons (or check boxes) in a titled box; the group and its box carry Name.
QButtonGroup* Choices(QWidget* Parent, QVBoxLayout* Into, const char* Name, const QString& Title,
                      const QStringList& Captions, bool Checks, const char* Hint, int Columns = 1) {
  auto* Box = new QGroupBox(Title, Parent);
  Box->setObjectName(QString::fromLatin1(Name) + QStringLiteral("Box"));
  if (*Hint) SetHint(Box, QString::fromUtf8(Hint));
  auto* Grid = new QGridLayout(Box);
  auto* Group = new QButtonGroup(Parent);
  Group->setObjectName(QString::fromLatin1(Name));
  Group->setExclusive(!Checks);
  const int Rows = (static_cast<int>(Captions.size()) + Columns - 1) / Columns;
  for (int i = 0; i < Captions.size(); ++i) {
    QAbstractButton* Button = Checks ? static_cast<QAbstractButton*>(new QCheckBox(Captions[i], Box))
                                     : static_cast<QAbstractButton*>(new QRadioButton(Captions[i], Box));
    Button->setObjectName(QString::fromLatin1(Name) + QString::number(i));
    Group->addButton(Button, i);
    Grid->addWidget(Button, i % Rows, i / Rows);
  }
  Into->addWidget(Box);
  return Group;
}

QLabel* Caption(const QString& Text, QWidget* Buddy) {
  auto* Label = new QLabel(Text, Buddy->parentWidget());
  Label->setBuddy(Buddy);
  return Label;
}

// The font picker and its size field on one row.
QWidget* FontRow(QWidget* Parent, QFontComboBox* Fonts, TQorSpinEdit* Size) {
  auto* Row = new QWidget(Parent);
  auto* Layout = new QHBoxLayout(Row);
  Layout->setContentsMargins(0, 0, 0, 0);
  Fonts->setParent(Row);
  Size->setParent(Row);
  Layout->addWidget(Fonts, 1);
  Layout->addWidget(Size);
  return Row;
}

}  // namespace

void TPrefForm::AddColour(QFormLayout* Into, QWidget* Page, const char* Name, const char* CaptionText,
                          const char* Hint, std::function<TColor()> Get, std::function<void(TColor)> Set) {
  auto* Picker = new TColourPicker(QString::fromLatin1(Name), Page);
  SetHint(Picker->Combo(), QString::fromUtf8(Hint));
  FLoaders.push_back([Picker, Get] { Picker->SetColour(Get()); });
  Picker->OnChange = [this, Set](TColor Colour) {
    Set(Colour);
    Changed();
  };
  Into->addRow(Caption(QString::fromLatin1(CaptionText), Picker->Combo()), Picker);
}

void TPrefForm::AddColour(QFormLayout* Into, QWidget* Page, const char* Name, const char* CaptionText,
                          const char* Hint, TColor& Value) {
  AddColour(
      Into, Page, Name, CaptionText, Hint, [&Value] { return Value; },
      [&Value](TColor Colour) { Value = Colour; });
}

void TPrefForm::BuildDetails(QWidget* Page) {
  TQorColorSection& Colours = FDM.DefUICtrl().ColorSettings();
  TQorFloatSection& Float = FDM.DefFormatter().FloatSettings();
  TQorCalculator& Calc = FDM.QorCalculator();
  auto* Columns = new QHBoxLayout(Page);
  auto* Left = new QVBoxLayout;
  auto* Right = new QVBoxLayout;
  Columns->addLayout(Left, 1);
  Columns->addLayout(Right);

  auto* Fields = new QFormLayout;
  Left->addLayout(Fields);
  for (const bool Max : {false, true}) {
    auto* Field = new TQorFloatEdit(Page);
    Field->setObjectName(Max ? QStringLiteral("MaxValue") : QStringLiteral("MinValue"));
    Field->setAlignment(Qt::AlignRight);
    Field->SetAllowNegatives(false);
    Field->setMinimumWidth(200);
    Field->SetUICtrl(&FDM.DefUICtrl());
    if (Max) {
      Field->SetFormatter(&FDM.DefFormatter());
    } else {
      Field->SetDecimalPlaces(17);
      Field->SetDecimalOverride(true);
    }
    SetHint(Field, Max ? QStringLiteral("Any value with a Magnitude greater than this will be displayed in "
                                        "Scientific Notation.")
                       : QStringLiteral("Any value with a Magnitude less than this will be displayed in "
                                        "Scientific Notation."));
    FLoaders.push_back([Field, Max, &Float] { Field->SetAsFloat(Max ? Float.SciMax() : Float.SciMin()); });
    Field->OnExit = [this, Max](TQorBaseEdit*) { StoreSciBound(Max); };
    Fields->addRow(Caption(Max ? QStringLiteral("Max Value:") : QStringLiteral("Min Value:"), Field), Field);
  }

  struct TColourDef {
    const char* Name;
    const char* Caption;
    const char* Hint;
    TColor (TQorColorSection::*Get)() const;
    void (TQorColorSection::*Set)(TColor);
  };
  const TColourDef ColourDefs[] = {
      {"ROCCB", "Read Only Colour", "Colour of Editable Control when <b>Read Only</b>.",
       &TQorColorSection::ReadOnlyColor, &TQorColorSection::SetReadOnlyColor},
      {"FocusCCB", "Focus Colour", "Colour of Editable Control when it has the <b>Focus</b>.",
       &TQorColorSection::FocusColor, &TQorColorSection::SetFocusColor},
      {"HotCCB", "Hot Colour",
       "Colour of Editable Control when the <b>Mouse Passes</b> over it, and it is not Read Only nor has the "
       "Focus.",
       &TQorColorSection::HotColor, &TQorColorSection::SetHotColor},
  };
  for (const TColourDef& Def : ColourDefs)
    AddColour(
        Fields, Page, Def.Name, Def.Caption, Def.Hint, [&Colours, Get = Def.Get] { return (Colours.*Get)(); },
        [&Colours, Set = Def.Set](TColor Colour) { (Colours.*Set)(Colour); });

  auto* Fonts = new QFontComboBox(Page);
  Fonts->setObjectName(QStringLiteral("DefaultFCB"));
  SetHint(Fonts, QStringLiteral(
                     "Font to used as the base for Display.<br>Not all Fonts will look as equally good."));
  BindFont(Fonts, Preferences.DisplayFontName);
  TQorSpinEdit* Size =
      AddSpin(Page, "DefSizeSE", FontSizeRange,
              "Font Size to use for Display.<br>If set too large then display anomalies will occur.",
              Preferences.DisplayFontSize);
  Fields->addRow(Caption(QStringLiteral("Default Font"), Fonts), FontRow(Page, Fonts, Size));

  auto* Samples = new QGroupBox(QStringLiteral("Sample Controls"), Page);
  auto* SampleFields = new QFormLayout(Samples);
  auto* Normal = new TQorEdit(Samples);
  Normal->setObjectName(QStringLiteral("NormalEdit"));
  Normal->SetUICtrl(&FDM.DefUICtrl());
  Normal->EnterText(QStringLiteral("Normal"));
  SetHint(Normal, QStringLiteral("This is a Normal Edit"));
  auto* ReadOnly = new TQorFloatEdit(Samples);
  ReadOnly->setObjectName(QStringLiteral("ReadOnlyEdit"));
  ReadOnly->SetUICtrl(&FDM.DefUICtrl());
  ReadOnly->SetFormatter(&FDM.DefFormatter());
  ReadOnly->SetAsFloat(12345678.1234L);
  ReadOnly->SetFieldReadOnly(true);
  ReadOnly->setAlignment(Qt::AlignRight);
  ReadOnly->setMinimumWidth(200);
  SetHint(ReadOnly, QStringLiteral("This is a Read Only Numeric Edit with a Positive Value"));
  SampleFields->addRow(QStringLiteral("Normal Edit:"), Normal);
  SampleFields->addRow(QStringLiteral("Read Only Edit:"), ReadOnly);
  Left->addWidget(Samples);

  AddCheck(
      Left, "TrimTrailingCB", QStringLiteral("Trim Trailing Zeroes?"),
      "Trim Trailing Zeroes after the Decimal Point.<br>If Decimal Places is set sufficiently high then when "
      "this "
      "is checked it will act like a <em>floating decimal point</em>.",
      [&Float] { return Float.TrimTrailingZeroes(); },
      [&Float](bool On) { Float.SetTrimTrailingZeroes(On); });
  AddCheck(
      Left, "PrefixFnCB", QStringLiteral("Prefix Operation for Functions?"),
      "If checked then many of the functions (in Calculator and Expressions) will work as prefix functions - "
      "thus 5 + log 10 would be used instead of 5 + 10 log.",
      [&Calc] { return Calc.GetPrefixFunctions(); }, [&Calc](bool On) { Calc.SetPrefixFunctions(On); });
  AddCheck(
      Left, "PrecedenceCB", QStringLiteral("Normal Precedence for Operators?"),
      "If checked then 5 + 2 x 3 = 11.<br>If unchecked then 5 + 2 x 3 = 21.",
      [&Calc] { return Calc.GetPrecedence(); }, [&Calc](bool On) { Calc.SetPrecedence(On); });
  AddCheck(
      Left, "LeadingZeroesCB", QStringLiteral("Show Leading Zeroes on Secondary Units?"),
      "When displaying mixed units, like degrees and minutes, then when checked secondary (and following) "
      "units "
      "will show leading zeroes.",
      [&Float] { return Float.LeadingZeroes(); }, [&Float](bool On) { Float.SetLeadingZeroes(On); });
  AddCheck(
      Left, "HotTrackingCB", QStringLiteral("Hot Tracking on Edit Controls?"),
      "When Checked then controls indicate when the Mouse is Over them.",
      [&Colours] { return Colours.ShowHotTracking(); },
      [&Colours](bool On) { Colours.SetShowHotTracking(On); });
  AddCheck(
      Left, "ColourACBtnCB", QStringLiteral("\"Red Colour\" the AC and C?"),
      "When Checked the AC and C Buttons<br>will appear with a Maroon / Red colouring<br>independent of the "
      "Display Style.",
      [] { return Preferences.AllowACBtnColour; }, [](bool On) { Preferences.AllowACBtnColour = On; });
  Left->addStretch(1);

  QButtonGroup* Styles = Choices(Page, Right, "StyleRG", QStringLiteral("Choose Display Style"),
                                 FHost.StyleNames, false, "Choose Visual Style");
  FLoaders.push_back([Styles] {
    if (QAbstractButton* Button = Styles->button(Preferences.WindowStyle)) Button->setChecked(true);
  });
  connect(Styles, &QButtonGroup::idToggled, this, [this](int Id, bool On) {
    if (!On || FLoading) return;
    Preferences.WindowStyle = Id;
    Changed();
  });
  QButtonGroup* Thousands = Choices(Page, Right, "ThousandsRG", QStringLiteral("Thousands Separators"),
                                    {QStringLiteral("Do not Show"), QStringLiteral("Show Standard"),
                                     QStringLiteral("Show using Lakh Format")},
                                    false, "Choose how Thousands Separators should be displayed.");
  FLoaders.push_back([Thousands, &Float] {
    Thousands->button(!Float.ShowThousands() ? 0 : Float.LakhFormatting() ? 2 : 1)->setChecked(true);
  });
  connect(Thousands, &QButtonGroup::idToggled, this, [this, &Float](int Id, bool On) {
    if (!On || FLoading) return;
    Float.SetShowThousands(Id > 0);
    Float.SetLakhFormatting(Id == 2);
    Changed();
  });
  Right->addStretch(1);
}

void TPrefForm::BuildPaperTrail(QWidget* Page) {
  TPreferenceVariables& P = Preferences;
  auto* Columns = new QHBoxLayout(Page);
  auto* Fields = new QFormLayout;
  auto* Right = new QVBoxLayout;
  Columns->addLayout(Fields, 1);
  Columns->addLayout(Right);

  AddColour(Fields, Page, "PaperCCB", "Paper Trail Colour", "Background Colour of the Paper Trail.",
            P.PaperColour);
  AddColour(Fields, Page, "PaperFontCCB", "Paper Trail Font Colour", "Font Colour of the Paper Trail",
            P.PaperFontColour);

  struct TFontDef {
    const char* FontName;
    const char* SizeName;
    const char* Caption;
    const char* FontHint;
    const char* SizeHint;
    QString& Font;
    int& Size;
  };
  const TFontDef FontDefs[] = {
      {"PaperFCB", "PaperFontSizeSE", "Paper Trail Font",
       "Font to used in the Paper Trail.<br>Not all Fonts will look as equally good.",
       "Font Size to use for Paper Trail.<br>If set too large then display anomalies will occur.",
       P.PaperFontName, P.PaperFontSize},
      {"PrinterFCB", "PrinterFontSizeSE", "Printer Font", "Font to used when printing the Paper Trail.",
       "Font Size to use for printing the Paper Trail.", P.PrinterFontName, P.PrinterFontSize},
  };
  for (const TFontDef& Def : FontDefs) {
    auto* Fonts = new QFontComboBox(Page);
    Fonts->setObjectName(QString::fromLatin1(Def.FontName));
    SetHint(Fonts, QString::fromUtf8(Def.FontHint));
    BindFont(Fonts, Def.Font);
    TQorSpinEdit* Size = AddSpin(Page, Def.SizeName, FontSizeRange, Def.SizeHint, Def.Size);
    Fields->addRow(Caption(QString::fromLatin1(Def.Caption), Fonts), FontRow(Page, Fonts, Size));
  }

  TQorSpinEdit* Lines = AddSpin(
      Page, "PaperHeightSE", PaperLinesRange,
      "Number of Lines displayed in Paper Trail.<br>A good choice will depend on Screen Size.", P.PaperLines);
  Fields->addRow(Caption(QStringLiteral("Paper Height (Lines):"), Lines), Lines);
  struct TMarginDef {
    const char* Name;
    const char* Caption;
    const char* Hint;
    int& Value;
  };
  const TMarginDef Margins[] = {
      {"MarginTop", "Print Margin Top:", "<b>Margin</b> at the <b>Top</b><br>of the printed page in pixels.",
       P.MarginTop},
      {"MarginBottom", "Print Margin Bottom:",
       "<b>Margin</b> at the <b>Bottom</b><br>of the printed page in pixels.", P.MarginBottom},
      {"MarginLeft", "Print Margin Left:",
       "<b>Margin</b> at the <b>Left</b><br>of the printed page in pixels.", P.MarginLeft},
  };
  for (const TMarginDef& Def : Margins) {
    TQorSpinEdit* Margin = AddSpin(Page, Def.Name, MarginRange, Def.Hint, Def.Value);
    Fields->addRow(Caption(QString::fromLatin1(Def.Caption), Margin), Margin);
  }

  TQorCalculator& Calc = FDM.QorCalculator();
  AddCheck(
      Right, "PaperCB", QStringLiteral("Paper Trail Visible?"),
      "If checked, then the <b>Paper Trail</b> appears<br>.Otherwise you get a smaller calculator.",
      [] { return Preferences.PaperVisible; }, [](bool On) { Preferences.PaperVisible = On; });
  AddCheck(
      Right, "OperatorSameLineCB", QStringLiteral("Operators on the Same Line?"),
      "If checked, then <b>Operators</b><br>appear on the Same Line as the <br><b>Operand</b> following "
      "it.<br>This allows more to fit on the <b>Paper Trail</b>.",
      [&Calc] { return Calc.GetOperatorSameLine(); }, [&Calc](bool On) { Calc.SetOperatorSameLine(On); });
  AddCheck(
      Right, "MemoryPaperCB", QStringLiteral("Show Memory in Paper Trail?"),
      "If checked, then when <b>Memory</b><br>buttons are pushed the contents of <br>the <b>Memory</b> will "
      "be displayed<br>with a <b>M:</b> prefix.",
      [&Calc] { return Calc.CalcEngine().MemoryHistory(); },
      [&Calc](bool On) { Calc.CalcEngine().SetMemoryHistory(On); });
  AddCheck(
      Right, "KeepPaperCB", QStringLiteral("Keep the Paper Trail between Sessions?"),
      "If checked, every line of the <b>Paper Trail</b><br>is kept on disk as it is written<br>and shown "
      "again at the next start.",
      [] { return Preferences.KeepPaperTrail; },
      [this](bool On) {
        Preferences.KeepPaperTrail = On;
        if (FHost.KeepPaperTrail) FHost.KeepPaperTrail(On);
      });
  QButtonGroup* StartUp = Choices(Page, Right, "StartupCG", QStringLiteral("Display on Start Up"),
                                  {QStringLiteral("Precedence State"), QStringLiteral("Prefix Functions"),
                                   QStringLiteral("Angle Mode"), QStringLiteral("Binary Percent")},
                                  true, "");
  FLoaders.push_back([StartUp] {
    for (int Bit = 0; Bit < 4; ++Bit) StartUp->button(Bit)->setChecked(Preferences.StartDisplay & (1 << Bit));
  });
  connect(StartUp, &QButtonGroup::idToggled, this, [this](int Bit, bool On) {
    if (FLoading) return;
    Preferences.StartDisplay =
        On ? Preferences.StartDisplay | (1 << Bit) : Preferences.StartDisplay & ~(1 << Bit);
    Changed();
  });
  Right->addStretch(1);
}

void TPrefForm::BuildToolTips(QWidget* Page) {
  TPreferenceVariables& P = Preferences;
  auto* Layout = new QVBoxLayout(Page);
  auto* Fields = new QFormLayout;
  Layout->addLayout(Fields);
  AddColour(Fields, Page, "HintCCB", "Tool Tip Colour", "Background Colour of Tool Tips (Hints).",
            P.HintColour);
  AddColour(Fields, Page, "HintFontCCB", "Tool Tip Font Colour", "Font Colour of Tool Tips (Hints).",
            P.HintFontColour);
  auto* Fonts = new QFontComboBox(Page);
  Fonts->setObjectName(QStringLiteral("HintFCB"));
  SetHint(Fonts, QStringLiteral("Font to use for Tool Tips"));
  BindFont(Fonts, P.HintFontName);
  Fields->addRow(Caption(QStringLiteral("Tool Tip Font"), Fonts), Fonts);

  struct TPauseDef {
    const char* Name;
    const char* Caption;
    TPreferenceRange Range;
    const char* Hint;
    int& Value;
  };
  const TPauseDef Pauses[] = {
      {"PauseSE", "Pause (ms)", HintPauseRange,
       "Specifies the <b>time interval</b> (in ms) that passes before the tool tip appears when you place "
       "your "
       "mouse pointer on the object.",
       P.HintPause},
      {"HidePauseSE", "Hide Pause (ms)", HintHidePauseRange,
       "Specifies the <b>time interval</b> (in ms) to wait before hidding the Tool Tip if mouse pointer has "
       "not "
       "moved from the object.",
       P.HintHidePause},
      {"ShortPauseSE", "Short Pause (ms)", HintShortPauseRange,
       "Specifies the <b>time interval</b> (in ms) to wait before bringing up a Tool Tip if a Tool Tip has "
       "already "
       "been shown.",
       P.HintShortPause},
  };
  for (const TPauseDef& Def : Pauses) {
    TQorSpinEdit* Pause = AddSpin(Page, Def.Name, Def.Range, Def.Hint, Def.Value);
    Pause->Step = 50;
    Pause->PageStep = 500;
    Fields->addRow(Caption(QString::fromLatin1(Def.Caption), Pause), Pause);
  }
  AddCheck(
      Layout, "ShowHintCB", QStringLiteral("Show Tool Tips (Hints)?"),
      "When Checked <b>Tool Tips</b> or Hints are shown when the Mouse passes over Controls that have Hints.",
      [] { return Preferences.HintState != 0; }, [](bool On) { Preferences.HintState = On ? 1 : 0; });
  Layout->addStretch(1);
}

void TPrefForm::BuildUpdates(QWidget* Page) {
  TPreferenceVariables& P = Preferences;
  auto* Layout = new QVBoxLayout(Page);
  FUpdatePanel = new TUpdatePanel(Page);
  Layout->addWidget(FUpdatePanel);
  AddCheck(
      Layout, "UpdateCheckCB", QStringLiteral("Use the Internet to check for Newer Version each Week?"),
      "If checked, once a week<br>the program will check to see<br>if there is a <b>new version</b>.",
      [] { return Preferences.UpdateCheck; }, [](bool On) { Preferences.UpdateCheck = On; });
  AddCheck(
      Layout, "UseBrowserCB", QStringLiteral("Use Browser Settings (Default Behaviour)"),
      "Use the <b>Proxy Settings</b><br>as set in your <b>default browser</b>.",
      [] { return Preferences.BrowserDefault; },
      [this](bool On) {
        Preferences.BrowserDefault = On;
        UpdateProxyDisplay();
      });
  AddCheck(
      Layout, "UseProxyCB", QStringLiteral("Use Proxy"),
      "hen Checked will use the <b>Proxy</b><br>settings below.<br>Otherwise will assume <b>direct "
      "connection</b>.",
      [] { return Preferences.UseProxy; },
      [this](bool On) {
        Preferences.UseProxy = On;
        UpdateProxyDisplay();
      });

  auto* Fields = new QFormLayout;
  Layout->addLayout(Fields);
  const auto Text = [&](const char* Name, const char* CaptionText, const char* Hint, bool Secret) {
    auto* Field = new TQorEdit(Page);
    Field->setObjectName(QString::fromLatin1(Name));
    Field->SetUICtrl(&FDM.DefUICtrl());
    SetHint(Field, QString::fromUtf8(Hint));
    if (Secret) Field->setEchoMode(QLineEdit::Password);
    Fields->addRow(Caption(QString::fromLatin1(CaptionText), Field), Field);
    return Field;
  };
  TQorEdit* Name =
      Text("ProxyName", "Proxy Name:", "Name of the <b>Proxy Server</b><br>or the <b>IP Address</b>.", false);
  TQorSpinEdit* Port = AddSpin(Page, "ProxyPort", ProxyPortRange,
                               "<b>Port</b> to use for the <b>Proxy Server</b>.<br>Must be able to get "
                               "through<br>your Firewall.",
                               P.ProxyPort);
  Fields->addRow(Caption(QStringLiteral("Port:"), Port), Port);
  TQorEdit* User =
      Text("ProxyUser", "Username:", "<b>User Name</b> to use<br>for the <b>Proxy Server</b>.", false);
  TQorEdit* Password =
      Text("ProxyPassword", "Password:", "<b>Password</b> to use<br>for the <b>Proxy Server</b>.", true);
  FPasswordNotice = new QLabel(Page);
  FPasswordNotice->setObjectName(QStringLiteral("PasswordNoticeLbl"));
  FPasswordNotice->setWordWrap(true);
  Layout->addWidget(FPasswordNotice);
  Layout->addStretch(1);

  for (const auto& [Field, Value] : {std::pair{Name, &P.ProxyName}, std::pair{User, &P.ProxyUser}}) {
    FLoaders.push_back([Field, Value] { Field->EnterText(*Value); });
    Field->OnExit = [this, Value](TQorBaseEdit* Sender) {
      *Value = static_cast<TQorEdit*>(Sender)->FieldText();
      Changed();
    };
  }
  // The keyring is asked when the page is filled; what it says about itself shows beside it.
  FLoaders.push_back([this, Password] {
    Password->EnterText(Preferences.ProxyPassword.Value());
    FPasswordNotice->setText(Preferences.ProxyPassword.Notice());
  });
  Password->OnExit = [this](TQorBaseEdit* Sender) {
    Preferences.ProxyPassword.Set(static_cast<TQorEdit*>(Sender)->FieldText());
    Changed();
  };
}

void TPrefForm::BuildMisc(QWidget* Page) {
  auto* Layout = new QVBoxLayout(Page);
  QButtonGroup* Keys = Choices(
      Page, Layout, "ShowCalcRG", QStringLiteral("Show Calculator"),
      {QStringLiteral("Ctrl-Alt-M"), QStringLiteral("Ctrl-Alt-C"), QStringLiteral("Ctrl-F12"),
       QStringLiteral("Shift-Ctrl-F12")},
      false,
      "When Calculator is in the <b>Tray</b>,<br>, Minimised, or Hidden<br>then this <b>key</b> will bring "
      "it to the front.",
      2);
  FLoaders.push_back([Keys] {
    if (QAbstractButton* Button = Keys->button(Preferences.ShowCalcKey)) Button->setChecked(true);
  });
  connect(Keys, &QButtonGroup::idToggled, this, [this](int Id, bool On) {
    if (!On || FLoading) return;
    Preferences.ShowCalcKey = Id;  // the hot key changes at the next start
    Changed();
  });
  TQorCalculator& Calc = FDM.QorCalculator();
  AddCheck(
      Layout, "UseMemoryCB", QStringLiteral("Load Memory at Calculator Start?"),
      "If checked, then the <b>Memory</b><br>is retained between calculator usages.",
      [] { return Preferences.UseMemory; }, [](bool On) { Preferences.UseMemory = On; });
  AddCheck(
      Layout, "ACMemCB", QStringLiteral("\"All Clear\" (AC) to clear Memory as well?"),
      "If checked, then the <b>AC (All Clear)</b> Button<br>and the <b>Paper Clear Button</b><br>would also "
      "clear the <b>Memory</b><br>when pressed.",
      [] { return Preferences.ACMemory; }, [](bool On) { Preferences.ACMemory = On; });
  AddCheck(
      Layout, "UseTrayCB", QStringLiteral("Use Tray Icon?"),
      "If checked, then the Calculator<br>when minimized or closed<br>will go to the <b>tray</b>.",
      [] { return Preferences.UseTrayIcon; }, [](bool On) { Preferences.UseTrayIcon = On; });
  AddCheck(
      Layout, "EscExitCB", QStringLiteral("Use <Esc> to close calculator?"),
      "If checked, then pressing <b>&lt;Esc&gt;</b><br>will close the Calculator Window.",
      [] { return Preferences.EscAsExit; }, [](bool On) { Preferences.EscAsExit = On; });
  AddCheck(
      Layout, "BinaryPercentCB", QStringLiteral("Binary Percent? ie 5 %10 =0.5"), "",
      [&Calc] { return Calc.GetBinaryPercent(); }, [&Calc](bool On) { Calc.SetBinaryPercent(On); });
  AddCheck(
      Layout, "StayOnTopCB", QStringLiteral("Calculator to Stay on Top?"),
      "If checked, then Calculator will Stay on Top of other Windows.", [] { return Preferences.StayOnTop; },
      [this](bool On) {
        Preferences.StayOnTop = On;
        SetStayOnTop(On);
      });
  Layout->addStretch(1);
}
