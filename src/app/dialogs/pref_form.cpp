/*
 * Builds and runs the modal preferences dialog. The constructor lays out a toolbar and five tab
 * pages, and each page builder registers one loader per control plus a store handler tied to that
 * control's change signal. updateChanges runs every loader with m_loading raised, so refilling the
 * controls stores nothing. A user edit writes straight into Preferences or into the data module's
 * shared objects, then calls changed, which refreshes the dialog's look and runs the host's apply.
 * The presets, Restore and Save work on the same stores and then reload the controls.
 */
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
#include "app/data/preference_store.h"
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
#include "help_window.h"
#include "msg_dlg.h"
#include "pref_pickers.h"
#include "update_form.h"

// The settings of a preset; the rest of both presets is the same (applyPreset).
struct PrefForm::Preset {
  bool hotTracking;
  Color readOnly;
  Color focus;
  Color hot;
  int style;
  bool trimTrailingZeroes;
  bool showThousands;
  Color hintColour;
  Color hintFontColour;
  // Points at a string literal in the preset tables; applyPreset copies it into a QString.
  const char* hintFont;
};

namespace {

// The tab caption and the help topic of one page. helpBtnClick uses the tab index to pick an
// entry.
struct PageDef {
  const char* caption;
  int topic;
};

// The help topic of each page, in the order of the tabs; the paper trail's page has none of its
// own and opens the dialog's.
const PageDef PageDefs[] = {{"Details", helpTopic::OptionsDetails},
                            {"Paper Trail", helpTopic::options},
                            {"Tool Tips (Hints)", helpTopic::OptionsToolTips},
                            {"Updates", helpTopic::OptionsUpdates},
                            {"Misc", helpTopic::OptionsMisc}};

// An empty hint string skips setHint, so the box keeps no tool tip.
QCheckBox* check(QWidget* parent, const char* name, const QString& caption, const char* hint) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  if (*hint) setHint(box, QString::fromUtf8(hint));
  return box;
}

// The range comes from the preference's PreferenceRange, and the width is capped at 90 so the
// field stays narrow next to its caption.
SpinEdit* spin(QWidget* parent, const char* name, PreferenceRange Range, const char* hint) {
  auto* field = new SpinEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setRange(Range.min, Range.max);
  field->setMaximumWidth(90);
  if (*hint) setHint(field, QString::fromUtf8(hint));
  return field;
}

void setFontName(QFontComboBox* fonts, const QString& name) {
  // Blocks the combo's signals so that filling it does not fire currentFontChanged and store the
  // font back.
  const QSignalBlocker quiet(fonts);
  // A font that is not installed is still the preference; it shows as it is.
  fonts->setCurrentFont(QFont(name));
  // If the combo settled on a different family, its edit text is overwritten with the stored name.
  if (fonts->currentText() != name) fonts->setEditText(name);
}

}  // namespace

