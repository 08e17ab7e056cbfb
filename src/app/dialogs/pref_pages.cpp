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
QButtonGroup* choices(QWidget* parent, QVBoxLayout* into, const char* name, const QString& title,
                      const QStringList& captions, bool checks, const char* hint, int columns = 1) {
  // The group box is named Name + "Box". The QButtonGroup is a child of the page and carries Name
  // itself, which is how PrefForm::group finds it.
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(QString::fromLatin1(name) + QStringLiteral("Box"));
  if (*hint) setHint(box, QString::fromUtf8(hint));
  auto* grid = new QGridLayout(box);
  auto* group = new QButtonGroup(parent);
  group->setObjectName(QString::fromLatin1(name));
  // Radio groups allow one choice at a time; check-box groups let each box be ticked on its own.
  group->setExclusive(!checks);
  // The row count is a ceiling division. With 4 captions in 2 columns there are 2 rows, and
  // buttons fill each column top to bottom: 0 at (0,0), 1 at (1,0), 2 at (0,1), 3 at (1,1).
  const int rows = (static_cast<int>(captions.size()) + columns - 1) / columns;
  for (int i = 0; i < captions.size(); ++i) {
    QAbstractButton* button = checks ? static_cast<QAbstractButton*>(new QCheckBox(captions[i], box))
                                     : static_cast<QAbstractButton*>(new QRadioButton(captions[i], box));
    // Each button's id is its index, and the handlers store that id as the preference value.
    button->setObjectName(QString::fromLatin1(name) + QString::number(i));
    group->addButton(button, i);
    grid->addWidget(button, i % rows, i / rows);
  }
  into->addWidget(box);
  return group;
}

// The buddy lets the label's mnemonic move the focus to the field, and the label gets the field's
// parent.
QLabel* caption(const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, buddy->parentWidget());
  label->setBuddy(buddy);
  return label;
}

// The font picker and its size field on one row.
QWidget* fontRow(QWidget* parent, QFontComboBox* fonts, SpinEdit* size) {
  // Reparents the font combo and the size field into the row widget. The combo takes the spare
  // width and the size field keeps its capped width.
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  fonts->setParent(row);
  size->setParent(row);
  layout->addWidget(fonts, 1);
  layout->addWidget(size);
  return row;
}

}  // namespace

void PrefForm::addColour(QFormLayout* into, QWidget* page, const char* name, const char* captionText,
                         const char* hint, std::function<Color()> get, std::function<void(Color)> set) {
  auto* picker = new ColourPicker(QString::fromLatin1(name), page);
  setHint(picker->combo(), QString::fromUtf8(hint));
  // Each load reads the colour afresh through get, so a preset or Restore shows the current value.
  m_loaders.push_back([picker, get] { picker->setColour(get()); });
  // The picker's change callback stores through set and then makes the window reapply.
  picker->onChange = [this, set](Color colour) {
    set(colour);
    changed();
  };
  into->addRow(caption(QString::fromLatin1(captionText), picker->combo()), picker);
}

// Wraps a plain Color reference in a getter and a setter. The reference must outlive the dialog;
// callers pass fields of Preferences.
void PrefForm::addColour(QFormLayout* into, QWidget* page, const char* name, const char* captionText,
                         const char* hint, Color& value) {
  addColour(
      into, page, name, captionText, hint, [&value] { return value; },
      [&value](Color colour) { value = colour; });
}

