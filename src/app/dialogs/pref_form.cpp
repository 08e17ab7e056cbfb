#include "pref_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/data/general_dm.h"
#include "app/data/preferences.h"
#include "app/shell/documents.h"
#include "controls/base_edit.h"
#include "controls/numeric_edits.h"
#include "controls/spin_edit.h"
#include "controls/ui_ctrl.h"
#include "dialog_support.h"
#include "engine/calculator.h"
#include "format/formatter_component.h"
#include "format/store_ctrl.h"
#include "msg_dlg.h"
#include "pref_pickers.h"
#include "update_form.h"

// The settings of a preset; the rest of both presets is the same (ApplyPreset).
struct TPrefForm::TPreset {
  bool HotTracking;
  TColor ReadOnly;
  TColor Focus;
  TColor Hot;
  int Style;
  bool TrimTrailingZeroes;
  bool ShowThousands;
  TColor HintColour;
  TColor HintFontColour;
  const char* HintFont;
};

namespace {

struct TPageDef {
  const char* Caption;
  int Topic;
};

// The help topic of each page, in the order of the tabs; the paper trail's page has none of its
// own and opens the dialog's.
const TPageDef PageDefs[] = {{"Details", HelpTopic::OptionsDetails},
                             {"Paper Trail", HelpTopic::Options},
                             {"Tool Tips (Hints)", HelpTopic::OptionsToolTips},
                             {"Updates", HelpTopic::OptionsUpdates},
                             {"Misc", HelpTopic::OptionsMisc}};

QCheckBox* Check(QWidget* Parent, const char* Name, const QString& Caption, const char* Hint) {
  auto* Box = new QCheckBox(Caption, Parent);
  Box->setObjectName(QString::fromLatin1(Name));
  if (*Hint) SetHint(Box, QString::fromUtf8(Hint));
  return Box;
}

TQorSpinEdit* Spin(QWidget* Parent, const char* Name, TPreferenceRange Range, const char* Hint) {
  auto* Field = new TQorSpinEdit(Parent);
  Field->setObjectName(QString::fromLatin1(Name));
  Field->SetRange(Range.Min, Range.Max);
  Field->setMaximumWidth(90);
  if (*Hint) SetHint(Field, QString::fromUtf8(Hint));
  return Field;
}

void SetFontName(QFontComboBox* Fonts, const QString& Name) {
  const QSignalBlocker Quiet(Fonts);
  // A font that is not installed is still the preference; it shows as it is.
  Fonts->setCurrentFont(QFont(Name));
  if (Fonts->currentText() != Name) Fonts->setEditText(Name);
}

}  // namespace

TPrefForm::TPrefForm(TGeneralDM& DM, TPrefHost Host, QWidget* Parent)
    : QDialog(PopupParent(Parent)), FDM(DM), FHost(std::move(Host)) {
  setObjectName(QStringLiteral("PrefForm"));
  setWindowTitle(QStringLiteral("Abacon Pro Options"));
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  TColourPicker::CustomColours = [&DM]() -> QStringList& { return DM.StoreCtrl().CustomColors(); };

  auto* Layout = new QVBoxLayout(this);
  auto* ToolBar = new QHBoxLayout;
  const auto Tool = [&](const char* Name, const QString& Text, const char* Hint, auto Run) {
    auto* Button = new QPushButton(Text, this);
    Button->setObjectName(QString::fromLatin1(Name));
    Button->setAutoDefault(false);
    SetHint(Button, QString::fromUtf8(Hint));
    connect(Button, &QPushButton::clicked, this, Run);
    ToolBar->addWidget(Button);
    return Button;
  };
  Tool("ConservativeBtn", QStringLiteral("Conservative"), "Change to <b>Conservative</b> Settings.",
       [this] { ConservativeBtnClick(); });
  Tool("SaveBtn", QStringLiteral("Save"),
       "Save Preferences to File<br>This also happens when the Application exits.",
       [this] { SaveBtnClick(); });
  Tool("FactoryBtn", QStringLiteral("Factory"),
       "Change to <b>Factory</b> Settings.<br>These are the recommended settings.",
       [this] { FactoryBtnClick(); });
  Tool("RestoreBtn", QStringLiteral("Restore"), "Restore Preferences from File.",
       [this] { RestoreBtnClick(); });
  ToolBar->addStretch(1);
  FDoneBtn = Tool("DoneBtn", QStringLiteral("Done"), "Exit Options", [this] { accept(); });
  FDoneBtn->setDefault(true);
  Tool("HelpBtn", QStringLiteral("Help"), "Open <b>Help.</b>", [this] { HelpBtnClick(); });
  Layout->addLayout(ToolBar);

  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("Pages"));
  Layout->addWidget(FPages);
  for (const TPageDef& Def : PageDefs) {
    auto* Page = new QWidget(FPages);
    Page->setObjectName(QString::fromLatin1(Def.Caption).remove(u' ').remove(u'(').remove(u')') +
                        QStringLiteral("Page"));
    FPages->addTab(Page, QString::fromLatin1(Def.Caption));
  }
  BuildDetails(FPages->widget(0));
  BuildPaperTrail(FPages->widget(1));
  BuildToolTips(FPages->widget(2));
  BuildUpdates(FPages->widget(3));
  BuildMisc(FPages->widget(4));

  SetStayOnTop(Preferences.StayOnTop);
  UpdateChanges();
  UpdatePreferences();
  UpdateProxyDisplay();
  FPages->setCurrentIndex(0);
  QGuiApplication::restoreOverrideCursor();
}

