#include "preference_store.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "calendar/convert.h"
#include "controls/ui_ctrl.h"
#include "engine/calculator.h"
#include "format/formatter_component.h"
#include "format/number_text.h"
#include "format/store_ctrl.h"
#include "general_dm.h"
#include "preferences.h"

namespace {

const QString DefaultsSection = QStringLiteral("Defaults");

// One stored preference: its key, where it is read in the loading order, and how it is read
// and written. The table below is in the order of the file.
struct Preference {
  const char* key;
  int loadStep;
  std::function<void(StoreCtrl&, const QString&)> read;
  std::function<void(StoreCtrl&, const QString&)> write;
};

// The stored day is always year, month, day, whatever order the regional dates use.
double lastUpdateFromText(const QString& text) {
  FormatSettings yearFirst = defaultFormatSettings();
  yearFirst.shortDateFormat = QStringLiteral("yyyy/mm/dd");
  return compactTextToDate(text, yearFirst, yiCutOff);
}

Preference Bool(const char* key, int step, bool& var) {
  return {key, step, [&var](StoreCtrl& s, const QString& k) { var = s.readBoolean(k, var); },
          [&var](StoreCtrl& s, const QString& k) { s.writeBoolean(k, var); }};
}

// The values a stored integer may take. A file may hold anything, and a value the program cannot
// honour (16 GB of paper lines, a window a billion pixels off the screen) must not reach it: a
// quantity outside its range is brought to the nearer bound; a choice outside its range (a
// style, a key) means nothing, so the value stays what it was.
struct Range {
  int min;
  int max;
  bool choice = false;

  constexpr Range(int low, int high, bool isChoice = false) : min(low), max(high), choice(isChoice) {}
  constexpr Range(PreferenceRange quantity) : min(quantity.min), max(quantity.max) {}

  int limit(int value, int current) const {
    if (value >= min && value <= max) return value;
    return choice ? current : std::clamp(value, min, max);
  }
};

constexpr Range WindowPlaces{-100000, 100000};
constexpr Range decimalPlaces{0, 18};  // what the float writers take

Preference intField(const char* key, int step, int& var, Range Limits) {
  return {key, step,
          [&var, Limits](StoreCtrl& s, const QString& k) { var = Limits.limit(s.readInteger(k, var), var); },
          [&var](StoreCtrl& s, const QString& k) { s.writeInteger(k, var); }};
}

Preference text(const char* key, int step, QString& var) {
  return {key, step, [&var](StoreCtrl& s, const QString& k) { var = s.readString(k, var); },
          [&var](StoreCtrl& s, const QString& k) { s.writeString(k, var); }};
}

Preference colour(const char* key, int step, Color& var) {
  return {key, step, [&var](StoreCtrl& s, const QString& k) { var = s.readColor(k, var); },
          [&var](StoreCtrl& s, const QString& k) { s.writeColor(k, var); }};
}

// A switch or colour held by a shared object, reached through its getter and setter.
template <typename T>
Preference held(const char* key, int step, std::function<T()> get, std::function<void(T)> set) {
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, Color>);
  return {key, step,
          [get, set](StoreCtrl& s, const QString& k) {
            if constexpr (std::is_same_v<T, bool>)
              set(s.readBoolean(k, get()));
            else
              set(s.readColor(k, get()));
          },
          [get](StoreCtrl& s, const QString& k) {
            if constexpr (std::is_same_v<T, bool>)
              s.writeBoolean(k, get());
            else
              s.writeColor(k, get());
          }};
}

Preference writeOnly(const char* key, std::function<void(StoreCtrl&, const QString&)> write) {
  return {key, -1, nullptr, std::move(write)};
}