// The build order matters. Every page builder must run before updateChanges, because updateChanges
// resets m_updatePanel, which only buildUpdates creates. The busy cursor covers the whole
// construction and is released at the end.
PrefForm::PrefForm(GeneralDM& dm, PrefHost host, QWidget* parent)
    : QDialog(popupParent(parent)), m_dm(dm), m_host(std::move(host)) {
  setObjectName(QStringLiteral("PrefForm"));
  setWindowTitle(QStringLiteral("Abacon Pro Options"));
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  // Colour pickers reach the custom colour list kept by the store controller through this static
  // provider. The destructor clears it.
  ColourPicker::customColours = [&dm]() -> QStringList& { return dm.storeCtrl().customColors(); };

  auto* layout = new QVBoxLayout(this);
  auto* toolBar = new QHBoxLayout;
  // Each toolbar button has auto-default turned off, so Enter activates Done, the single default
  // button, rather than whichever button last had the focus.
  const auto tool = [&](const char* name, const QString& text, const char* hint, auto run) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    setHint(button, QString::fromUtf8(hint));
    connect(button, &QPushButton::clicked, this, run);
    toolBar->addWidget(button);
    return button;
  };
  tool("ConservativeBtn", QStringLiteral("Conservative"), "Change to <b>Conservative</b> Settings.",
       [this] { conservativeBtnClick(); });
  tool("SaveBtn", QStringLiteral("Save"),
       "Save Preferences to File<br>This also happens when the Application exits.",
       [this] { saveBtnClick(); });
  tool("FactoryBtn", QStringLiteral("Factory"),
       "Change to <b>Factory</b> Settings.<br>These are the recommended settings.",
       [this] { factoryBtnClick(); });
  tool("RestoreBtn", QStringLiteral("Restore"), "Restore Preferences from File.",
       [this] { restoreBtnClick(); });
  toolBar->addStretch(1);
  m_doneBtn = tool("DoneBtn", QStringLiteral("Done"), "Exit Options", [this] { accept(); });
  m_doneBtn->setDefault(true);
  tool("HelpBtn", QStringLiteral("Help"), "Open <b>Help.</b>", [this] { helpBtnClick(); });
  layout->addLayout(toolBar);

  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("Pages"));
  layout->addWidget(m_pages);
  for (const PageDef& def : PageDefs) {
    auto* page = new QWidget(m_pages);
    // The page's object name is its caption with spaces and parentheses removed, plus "Page":
    // "Tool Tips (Hints)" gives "ToolTipsHintsPage".
    page->setObjectName(QString::fromLatin1(def.caption).remove(u' ').remove(u'(').remove(u')') +
                        QStringLiteral("Page"));
    m_pages->addTab(page, QString::fromLatin1(def.caption));
  }
  // The indices follow the order of PageDefs, which the loop above used to create the tabs.
  buildDetails(m_pages->widget(0));
  buildPaperTrail(m_pages->widget(1));
  buildToolTips(m_pages->widget(2));
  buildUpdates(m_pages->widget(3));
  buildMisc(m_pages->widget(4));

  // The dialog is not shown yet, so this only sets the flag; nothing is hidden or shown again.
  setStayOnTop(Preferences.stayOnTop);
  updateChanges();
  updatePreferences();
  updateProxyDisplay();
  m_pages->setCurrentIndex(0);
  QGuiApplication::restoreOverrideCursor();
}

// Clears the static provider so that no picker created later uses the capture of this dialog's
// data module.
PrefForm::~PrefForm() { ColourPicker::customColours = nullptr; }

// Changing the flag takes a shown window off the screen; it comes back at once.
void PrefForm::setStayOnTop(bool on) {
  // Returns early when the flag already matches, so a visible dialog is not taken down and shown
  // again for nothing.
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) show();
}

QButtonGroup* PrefForm::group(const QString& name) const { return findChild<QButtonGroup*>(name); }

void PrefForm::changed() {
  // While the loaders run, control signals reach here and must neither refresh the look nor make
  // the window reapply.
  if (m_loading) return;
  updatePreferences();
  if (m_host.apply) m_host.apply();
}

// ---- pages ----

// Each control is set from its preference by a loader, and stores into it (then Changed) when
// the user changes it; the loaders run with m_loading set, so that setting a control stores
// nothing.
QCheckBox* PrefForm::addCheck(QBoxLayout* into, const char* name, const QString& text, const char* hint,
                              std::function<bool()> get, std::function<void(bool)> set) {
  // Uses the widget of the layout if it has one, and otherwise the dialog. Layouts not yet
  // installed have no parent widget.
  QCheckBox* box = check(into->parentWidget() ? into->parentWidget() : this, name, text, hint);
  into->addWidget(box);
  m_loaders.push_back([box, get] { box->setChecked(get()); });
  connect(box, &QCheckBox::toggled, this, [this, set](bool on) {
    if (m_loading) return;
    set(on);
    changed();
  });
  return box;
}

SpinEdit* PrefForm::addSpin(QWidget* page, const char* name, PreferenceRange Range, const char* hint,
                            int& value) {
  SpinEdit* field = spin(page, name, Range, hint);
  field->setUICtrl(&m_dm.defUICtrl());
  // The int is held by reference, so it must outlive the dialog; the callers pass fields of
  // Preferences.
  m_loaders.push_back([field, &value] { field->setAsInteger(value); });
  // Stored on leaving and on each arrow click.
  const auto store = [this, field, &value](BaseEdit*) {
    // Leaving the field without changing its number stores nothing and does not make the window
    // reapply.
    if (m_loading || value == field->asInteger()) return;
    value = field->asInteger();
    changed();
  };
  field->onExit = store;
  field->onClick = store;
  return field;
}