TPrefForm::~TPrefForm() { TColourPicker::CustomColours = nullptr; }

// Changing the flag takes a shown window off the screen; it comes back at once.
void TPrefForm::SetStayOnTop(bool On) {
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == On) return;
  const bool Shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, On);
  if (Shown) show();
}

QButtonGroup* TPrefForm::Group(const QString& Name) const { return findChild<QButtonGroup*>(Name); }

void TPrefForm::Changed() {
  if (FLoading) return;
  UpdatePreferences();
  if (FHost.Apply) FHost.Apply();
}

// ---- pages ----

// Each control is set from its preference by a loader, and stores into it (then Changed) when
// the user changes it; the loaders run with FLoading set, so that setting a control stores
// nothing.
QCheckBox* TPrefForm::AddCheck(QBoxLayout* Into, const char* Name, const QString& Text, const char* Hint,
                               std::function<bool()> Get, std::function<void(bool)> Set) {
  QCheckBox* Box = Check(Into->parentWidget() ? Into->parentWidget() : this, Name, Text, Hint);
  Into->addWidget(Box);
  FLoaders.push_back([Box, Get] { Box->setChecked(Get()); });
  connect(Box, &QCheckBox::toggled, this, [this, Set](bool On) {
    if (FLoading) return;
    Set(On);
    Changed();
  });
  return Box;
}

TQorSpinEdit* TPrefForm::AddSpin(QWidget* Page, const char* Name, TPreferenceRange Range, const char* Hint,
                                 int& Value) {
  TQorSpinEdit* Field = Spin(Page, Name, Range, Hint);
  Field->SetUICtrl(&FDM.DefUICtrl());
  FLoaders.push_back([Field, &Value] { Field->SetAsInteger(Value); });
  // Stored on leaving and on each arrow click.
  const auto Store = [this, Field, &Value](TQorBaseEdit*) {
    if (FLoading || Value == Field->AsInteger()) return;
    Value = Field->AsInteger();
    Changed();
  };
  Field->OnExit = Store;
  Field->OnClick = Store;
  return Field;
}

void TPrefForm::BindFont(QFontComboBox* Fonts, QString& Name) {
  FLoaders.push_back([Fonts, &Name] { SetFontName(Fonts, Name); });
  connect(Fonts, &QFontComboBox::currentFontChanged, this, [this, &Name](const QFont& Font) {
    if (FLoading || Name == Font.family()) return;
    Name = Font.family();
    Changed();
  });
}

// ---- the dialog as a whole ----

void TPrefForm::UpdateChanges() {
  FLoading = true;
  for (const auto& Load : FLoaders) Load();
  FLoading = false;
  FUpdatePanel->Reset();
}

void TPrefForm::UpdatePreferences() {
  ApplyHints(this);
  setFont(PreferenceFont());
  FPages->tabBar()->setFont(PreferenceFont(1));
  FUpdatePanel->UpdatePreferences();
}

void TPrefForm::UpdateProxyDisplay() {
  const bool Own = !Preferences.BrowserDefault;
  findChild<QCheckBox*>(QStringLiteral("UseProxyCB"))->setEnabled(Own);
  for (const char* Name : {"ProxyName", "ProxyPort", "ProxyUser", "ProxyPassword"})
    findChild<QWidget*>(QString::fromLatin1(Name))->setEnabled(Own && Preferences.UseProxy);
}

void TPrefForm::StoreSciBound(bool Max) {
  TQorFloatSection& Float = FDM.DefFormatter().FloatSettings();
  auto* Field = findChild<TQorFloatEdit*>(Max ? QStringLiteral("MaxValue") : QStringLiteral("MinValue"));
  const Extended Value = Field->AsFloat();
  const Extended High = Max ? Value : Extended(Float.SciMax());
  const Extended Low = Max ? Extended(Float.SciMin()) : Value;
  if (!UsableSciRange(High, Low)) {
    Field->SetAsFloat(Max ? Float.SciMax() : Float.SciMin());
    WarningMsgWithHeader(QStringLiteral("Warning"),
                         QStringLiteral("The scientific range needs two positive values, the Min Value below "
                                        "the Max Value."),
                         this);
    return;
  }
  if (Max)
    Float.SetSciMax(static_cast<double>(Value));
  else
    Float.SetSciMin(static_cast<double>(Value));
  Changed();
}