std::vector<Preference> preferenceTable(GeneralDM& dm) {
  PreferenceVariables& p = Preferences;
  FloatSection& floatField = dm.defFormatter().floatSettings();
  Calculator& calc = dm.qorCalculator();
  CalcEngine& engine = calc.calcEngine();
  ColorSection& colours = dm.defUICtrl().colorSettings();

  // loadStep orders the reading where it differs from the file's order: the display switches
  // before the decimal places (which the calculator then copies), the history last.
  return {
      {"Initial", 1, [&p](StoreCtrl& s, const QString& k) { p.initialRun = s.readBoolean(k, true); },
       [](StoreCtrl& s, const QString& k) { s.writeBoolean(k, false); }},
      intField("Hint State", 1, p.hintState, {0, 1}),
      intField("Hint Pause", 1, p.hintPause, HintPauseRange),
      intField("Hint Hide Pause", 1, p.hintHidePause, HintHidePauseRange),
      intField("Hint Short Pause", 1, p.hintShortPause, HintShortPauseRange),
      Bool("StayOnTop", 1, p.stayOnTop),
      // The window goes back to its place only when the file knows one.
      {"Window Left", 2,
       [&p](StoreCtrl& s, const QString& k) {
         if (!s.valueExists(k)) return;
         p.windowPosKnown = true;
         p.windowLeft = WindowPlaces.limit(s.readInteger(k, p.windowLeft), p.windowLeft);
         p.windowTop =
             WindowPlaces.limit(s.readInteger(QStringLiteral("Window Top"), p.windowTop), p.windowTop);
       },
       [&p](StoreCtrl& s, const QString& k) { s.writeInteger(k, p.windowLeft); }},
      writeOnly("Window Top", [&p](StoreCtrl& s, const QString& k) { s.writeInteger(k, p.windowTop); }),
      intField("Window Style", 3, p.windowStyle, {0, 10, true}),
      text("Font", 3, p.displayFontName),
      intField("FontSize", 3, p.displayFontSize, FontSizeRange),
      held<Color>(
          "Read Only Color", 3, [&] { return colours.readOnlyColor(); },
          [&](Color v) { colours.setReadOnlyColor(v); }),
      held<Color>(
          "On Focus Color", 3, [&] { return colours.focusColor(); },
          [&](Color v) { colours.setFocusColor(v); }),
      held<Color>(
          "Hot Color", 3, [&] { return colours.hotColor(); }, [&](Color v) { colours.setHotColor(v); }),
      // Read after the four switches below; the calculator follows the formatter's places.
      {"Decimal Places", 5,
       [&](StoreCtrl& s, const QString& k) {
         const int places =
             decimalPlaces.limit(s.readInteger(k, floatField.decimalPlaces()), floatField.decimalPlaces());
         floatField.setDecimalPlaces(static_cast<uint8_t>(places));
       },
       [&](StoreCtrl& s, const QString& k) { s.writeInteger(k, floatField.decimalPlaces()); }},
      held<bool>(
          "Trim Trailing Zeroes", 4, [&] { return floatField.trimTrailingZeroes(); },
          [&](bool v) { floatField.setTrimTrailingZeroes(v); }),
      held<bool>(
          "Leading Zeroes", 4, [&] { return floatField.leadingZeroes(); },
          [&](bool v) { floatField.setLeadingZeroes(v); }),
      held<bool>(
          "Show Thousands", 4, [&] { return floatField.showThousands(); },
          [&](bool v) { floatField.setShowThousands(v); }),
      held<bool>(
          "Lakh Formatting", 4, [&] { return floatField.lakhFormatting(); },
          [&](bool v) { floatField.setLakhFormatting(v); }),
      {"Prefix Functions", 6,
       [&](StoreCtrl& s, const QString& k) { calc.setPrefixFunctions(s.readBoolean(k, true)); },
       [&](StoreCtrl& s, const QString& k) { s.writeBoolean(k, calc.getPrefixFunctions()); }},
      {"Precedence", 6, [&](StoreCtrl& s, const QString& k) { calc.setPrecedence(s.readBoolean(k, true)); },
       [&](StoreCtrl& s, const QString& k) { s.writeBoolean(k, calc.getPrecedence()); }},
      {"Binary Percent", 6,
       [&](StoreCtrl& s, const QString& k) { calc.setBinaryPercent(s.readBoolean(k, false)); },
       [&](StoreCtrl& s, const QString& k) { s.writeBoolean(k, calc.getBinaryPercent()); }},
      {"Radians", 6, [&](StoreCtrl& s, const QString& k) { calc.setRadians(s.readBoolean(k, true)); },
       [&](StoreCtrl& s, const QString& k) { s.writeBoolean(k, calc.getRadians()); }},
      // Read once at start by the main window, not here.
      writeOnly("Memory", [&](StoreCtrl& s, const QString& k) { s.writeExtended(k, 18, engine.memory()); }),
      held<bool>(
          "Operator Same Line", 6, [&] { return calc.getOperatorSameLine(); },
          [&](bool v) { calc.setOperatorSameLine(v); }),
      held<bool>(
          "Memory Paper", 6, [&] { return engine.memoryHistory(); },
          [&](bool v) { engine.setMemoryHistory(v); }),
      // Read as a pair, so that a damaged bound cannot leave the other one on the wrong side.
      {"SciMax", 7,
       [&](StoreCtrl& s, const QString& k) {
         const Extended max = s.readExtended(k, floatField.sciMax());
         const Extended min = s.readExtended(QStringLiteral("SciMin"), floatField.sciMin());
         if (!usableSciRange(max, min)) return;
         floatField.setSciMax(static_cast<double>(max));
         floatField.setSciMin(static_cast<double>(min));
       },
       [&](StoreCtrl& s, const QString& k) { s.writeExtended(k, 18, floatField.sciMax()); }},
      writeOnly("SciMin",
                [&](StoreCtrl& s, const QString& k) { s.writeExtended(k, 18, floatField.sciMin()); }),
      Bool("Allow AC Btn Colour", 8, p.allowACBtnColour),
      text("Printer Font", 8, p.printerFontName),
      intField("Printer FontSize", 8, p.printerFontSize, FontSizeRange),
      Bool("Update Check", 8, p.updateCheck),
      {"Last Update", 9,
       [&p](StoreCtrl& s, const QString& k) {
         p.lastUpdate = lastUpdateFromText(s.readString(k, dateToCompactText(false, p.lastUpdate)));
       },
       [&p](StoreCtrl& s, const QString& k) { s.writeString(k, dateToCompactText(false, p.lastUpdate)); }},
      Bool("Browser Default", 10, p.browserDefault),
      Bool("UseProxy", 10, p.useProxy),
      text("Proxy Name", 10, p.proxyName),
      text("Proxy User", 10, p.proxyUser),
      // Always written empty: the password lives in the keyring. One still in the file comes from
      // an older version and is moved into the keyring at the next save.
      {"Proxy Password", 11,
       [&p](StoreCtrl& s, const QString& k) {
         const QString scrambled = s.readString(k, QString());
         if (scrambled.isEmpty())
           p.proxyPassword.reload();
         else
           p.proxyPassword.takeOver(scrambleStr(scrambled, passwordScrambleKey()));
       },
       [](StoreCtrl& s, const QString& k) { s.writeString(k, QString()); }},
      intField("Proxy Port", 12, p.proxyPort, ProxyPortRange),
      Bool("Use Memory", 12, p.useMemory),
      // Read once at start by the main window, not here.
      writeOnly("Paper Visible", [&p](StoreCtrl& s, const QString& k) { s.writeBoolean(k, p.paperVisible); }),
      colour("PaperColour", 12, p.paperColour),
      colour("PaperFontColour", 12, p.paperFontColour),
      text("PaperFont", 12, p.paperFontName),
      intField("PaperFontSize", 12, p.paperFontSize, FontSizeRange),
      intField("PaperLines", 12, p.PaperLines, PaperLinesRange),
      intField("Margin Top", 12, p.marginTop, MarginRange),
      intField("Margin Bottom", 12, p.marginBottom, MarginRange),
      intField("Margin Left", 12, p.marginLeft, MarginRange),
      intField("Start Display", 12, p.startDisplay, {0, 15, true}),
      intField("Fraction Decimals", 12, p.fractionDecimals, decimalPlaces),
      Bool("Use Tray Icon", 12, p.useTrayIcon),
      Bool("Esc as Exit", 12, p.escAsExit),
      Bool("AC Memory", 12, p.acMemory),
      intField("Show Calc Key", 12, p.showCalcKey, {0, 3, true}),
      {"History Count", 13,
       [&p](StoreCtrl& s, const QString& k) {
         p.historyValues.clear();
         // The menu shows ten values; a damaged count must not make the program read millions.
         const int count = Range{0, 1000}.limit(s.readInteger(k, 0), 0);
         for (int i = 0; i < count; ++i)
           p.historyValues.push_back(s.readExtended(QStringLiteral("History %1").arg(i), 0));
       },
       [&p](StoreCtrl& s, const QString& k) {
         s.writeInteger(k, static_cast<int>(p.historyValues.size()));
         for (size_t i = 0; i < p.historyValues.size(); ++i)
           s.writeExtended(QStringLiteral("History %1").arg(i), 18, p.historyValues[i]);
       }},
      Bool("Keep Paper Trail", 12, p.keepPaperTrail),
  };
}

}  // namespace

void loadPreferences(GeneralDM& dm) {
  StoreCtrl& store = dm.storeCtrl();
  store.setIniSection(DefaultsSection);
  if (!store.opened() && store.openStorage() && !store.lastError().isEmpty())
    dm.addWarning(
        store.lastError() +
        QStringLiteral(". The program starts with its default settings and leaves the file as it is."));
  std::vector<Preference> Table = preferenceTable(dm);
  std::stable_sort(Table.begin(), Table.end(),
                   [](const Preference& a, const Preference& b) { return a.loadStep < b.loadStep; });
  for (const Preference& entry : Table)
    if (entry.read) entry.read(store, QString::fromLatin1(entry.key));
  store.readCustomColors();
}

bool savePreferences(GeneralDM& dm) {
  StoreCtrl& store = dm.storeCtrl();
  store.setIniSection(DefaultsSection);
  for (const Preference& entry : preferenceTable(dm)) entry.write(store, QString::fromLatin1(entry.key));
  store.writeCustomColors();
  const bool written = store.forceCloseStorage();
  // Only once the file no longer holds an older scrambled copy does the keyring take it over.
  if (written) Preferences.proxyPassword.save();
  return written;
}