// Lays the page out in two columns. The left one holds the fields, the samples and the check boxes
// and gets all the spare width; the right one holds the two radio groups.
void PrefForm::buildDetails(QWidget* page) {
  ColorSection& colours = m_dm.defUICtrl().colorSettings();
  FloatSection& floatField = m_dm.defFormatter().floatSettings();
  Calculator& calc = m_dm.qorCalculator();
  auto* columns = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right);

  auto* fields = new QFormLayout;
  left->addLayout(fields);
  // Makes the Min field first and then the Max field; both are named, hinted and bound in the same
  // way.
  for (const bool max : {false, true}) {
    auto* field = new FloatEdit(page);
    field->setObjectName(max ? QStringLiteral("MaxValue") : QStringLiteral("MinValue"));
    field->setAlignment(Qt::AlignRight);
    // Negative input is refused because both bounds of the scientific range must be positive.
    field->setAllowNegatives(false);
    field->setMinimumWidth(200);
    field->setUICtrl(&m_dm.defUICtrl());
    if (max) {
      // The Max field formats through the shared formatter. The Min field instead uses its own
      // fixed 17 decimal places, enough to show a bound such as 1E-7 in full.
      field->setFormatter(&m_dm.defFormatter());
    } else {
      field->setDecimalPlaces(17);
      field->setDecimalOverride(true);
    }
    setHint(field, max ? QStringLiteral("Any value with a Magnitude greater than this will be displayed in "
                                        "Scientific Notation.")
                       : QStringLiteral("Any value with a Magnitude less than this will be displayed in "
                                        "Scientific Notation."));
    m_loaders.push_back(
        [field, max, &floatField] { field->setAsFloat(max ? floatField.sciMax() : floatField.sciMin()); });
    // The bound is stored only when the field is left, and always through storeSciBound, which can
    // reject it.
    field->onExit = [this, max](BaseEdit*) { storeSciBound(max); };
    fields->addRow(caption(max ? QStringLiteral("Max Value:") : QStringLiteral("Min Value:"), field), field);
  }

  struct ColourDef {
    const char* name;
    const char* caption;
    const char* hint;
    Color (ColorSection::*get)() const;
    void (ColorSection::*set)(Color);
  };
  // Each row names a getter and a setter of ColorSection through member-function pointers. The
  // loop below binds them to the shared colour settings.
  const ColourDef colourDefs[] = {
      {"ROCCB", "Read Only Colour", "Colour of Editable Control when <b>Read Only</b>.",
       &ColorSection::readOnlyColor, &ColorSection::setReadOnlyColor},
      {"FocusCCB", "Focus Colour", "Colour of Editable Control when it has the <b>Focus</b>.",
       &ColorSection::focusColor, &ColorSection::setFocusColor},
      {"HotCCB", "Hot Colour",
       "Colour of Editable Control when the <b>Mouse Passes</b> over it, and it is not Read Only nor has the "
       "Focus.",
       &ColorSection::hotColor, &ColorSection::setHotColor},
  };
  for (const ColourDef& def : colourDefs)
    addColour(
        fields, page, def.name, def.caption, def.hint, [&colours, get = def.get] { return (colours.*get)(); },
        [&colours, set = def.set](Color colour) { (colours.*set)(colour); });

  auto* fonts = new QFontComboBox(page);
  fonts->setObjectName(QStringLiteral("DefaultFCB"));
  setHint(fonts, QStringLiteral(
                     "Font to used as the base for Display.<br>Not all Fonts will look as equally good."));
  bindFont(fonts, Preferences.displayFontName);
  SpinEdit* size =
      addSpin(page, "DefSizeSE", FontSizeRange,
              "Font Size to use for Display.<br>If set too large then display anomalies will occur.",
              Preferences.displayFontSize);
  fields->addRow(caption(QStringLiteral("Default Font"), fonts), fontRow(page, fonts, size));

  // Two live fields that use the shared UI control and formatter, so colour and number-format
  // changes show up here at once.
  auto* samples = new QGroupBox(QStringLiteral("Sample Controls"), page);
  auto* sampleFields = new QFormLayout(samples);
  auto* normal = new Edit(samples);
  normal->setObjectName(QStringLiteral("NormalEdit"));
  normal->setUICtrl(&m_dm.defUICtrl());
  normal->enterText(QStringLiteral("Normal"));
  setHint(normal, QStringLiteral("This is a Normal Edit"));
  auto* readOnly = new FloatEdit(samples);
  readOnly->setObjectName(QStringLiteral("ReadOnlyEdit"));
  readOnly->setUICtrl(&m_dm.defUICtrl());
  readOnly->setFormatter(&m_dm.defFormatter());
  readOnly->setAsFloat(12345678.1234L);
  // Read-only mode makes this sample show the Read Only colour picked above.
  readOnly->setFieldReadOnly(true);
  readOnly->setAlignment(Qt::AlignRight);
  readOnly->setMinimumWidth(200);
  setHint(readOnly, QStringLiteral("This is a Read Only Numeric Edit with a Positive Value"));
  sampleFields->addRow(QStringLiteral("Normal Edit:"), normal);
  sampleFields->addRow(QStringLiteral("Read Only Edit:"), readOnly);
  left->addWidget(samples);

  // Each check box from here on reads and writes one setting of the formatter, the calculator, the
  // colour settings or Preferences, through its getter and setter.
  addCheck(
      left, "TrimTrailingCB", QStringLiteral("Trim Trailing Zeroes?"),
      "Trim Trailing Zeroes after the Decimal Point.<br>If Decimal Places is set sufficiently high then when "
      "this "
      "is checked it will act like a <em>floating decimal point</em>.",
      [&floatField] { return floatField.trimTrailingZeroes(); },
      [&floatField](bool on) { floatField.setTrimTrailingZeroes(on); });
  addCheck(
      left, "PrefixFnCB", QStringLiteral("Prefix Operation for Functions?"),
      "If checked then many of the functions (in Calculator and Expressions) will work as prefix functions - "
      "thus 5 + log 10 would be used instead of 5 + 10 log.",
      [&calc] { return calc.getPrefixFunctions(); }, [&calc](bool on) { calc.setPrefixFunctions(on); });
  addCheck(
      left, "PrecedenceCB", QStringLiteral("Normal Precedence for Operators?"),
      "If checked then 5 + 2 x 3 = 11.<br>If unchecked then 5 + 2 x 3 = 21.",
      [&calc] { return calc.getPrecedence(); }, [&calc](bool on) { calc.setPrecedence(on); });
  addCheck(
      left, "LeadingZeroesCB", QStringLiteral("Show Leading Zeroes on Secondary Units?"),
      "When displaying mixed units, like degrees and minutes, then when checked secondary (and following) "
      "units "
      "will show leading zeroes.",
      [&floatField] { return floatField.leadingZeroes(); },
      [&floatField](bool on) { floatField.setLeadingZeroes(on); });
  addCheck(
      left, "HotTrackingCB", QStringLiteral("Hot Tracking on Edit Controls?"),
      "When Checked then controls indicate when the Mouse is Over them.",
      [&colours] { return colours.showHotTracking(); },
      [&colours](bool on) { colours.setShowHotTracking(on); });
  addCheck(
      left, "ColourACBtnCB", QStringLiteral("\"Red Colour\" the AC and C?"),
      "When Checked the AC and C Buttons<br>will appear with a Maroon / Red colouring<br>independent of the "
      "Display Style.",
      [] { return Preferences.allowACBtnColour; }, [](bool on) { Preferences.allowACBtnColour = on; });
  left->addStretch(1);

  // The captions come from the host, so button i stands for style i and its id is stored as
  // windowStyle.
  QButtonGroup* styles = choices(page, right, "StyleRG", QStringLiteral("Choose Display Style"),
                                 m_host.styleNames, false, "Choose Visual Style");
  m_loaders.push_back([styles] {
    // A style number with no matching button leaves the group unchanged.
    if (QAbstractButton* button = styles->button(Preferences.windowStyle)) button->setChecked(true);
  });
  // idToggled fires for the button being unchecked as well; only the newly checked button stores a
  // value.
  connect(styles, &QButtonGroup::idToggled, this, [this](int Id, bool on) {
    if (!on || m_loading) return;
    Preferences.windowStyle = Id;
    changed();
  });
  QButtonGroup* Thousands = choices(page, right, "ThousandsRG", QStringLiteral("Thousands Separators"),
                                    {QStringLiteral("Do not Show"), QStringLiteral("Show Standard"),
                                     QStringLiteral("Show using Lakh Format")},
                                    false, "Choose how Thousands Separators should be displayed.");
  m_loaders.push_back([Thousands, &floatField] {
    // Maps two flags onto three buttons. With showThousands clear, button 0 is chosen whatever
    // lakhFormatting holds; with it set, button 2 is chosen if lakhFormatting is set, and button 1
    // otherwise.
    Thousands->button(!floatField.showThousands()   ? 0
                      : floatField.lakhFormatting() ? 2
                                                    : 1)
        ->setChecked(true);
  });
  connect(Thousands, &QButtonGroup::idToggled, this, [this, &floatField](int Id, bool on) {
    if (!on || m_loading) return;
    // Id 1 stores showThousands on and lakh off; id 2 stores both on; id 0 stores both off.
    floatField.setShowThousands(Id > 0);
    floatField.setLakhFormatting(Id == 2);
    changed();
  });
  right->addStretch(1);
}