namespace {

const TPrefForm::TPreset* FactoryPreset() {
  static const TPrefForm::TPreset Preset{true,
                                         TQorColorSection::DefaultReadOnlyColor,
                                         TQorColorSection::DefaultFocusColor,
                                         TQorColorSection::DefaultHotColor,
                                         0,
                                         true,
                                         true,
                                         clInfoBk,
                                         clInfoText,
                                         "Tahoma"};
  return &Preset;
}

const TPrefForm::TPreset* ConservativePreset() {
  static const TPrefForm::TPreset Preset{false, clBtnFace, clWindow,  clWindow,      8,
                                         false, false,     clBtnFace, clCaptionText, "Arial"};
  return &Preset;
}

}  // namespace

void TPrefForm::FactoryBtnClick() { ApplyPreset(*FactoryPreset()); }
void TPrefForm::ConservativeBtnClick() { ApplyPreset(*ConservativePreset()); }

void TPrefForm::ApplyPreset(const TPreset& Preset) {
  TPreferenceVariables& P = Preferences;
  TQorColorSection& Colours = FDM.DefUICtrl().ColorSettings();
  TQorFloatSection& Float = FDM.DefFormatter().FloatSettings();
  TQorCalculator& Calc = FDM.QorCalculator();
  // The fields repaint once, at the end, not after each colour.
  Colours.SetActive(false);
  Colours.SetShowHotTracking(Preset.HotTracking);
  Colours.SetReadOnlyColor(Preset.ReadOnly);
  Colours.SetFocusColor(Preset.Focus);
  Colours.SetHotColor(Preset.Hot);
  Colours.SetActive(true);
  P.WindowStyle = Preset.Style;
  P.DisplayFontName = FactoryFontName;
  P.DisplayFontSize = FactoryFontSize;
  Float.SetTrimTrailingZeroes(Preset.TrimTrailingZeroes);
  Float.SetShowThousands(Preset.ShowThousands);
  Float.SetLeadingZeroes(false);
  Float.SetLakhFormatting(false);
  Float.SetSciMax(1E9);
  Float.SetSciMin(1E-7);
  Calc.SetPrecedence(true);
  Calc.SetPrefixFunctions(true);
  P.HintState = 1;
  P.HintPause = 500;
  P.HintHidePause = 5000;
  P.HintShortPause = 50;
  P.HintColour = Preset.HintColour;
  P.HintFontColour = Preset.HintFontColour;
  P.HintFontName = QString::fromLatin1(Preset.HintFont);
  P.PaperColour = clInfoBk;
  P.PaperFontColour = clInfoText;
  P.PaperFontName = FactoryFontName;
  P.PaperFontSize = FactoryFontSize;
  P.PaperLines = 12;
  P.PaperVisible = true;
  Calc.SetOperatorSameLine(false);
  Calc.CalcEngine().SetMemoryHistory(false);
  P.StartDisplay = 3;
  P.PrinterFontName = QStringLiteral("Courier New");
  P.PrinterFontSize = 10;
  P.MarginTop = P.MarginLeft = P.MarginBottom = 50;
  P.UseMemory = false;
  P.ACMemory = false;
  P.UseTrayIcon = false;
  P.EscAsExit = true;
  Calc.SetBinaryPercent(false);
  P.StayOnTop = false;
  P.AllowACBtnColour = false;
  P.ShowCalcKey = 0;
  // The Updates page: the browser's settings, no weekly check, the usual port; the proxy's name,
  // user and password stay.
  P.BrowserDefault = true;
  P.UpdateCheck = false;
  P.ProxyPort = 8080;
  SetStayOnTop(false);
  UpdateChanges();
  UpdateProxyDisplay();
  Changed();
}

void TPrefForm::SaveBtnClick() {
  if (FHost.TakeWindowPlace) FHost.TakeWindowPlace();
  if (!SavePreferences(FDM)) {
    WarningMsgWithHeader(QStringLiteral("File Not Saved"),
                         QStringLiteral("The preferences could not be saved.<br>%1")
                             .arg(FDM.StoreCtrl().LastError().toHtmlEscaped()),
                         this);
    return;
  }
  FPasswordNotice->setText(Preferences.ProxyPassword.Notice());
  WarningMsgWithHeader(QStringLiteral("Information"), QStringLiteral("Preferences have been saved!"), this);
}

void TPrefForm::RestoreBtnClick() {
  LoadPreferences(FDM);
  UpdateChanges();
  UpdatePreferences();
  UpdateProxyDisplay();
  if (FHost.Apply) FHost.Apply();
}

void TPrefForm::HelpBtnClick() { ShowHelpTopic(PageDefs[std::max(0, FPages->currentIndex())].Topic, this); }

void TPrefForm::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
    HelpBtnClick();
    return;
  }
  QDialog::keyPressEvent(Event);
}

void TPrefForm::done(int Result) {
  // The field being edited stores its value as it loses the focus.
  FDoneBtn->setFocus(Qt::OtherFocusReason);
  QDialog::done(Result);
}

void ShowPrefDialog(TGeneralDM& DM, TPrefHost Host, QWidget* Parent) {
  TPrefForm Form(DM, std::move(Host), Parent);
  Form.exec();
}