void PrefForm::bindFont(QFontComboBox* fonts, QString& name) {
  m_loaders.push_back([fonts, &name] { setFontName(fonts, name); });
  // Compares family names, so a font change that keeps the same family stores nothing.
  connect(fonts, &QFontComboBox::currentFontChanged, this, [this, &name](const QFont& font) {
    if (m_loading || name == font.family()) return;
    name = font.family();
    changed();
  });
}

// ---- the dialog as a whole ----

void PrefForm::updateChanges() {
  // Raises the flag around the loaders so the toggled, idToggled and font-changed handlers ignore
  // the values being set.
  m_loading = true;
  for (const auto& load : m_loaders) load();
  m_loading = false;
  m_updatePanel->reset();
}

void PrefForm::updatePreferences() {
  applyHints(this);
  setFont(preferenceFont());
  m_pages->tabBar()->setFont(preferenceFont(1));
  m_updatePanel->updatePreferences();
}

// With browserDefault set, the proxy check box and all four fields are disabled. With it clear and
// useProxy clear, only UseProxyCB is enabled. With both conditions met, everything is enabled.
void PrefForm::updateProxyDisplay() {
  const bool own = !Preferences.browserDefault;
  findChild<QCheckBox*>(QStringLiteral("UseProxyCB"))->setEnabled(own);
  for (const char* name : {"ProxyName", "ProxyPort", "ProxyUser", "ProxyPassword"})
    findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(own && Preferences.useProxy);
}

// Checks the typed bound together with the other bound as already stored. For example, a new Max
// is tested as the pair (Max, stored sciMin). If usableSciRange rejects the pair, the field goes
// back to the stored bound, a warning is shown, and nothing is stored.
void PrefForm::storeSciBound(bool max) {
  FloatSection& floatField = m_dm.defFormatter().floatSettings();
  auto* field = findChild<FloatEdit*>(max ? QStringLiteral("MaxValue") : QStringLiteral("MinValue"));
  const Extended value = field->asFloat();
  const Extended high = max ? value : Extended(floatField.sciMax());
  const Extended low = max ? Extended(floatField.sciMin()) : value;
  if (!usableSciRange(high, low)) {
    field->setAsFloat(max ? floatField.sciMax() : floatField.sciMin());
    warningMsgWithHeader(QStringLiteral("Warning"),
                         QStringLiteral("The scientific range needs two positive values, the Min Value below "
                                        "the Max Value."),
                         this);
    return;
  }
  // The formatter keeps the bounds as double, so the Extended value is narrowed here.
  if (max)
    floatField.setSciMax(static_cast<double>(value));
  else
    floatField.setSciMin(static_cast<double>(value));
  changed();
}

namespace {

const PrefForm::Preset* factoryPreset() {
  // A function-local static is built once, on first use, and each later call returns the same
  // object.
  static const PrefForm::Preset preset{true,
                                       ColorSection::defaultReadOnlyColor,
                                       ColorSection::defaultFocusColor,
                                       ColorSection::defaultHotColor,
                                       0,
                                       true,
                                       true,
                                       clInfoBk,
                                       clInfoText,
                                       "Tahoma"};
  return &preset;
}

const PrefForm::Preset* conservativePreset() {
  static const PrefForm::Preset preset{false, clBtnFace, clWindow,  clWindow,      8,
                                       false, false,     clBtnFace, clCaptionText, "Arial"};
  return &preset;
}

}  // namespace

void PrefForm::factoryBtnClick() { applyPreset(*factoryPreset()); }
void PrefForm::conservativeBtnClick() { applyPreset(*conservativePreset()); }