void PrefForm::buildPaperTrail(QWidget* page) {
  PreferenceVariables& p = Preferences;
  auto* columns = new QHBoxLayout(page);
  auto* fields = new QFormLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(fields, 1);
  columns->addLayout(right);

  addColour(fields, page, "PaperCCB", "Paper Trail Colour", "Background Colour of the Paper Trail.",
            p.paperColour);
  addColour(fields, page, "PaperFontCCB", "Paper Trail Font Colour", "Font Colour of the Paper Trail",
            p.paperFontColour);

  // The size and font members are references into Preferences, so the bindings made in the loop
  // below write to the real preferences.
  struct FontDef {
    const char* fontName;
    const char* sizeName;
    const char* caption;
    const char* fontHint;
    const char* sizeHint;
    QString& font;
    int& size;
  };
  const FontDef fontDefs[] = {
      {"PaperFCB", "PaperFontSizeSE", "Paper Trail Font",
       "Font to used in the Paper Trail.<br>Not all Fonts will look as equally good.",
       "Font Size to use for Paper Trail.<br>If set too large then display anomalies will occur.",
       p.paperFontName, p.paperFontSize},
      {"PrinterFCB", "PrinterFontSizeSE", "Printer Font", "Font to used when printing the Paper Trail.",
       "Font Size to use for printing the Paper Trail.", p.printerFontName, p.printerFontSize},
  };
  // Each entry adds a font combo and its size field on one row, under the caption of the font.
  for (const FontDef& def : fontDefs) {
    auto* fonts = new QFontComboBox(page);
    fonts->setObjectName(QString::fromLatin1(def.fontName));
    setHint(fonts, QString::fromUtf8(def.fontHint));
    bindFont(fonts, def.font);
    SpinEdit* size = addSpin(page, def.sizeName, FontSizeRange, def.sizeHint, def.size);
    fields->addRow(caption(QString::fromLatin1(def.caption), fonts), fontRow(page, fonts, size));
  }

  SpinEdit* lines = addSpin(
      page, "PaperHeightSE", PaperLinesRange,
      "Number of Lines displayed in Paper Trail.<br>A good choice will depend on Screen Size.", p.PaperLines);
  fields->addRow(caption(QStringLiteral("Paper Height (Lines):"), lines), lines);
  struct MarginDef {
    const char* name;
    const char* caption;
    const char* hint;
    int& value;
  };
  // The margin rows appear in this order: top, bottom, left.
  const MarginDef margins[] = {
      {"MarginTop", "Print Margin Top:", "<b>Margin</b> at the <b>Top</b><br>of the printed page in pixels.",
       p.marginTop},
      {"MarginBottom", "Print Margin Bottom:",
       "<b>Margin</b> at the <b>Bottom</b><br>of the printed page in pixels.", p.marginBottom},
      {"MarginLeft", "Print Margin Left:",
       "<b>Margin</b> at the <b>Left</b><br>of the printed page in pixels.", p.marginLeft},
  };
  for (const MarginDef& def : margins) {
    SpinEdit* margin = addSpin(page, def.name, MarginRange, def.hint, def.value);
    fields->addRow(caption(QString::fromLatin1(def.caption), margin), margin);
  }

  Calculator& calc = m_dm.qorCalculator();
  addCheck(
      right, "PaperCB", QStringLiteral("Paper Trail Visible?"),
      "If checked, then the <b>Paper Trail</b> appears<br>.Otherwise you get a smaller calculator.",
      [] { return Preferences.paperVisible; }, [](bool on) { Preferences.paperVisible = on; });
  addCheck(
      right, "OperatorSameLineCB", QStringLiteral("Operators on the Same Line?"),
      "If checked, then <b>Operators</b><br>appear on the Same Line as the <br><b>Operand</b> following "
      "it.<br>This allows more to fit on the <b>Paper Trail</b>.",
      [&calc] { return calc.getOperatorSameLine(); }, [&calc](bool on) { calc.setOperatorSameLine(on); });
  addCheck(
      right, "MemoryPaperCB", QStringLiteral("Show Memory in Paper Trail?"),
      "If checked, then when <b>Memory</b><br>buttons are pushed the contents of <br>the <b>Memory</b> will "
      "be displayed<br>with a <b>M:</b> prefix.",
      [&calc] { return calc.calcEngine().memoryHistory(); },
      [&calc](bool on) { calc.calcEngine().setMemoryHistory(on); });
  addCheck(
      right, "KeepPaperCB", QStringLiteral("Keep the Paper Trail between Sessions?"),
      "If checked, every line of the <b>Paper Trail</b><br>is kept on disk as it is written<br>and shown "
      "again at the next start.",
      [] { return Preferences.keepPaperTrail; },
      [this](bool on) {
        // The host is told only when the user toggles the box; the loader's setChecked is filtered
        // out by m_loading before set is reached.
        Preferences.keepPaperTrail = on;
        if (m_host.keepPaperTrail) m_host.keepPaperTrail(on);
      });
  // A check-box group whose ids are bit numbers of startDisplay; it has an empty hint, so it shows
  // no tool tip.
  QButtonGroup* startUp = choices(page, right, "StartupCG", QStringLiteral("Display on Start Up"),
                                  {QStringLiteral("Precedence State"), QStringLiteral("Prefix Functions"),
                                   QStringLiteral("Angle Mode"), QStringLiteral("Binary Percent")},
                                  true, "");
  m_loaders.push_back([startUp] {
    // Bit i of startDisplay checks box i. For example, 5 checks "Precedence State" (bit 0) and
    // "Angle Mode" (bit 2).
    for (int bit = 0; bit < 4; ++bit) startUp->button(bit)->setChecked(Preferences.startDisplay & (1 << bit));
  });
  connect(startUp, &QButtonGroup::idToggled, this, [this](int bit, bool on) {
    if (m_loading) return;
    Preferences.startDisplay =
        on ? Preferences.startDisplay | (1 << bit) : Preferences.startDisplay & ~(1 << bit);
    changed();
  });
  right->addStretch(1);
}

void PrefForm::buildToolTips(QWidget* page) {
  PreferenceVariables& p = Preferences;
  auto* layout = new QVBoxLayout(page);
  auto* fields = new QFormLayout;
  layout->addLayout(fields);
  addColour(fields, page, "HintCCB", "Tool Tip Colour", "Background Colour of Tool Tips (Hints).",
            p.hintColour);
  addColour(fields, page, "HintFontCCB", "Tool Tip Font Colour", "Font Colour of Tool Tips (Hints).",
            p.hintFontColour);
  auto* fonts = new QFontComboBox(page);
  fonts->setObjectName(QStringLiteral("HintFCB"));
  setHint(fonts, QStringLiteral("Font to use for Tool Tips"));
  bindFont(fonts, p.hintFontName);
  fields->addRow(caption(QStringLiteral("Tool Tip Font"), fonts), fonts);

  struct PauseDef {
    const char* name;
    const char* caption;
    PreferenceRange Range;
    const char* hint;
    int& value;
  };
  const PauseDef pauses[] = {
      {"PauseSE", "Pause (ms)", HintPauseRange,
       "Specifies the <b>time interval</b> (in ms) that passes before the tool tip appears when you place "
       "your "
       "mouse pointer on the object.",
       p.hintPause},
      {"HidePauseSE", "Hide Pause (ms)", HintHidePauseRange,
       "Specifies the <b>time interval</b> (in ms) to wait before hidding the Tool Tip if mouse pointer has "
       "not "
       "moved from the object.",
       p.hintHidePause},
      {"ShortPauseSE", "Short Pause (ms)", HintShortPauseRange,
       "Specifies the <b>time interval</b> (in ms) to wait before bringing up a Tool Tip if a Tool Tip has "
       "already "
       "been shown.",
       p.hintShortPause},
  };
  for (const PauseDef& def : pauses) {
    SpinEdit* pause = addSpin(page, def.name, def.Range, def.hint, def.value);
    // The spin arrows move the pause by 50 ms and a page step moves it by 500 ms.
    pause->step = 50;
    pause->pageStep = 500;
    fields->addRow(caption(QString::fromLatin1(def.caption), pause), pause);
  }
  addCheck(
      layout, "ShowHintCB", QStringLiteral("Show Tool Tips (Hints)?"),
      "When Checked <b>Tool Tips</b> or Hints are shown when the Mouse passes over Controls that have Hints.",
      [] { return Preferences.hintState != 0; }, [](bool on) { Preferences.hintState = on ? 1 : 0; });
  layout->addStretch(1);
}