// Writes every preference the dialog edits: the Preset supplies what differs between the two
// presets, and the rest gets one value shared by both. Afterwards the controls are reloaded in one
// pass under m_loading, the proxy fields are re-enabled to match, and changed runs once, so the
// window reapplies a single time.
void PrefForm::applyPreset(const Preset& preset) {
  PreferenceVariables& p = Preferences;
  ColorSection& colours = m_dm.defUICtrl().colorSettings();
  FloatSection& floatField = m_dm.defFormatter().floatSettings();
  Calculator& calc = m_dm.qorCalculator();
  // The fields repaint once, at the end, not after each colour.
  colours.setActive(false);
  colours.setShowHotTracking(preset.hotTracking);
  colours.setReadOnlyColor(preset.readOnly);
  colours.setFocusColor(preset.focus);
  colours.setHotColor(preset.hot);
  colours.setActive(true);
  p.windowStyle = preset.style;
  p.displayFontName = FactoryFontName;
  p.displayFontSize = FactoryFontSize;
  floatField.setTrimTrailingZeroes(preset.trimTrailingZeroes);
  floatField.setShowThousands(preset.showThousands);
  floatField.setLeadingZeroes(false);
  floatField.setLakhFormatting(false);
  // Resets the scientific notation range to a Max of 1E9 and a Min of 1E-7.
  floatField.setSciMax(1E9);
  floatField.setSciMin(1E-7);
  calc.setPrecedence(true);
  calc.setPrefixFunctions(true);
  p.hintState = 1;
  p.hintPause = 500;
  p.hintHidePause = 5000;
  p.hintShortPause = 50;
  p.hintColour = preset.hintColour;
  p.hintFontColour = preset.hintFontColour;
  p.hintFontName = QString::fromLatin1(preset.hintFont);
  p.paperColour = clInfoBk;
  p.paperFontColour = clInfoText;
  p.paperFontName = FactoryFontName;
  p.paperFontSize = FactoryFontSize;
  p.PaperLines = 12;
  p.paperVisible = true;
  calc.setOperatorSameLine(false);
  calc.calcEngine().setMemoryHistory(false);
  // 3 sets bits 0 and 1, so of the start-up check boxes only "Precedence State" and "Prefix
  // Functions" end up checked.
  p.startDisplay = 3;
  p.printerFontName = QStringLiteral("Courier New");
  p.printerFontSize = 10;
  p.marginTop = p.marginLeft = p.marginBottom = 50;
  p.useMemory = false;
  p.acMemory = false;
  p.useTrayIcon = false;
  p.escAsExit = true;
  calc.setBinaryPercent(false);
  p.stayOnTop = false;
  p.allowACBtnColour = false;
  // Selects button 0 of the Show Calculator group, "Ctrl-Alt-M".
  p.showCalcKey = 0;
  // The Updates page: the browser's settings, no weekly check, the usual port; the proxy's name,
  // user and password stay.
  p.browserDefault = true;
  p.updateCheck = false;
  p.proxyPort = 8080;
  // Brings the dialog's own stay-on-top flag in line with the preference, which was just cleared.
  setStayOnTop(false);
  updateChanges();
  updateProxyDisplay();
  changed();
}

void PrefForm::saveBtnClick() {
  // Lets the host record the window's position first, so the position is written along with the
  // other preferences.
  if (m_host.takeWindowPlace) m_host.takeWindowPlace();
  if (!savePreferences(m_dm)) {
    // The store's error text is HTML-escaped because the message box shows rich text.
    warningMsgWithHeader(QStringLiteral("File Not Saved"),
                         QStringLiteral("The preferences could not be saved.<br>%1")
                             .arg(m_dm.storeCtrl().lastError().toHtmlEscaped()),
                         this);
    return;
  }
  // The password notice is read again after a successful save and shown beside the field.
  m_passwordNotice->setText(Preferences.proxyPassword.notice());
  warningMsgWithHeader(QStringLiteral("Information"), QStringLiteral("Preferences have been saved!"), this);
}

// Reloads the file and then repeats each refresh step of the constructor. It calls the host
// directly instead of changed, because changed would run updatePreferences a second time.
void PrefForm::restoreBtnClick() {
  loadPreferences(m_dm);
  updateChanges();
  updatePreferences();
  updateProxyDisplay();
  if (m_host.apply) m_host.apply();
}

// std::max guards against index -1, which QTabWidget returns when it has no current tab.
void PrefForm::helpBtnClick() { showHelpTopic(PageDefs[std::max(0, m_pages->currentIndex())].topic, this); }

void PrefForm::keyPressEvent(QKeyEvent* event) {
  // Only a plain F1 opens help; every other key, including Esc and Enter, goes on to QDialog.
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    helpBtnClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

void PrefForm::done(int result) {
  // The field being edited stores its value as it loses the focus.
  m_doneBtn->setFocus(Qt::OtherFocusReason);
  QDialog::done(result);
}

void showPrefDialog(GeneralDM& dm, PrefHost host, QWidget* parent) {
  // The form lives on the stack, so its destructor runs as soon as exec returns.
  PrefForm form(dm, std::move(host), parent);
  form.exec();
}