void PrefForm::buildUpdates(QWidget* page) {
  PreferenceVariables& p = Preferences;
  auto* layout = new QVBoxLayout(page);
  // Creates the panel that the constructor's updateChanges resets, which is why this page has to
  // be built first.
  m_updatePanel = new UpdatePanel(page);
  layout->addWidget(m_updatePanel);
  addCheck(
      layout, "UpdateCheckCB", QStringLiteral("Use the Internet to check for Newer Version each Week?"),
      "If checked, once a week<br>the program will check to see<br>if there is a <b>new version</b>.",
      [] { return Preferences.updateCheck; }, [](bool on) { Preferences.updateCheck = on; });
  addCheck(
      layout, "UseBrowserCB", QStringLiteral("Use Browser Settings (Default Behaviour)"),
      "Use the <b>Proxy Settings</b><br>as set in your <b>default browser</b>.",
      [] { return Preferences.browserDefault; },
      [this](bool on) {
        Preferences.browserDefault = on;
        // The proxy controls are enabled or disabled at once, without waiting for a reload.
        updateProxyDisplay();
      });
  addCheck(
      layout, "UseProxyCB", QStringLiteral("Use Proxy"),
      "hen Checked will use the <b>Proxy</b><br>settings below.<br>Otherwise will assume <b>direct "
      "connection</b>.",
      [] { return Preferences.useProxy; },
      [this](bool on) {
        Preferences.useProxy = on;
        updateProxyDisplay();
      });

  auto* fields = new QFormLayout;
  layout->addLayout(fields);
  // Makes a text field bound to the shared UI control and adds it as a captioned form row. With
  // secret set, the typed characters are masked.
  const auto text = [&](const char* name, const char* captionText, const char* hint, bool secret) {
    auto* field = new Edit(page);
    field->setObjectName(QString::fromLatin1(name));
    field->setUICtrl(&m_dm.defUICtrl());
    setHint(field, QString::fromUtf8(hint));
    if (secret) field->setEchoMode(QLineEdit::Password);
    fields->addRow(caption(QString::fromLatin1(captionText), field), field);
    return field;
  };
  Edit* name =
      text("ProxyName", "Proxy Name:", "Name of the <b>Proxy Server</b><br>or the <b>IP Address</b>.", false);
  // The port field sits between the name and user rows because the rows are added in order.
  SpinEdit* port = addSpin(page, "ProxyPort", ProxyPortRange,
                           "<b>Port</b> to use for the <b>Proxy Server</b>.<br>Must be able to get "
                           "through<br>your Firewall.",
                           p.proxyPort);
  fields->addRow(caption(QStringLiteral("Port:"), port), port);
  Edit* user =
      text("ProxyUser", "Username:", "<b>User Name</b> to use<br>for the <b>Proxy Server</b>.", false);
  Edit* password =
      text("ProxyPassword", "Password:", "<b>Password</b> to use<br>for the <b>Proxy Server</b>.", true);
  m_passwordNotice = new QLabel(page);
  m_passwordNotice->setObjectName(QStringLiteral("PasswordNoticeLbl"));
  m_passwordNotice->setWordWrap(true);
  layout->addWidget(m_passwordNotice);
  layout->addStretch(1);

  // Name and user share the same binding: a loader that fills the field, and an exit handler that
  // stores the field's text through the pointer and makes the window reapply.
  for (const auto& [field, value] : {std::pair{name, &p.proxyName}, std::pair{user, &p.proxyUser}}) {
    m_loaders.push_back([field, value] { field->enterText(*value); });
    field->onExit = [this, value](BaseEdit* sender) {
      *value = static_cast<Edit*>(sender)->fieldText();
      changed();
    };
  }
  // The keyring is asked when the page is filled; what it says about itself shows beside it.
  m_loaders.push_back([this, password] {
    password->enterText(Preferences.proxyPassword.value());
    m_passwordNotice->setText(Preferences.proxyPassword.notice());
  });
  password->onExit = [this](BaseEdit* sender) {
    // The password is stored only through proxyPassword's own set, when the field is left.
    Preferences.proxyPassword.set(static_cast<Edit*>(sender)->fieldText());
    changed();
  };
}

void PrefForm::buildMisc(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  // With 4 keys in 2 columns there are 2 rows, so Ctrl-Alt-M and Ctrl-Alt-C fill the first column
  // and the two F12 keys fill the second.
  QButtonGroup* keys = choices(
      page, layout, "ShowCalcRG", QStringLiteral("Show Calculator"),
      {QStringLiteral("Ctrl-Alt-M"), QStringLiteral("Ctrl-Alt-C"), QStringLiteral("Ctrl-F12"),
       QStringLiteral("Shift-Ctrl-F12")},
      false,
      "When Calculator is in the <b>Tray</b>,<br>, Minimised, or Hidden<br>then this <b>key</b> will bring "
      "it to the front.",
      2);
  m_loaders.push_back([keys] {
    // A stored key number with no matching button leaves the group unchanged.
    if (QAbstractButton* button = keys->button(Preferences.showCalcKey)) button->setChecked(true);
  });
  connect(keys, &QButtonGroup::idToggled, this, [this](int Id, bool on) {
    if (!on || m_loading) return;
    Preferences.showCalcKey = Id;  // the hot key changes at the next start
    changed();
  });
  Calculator& calc = m_dm.qorCalculator();
  addCheck(
      layout, "UseMemoryCB", QStringLiteral("Load Memory at Calculator Start?"),
      "If checked, then the <b>Memory</b><br>is retained between calculator usages.",
      [] { return Preferences.useMemory; }, [](bool on) { Preferences.useMemory = on; });
  addCheck(
      layout, "ACMemCB", QStringLiteral("\"All Clear\" (AC) to clear Memory as well?"),
      "If checked, then the <b>AC (All Clear)</b> Button<br>and the <b>Paper Clear Button</b><br>would also "
      "clear the <b>Memory</b><br>when pressed.",
      [] { return Preferences.acMemory; }, [](bool on) { Preferences.acMemory = on; });
  addCheck(
      layout, "UseTrayCB", QStringLiteral("Use Tray Icon?"),
      "If checked, then the Calculator<br>when minimized or closed<br>will go to the <b>tray</b>.",
      [] { return Preferences.useTrayIcon; }, [](bool on) { Preferences.useTrayIcon = on; });
  addCheck(
      layout, "EscExitCB", QStringLiteral("Use <Esc> to close calculator?"),
      "If checked, then pressing <b>&lt;Esc&gt;</b><br>will close the Calculator Window.",
      [] { return Preferences.escAsExit; }, [](bool on) { Preferences.escAsExit = on; });
  // This box has an empty hint, so it shows no tool tip.
  addCheck(
      layout, "BinaryPercentCB", QStringLiteral("Binary Percent? ie 5 %10 =0.5"), "",
      [&calc] { return calc.getBinaryPercent(); }, [&calc](bool on) { calc.setBinaryPercent(on); });
  addCheck(
      layout, "StayOnTopCB", QStringLiteral("Calculator to Stay on Top?"),
      "If checked, then Calculator will Stay on Top of other Windows.", [] { return Preferences.stayOnTop; },
      [this](bool on) {
        Preferences.stayOnTop = on;
        // Keeps the dialog itself in step, so it does not fall behind the calculator window.
        setStayOnTop(on);
      });
  layout->addStretch(1);
}
