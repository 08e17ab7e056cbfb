#include "preferences.h"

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

TPreferenceVariables Preferences;

namespace {

const QString DefaultsSection = QStringLiteral("Defaults");

// One stored preference: its key, where it is read in the loading order, and how it is read
// and written. The table below is in the order of the file.
struct Preference {
  const char* Key;
  int LoadStep;
  std::function<void(TQorStoreCtrl&, const QString&)> Read;
  std::function<void(TQorStoreCtrl&, const QString&)> Write;
};

// The stored day is always year, month, day, whatever order the regional dates use.
double LastUpdateFromText(const QString& Text) {
  TFormatSettings YearFirst = DefaultFormatSettings();
  YearFirst.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
  return CompactTextToDate(Text, YearFirst, yiCutOff);
}

Preference Bool(const char* Key, int Step, bool& Var) {
  return {Key, Step, [&Var](TQorStoreCtrl& S, const QString& K) { Var = S.ReadBoolean(K, Var); },
          [&Var](TQorStoreCtrl& S, const QString& K) { S.WriteBoolean(K, Var); }};
}

Preference Int(const char* Key, int Step, int& Var) {
  return {Key, Step, [&Var](TQorStoreCtrl& S, const QString& K) { Var = S.ReadInteger(K, Var); },
          [&Var](TQorStoreCtrl& S, const QString& K) { S.WriteInteger(K, Var); }};
}

Preference Text(const char* Key, int Step, QString& Var) {
  return {Key, Step, [&Var](TQorStoreCtrl& S, const QString& K) { Var = S.ReadString(K, Var); },
          [&Var](TQorStoreCtrl& S, const QString& K) { S.WriteString(K, Var); }};
}

Preference Colour(const char* Key, int Step, TColor& Var) {
  return {Key, Step, [&Var](TQorStoreCtrl& S, const QString& K) { Var = S.ReadColor(K, Var); },
          [&Var](TQorStoreCtrl& S, const QString& K) { S.WriteColor(K, Var); }};
}

// A preference held by a shared object, reached through its getter and setter.
template <typename T>
Preference Held(const char* Key, int Step, std::function<T()> Get, std::function<void(T)> Set) {
  return {Key, Step,
          [Get, Set](TQorStoreCtrl& S, const QString& K) {
            if constexpr (std::is_same_v<T, bool>)
              Set(S.ReadBoolean(K, Get()));
            else if constexpr (std::is_same_v<T, TColor>)
              Set(S.ReadColor(K, Get()));
            else
              Set(S.ReadExtended(K, Get()));
          },
          [Get](TQorStoreCtrl& S, const QString& K) {
            if constexpr (std::is_same_v<T, bool>)
              S.WriteBoolean(K, Get());
            else if constexpr (std::is_same_v<T, TColor>)
              S.WriteColor(K, Get());
            else
              S.WriteExtended(K, 18, Get());
          }};
}

Preference WriteOnly(const char* Key, std::function<void(TQorStoreCtrl&, const QString&)> Write) {
  return {Key, -1, nullptr, std::move(Write)};
}

std::vector<Preference> PreferenceTable(TGeneralDM& DM) {
  TPreferenceVariables& P = Preferences;
  TQorFloatSection& Float = DM.DefFormatter().FloatSettings();
  TQorCalculator& Calc = DM.QorCalculator();
  TQorCalcEngine& Engine = Calc.CalcEngine();
  TQorColorSection& Colours = DM.DefUICtrl().ColorSettings();

  // LoadStep orders the reading where it differs from the file's order: the display switches
  // before the decimal places (which the calculator then copies), the history last.
  return {
      {"Initial", 1, [&P](TQorStoreCtrl& S, const QString& K) { P.InitialRun = S.ReadBoolean(K, true); },
       [](TQorStoreCtrl& S, const QString& K) { S.WriteBoolean(K, false); }},
      Int("Hint State", 1, P.HintState),
      Int("Hint Pause", 1, P.HintPause),
      Int("Hint Hide Pause", 1, P.HintHidePause),
      Int("Hint Short Pause", 1, P.HintShortPause),
      Bool("StayOnTop", 1, P.StayOnTop),
      // The window goes back to its place only when the file knows one.
      {"Window Left", 2,
       [&P](TQorStoreCtrl& S, const QString& K) {
         if (!S.ValueExists(K)) return;
         P.WindowPosKnown = true;
         P.WindowLeft = S.ReadInteger(K, P.WindowLeft);
         P.WindowTop = S.ReadInteger(QStringLiteral("Window Top"), P.WindowTop);
       },
       [&P](TQorStoreCtrl& S, const QString& K) { S.WriteInteger(K, P.WindowLeft); }},
      WriteOnly("Window Top", [&P](TQorStoreCtrl& S, const QString& K) { S.WriteInteger(K, P.WindowTop); }),
      Int("Window Style", 3, P.WindowStyle),
      Text("Font", 3, P.DisplayFontName),
      Int("FontSize", 3, P.DisplayFontSize),
      Held<TColor>(
          "Read Only Color", 3, [&] { return Colours.ReadOnlyColor(); },
          [&](TColor V) { Colours.SetReadOnlyColor(V); }),
      Held<TColor>(
          "On Focus Color", 3, [&] { return Colours.FocusColor(); },
          [&](TColor V) { Colours.SetFocusColor(V); }),
      Held<TColor>(
          "Hot Color", 3, [&] { return Colours.HotColor(); }, [&](TColor V) { Colours.SetHotColor(V); }),
      // Read after the four switches below; the calculator follows the formatter's places.
      {"Decimal Places", 5,
       [&](TQorStoreCtrl& S, const QString& K) {
         const int Places = S.ReadInteger(K, Float.DecimalPlaces());
         if (Places >= 0 && Places <= 18) Float.SetDecimalPlaces(static_cast<uint8_t>(Places));
         Calc.SetDecimalPlaces(Float.DecimalPlaces());
       },
       [&](TQorStoreCtrl& S, const QString& K) { S.WriteInteger(K, Float.DecimalPlaces()); }},
      Held<bool>(
          "Trim Trailing Zeroes", 4, [&] { return Float.TrimTrailingZeroes(); },
          [&](bool V) { Float.SetTrimTrailingZeroes(V); }),
      Held<bool>(
          "Leading Zeroes", 4, [&] { return Float.LeadingZeroes(); },
          [&](bool V) { Float.SetLeadingZeroes(V); }),
      Held<bool>(
          "Show Thousands", 4, [&] { return Float.ShowThousands(); },
          [&](bool V) { Float.SetShowThousands(V); }),
      Held<bool>(
          "Lakh Formatting", 4, [&] { return Float.LakhFormatting(); },
          [&](bool V) { Float.SetLakhFormatting(V); }),
      {"Prefix Functions", 6,
       [&](TQorStoreCtrl& S, const QString& K) { Calc.SetPrefixFunctions(S.ReadBoolean(K, true)); },
       [&](TQorStoreCtrl& S, const QString& K) { S.WriteBoolean(K, Calc.GetPrefixFunctions()); }},
      {"Precedence", 6,
       [&](TQorStoreCtrl& S, const QString& K) { Calc.SetPrecedence(S.ReadBoolean(K, true)); },
       [&](TQorStoreCtrl& S, const QString& K) { S.WriteBoolean(K, Calc.GetPrecedence()); }},
      {"Binary Percent", 6,
       [&](TQorStoreCtrl& S, const QString& K) { Calc.SetBinaryPercent(S.ReadBoolean(K, false)); },
       [&](TQorStoreCtrl& S, const QString& K) { S.WriteBoolean(K, Calc.GetBinaryPercent()); }},
      {"Radians", 6, [&](TQorStoreCtrl& S, const QString& K) { Calc.SetRadians(S.ReadBoolean(K, true)); },
       [&](TQorStoreCtrl& S, const QString& K) { S.WriteBoolean(K, Calc.GetRadians()); }},
      // Read once at start by the main window, not here.
      WriteOnly("Memory",
                [&](TQorStoreCtrl& S, const QString& K) { S.WriteExtended(K, 18, Engine.Memory()); }),
      Held<bool>(
          "Operator Same Line", 6, [&] { return Calc.GetOperatorSameLine(); },
          [&](bool V) { Calc.SetOperatorSameLine(V); }),
      Held<bool>(
          "Memory Paper", 6, [&] { return Engine.MemoryHistory(); },
          [&](bool V) { Engine.SetMemoryHistory(V); }),
      Held<Extended>(
          "SciMax", 7, [&] { return static_cast<Extended>(Float.SciMax()); },
          [&](Extended V) { Float.SetSciMax(static_cast<double>(V)); }),
      Held<Extended>(
          "SciMin", 7, [&] { return static_cast<Extended>(Float.SciMin()); },
          [&](Extended V) { Float.SetSciMin(static_cast<double>(V)); }),
      Bool("Allow AC Btn Colour", 8, P.AllowACBtnColour),
      Text("Printer Font", 8, P.PrinterFontName),
      Int("Printer FontSize", 8, P.PrinterFontSize),
      Bool("Update Check", 8, P.UpdateCheck),
      {"Last Update", 9,
       [&P](TQorStoreCtrl& S, const QString& K) {
         P.LastUpdate = LastUpdateFromText(S.ReadString(K, DateToCompactText(false, P.LastUpdate)));
       },
       [&P](TQorStoreCtrl& S, const QString& K) {
         S.WriteString(K, DateToCompactText(false, P.LastUpdate));
       }},
      Bool("Browser Default", 10, P.BrowserDefault),
      Bool("UseProxy", 10, P.UseProxy),
      Text("Proxy Name", 10, P.ProxyName),
      Text("Proxy User", 10, P.ProxyUser),
      {"Proxy Password", 11,
       [&P](TQorStoreCtrl& S, const QString& K) {
         const QString Key = PasswordScrambleKey();
         P.ProxyPassword = ScrambleStr(S.ReadString(K, ScrambleStr(P.ProxyPassword, Key)), Key);
       },
       [&P](TQorStoreCtrl& S, const QString& K) {
         S.WriteString(K, ScrambleStr(P.ProxyPassword, PasswordScrambleKey()));
       }},
      Int("Proxy Port", 12, P.ProxyPort),
      Bool("Use Memory", 12, P.UseMemory),
      // Read once at start by the main window, not here.
      WriteOnly("Paper Visible",
                [&P](TQorStoreCtrl& S, const QString& K) { S.WriteBoolean(K, P.PaperVisible); }),
      Colour("PaperColour", 12, P.PaperColour),
      Colour("PaperFontColour", 12, P.PaperFontColour),
      Text("PaperFont", 12, P.PaperFontName),
      Int("PaperFontSize", 12, P.PaperFontSize),
      Int("PaperLines", 12, P.PaperLines),
      Int("Margin Top", 12, P.MarginTop),
      Int("Margin Bottom", 12, P.MarginBottom),
      Int("Margin Left", 12, P.MarginLeft),
      Int("Start Display", 12, P.StartDisplay),
      Int("Fraction Decimals", 12, P.FractionDecimals),
      Bool("Use Tray Icon", 12, P.UseTrayIcon),
      Bool("Esc as Exit", 12, P.EscAsExit),
      Bool("AC Memory", 12, P.ACMemory),
      Int("Show Calc Key", 12, P.ShowCalcKey),
      {"History Count", 13,
       [&P](TQorStoreCtrl& S, const QString& K) {
         P.HistoryValues.clear();
         // The menu shows ten values; a damaged count must not make the program read millions.
         const int Count = std::clamp(S.ReadInteger(K, 0), 0, 1000);
         for (int i = 0; i < Count; ++i)
           P.HistoryValues.push_back(S.ReadExtended(QStringLiteral("History %1").arg(i), 0));
       },
       [&P](TQorStoreCtrl& S, const QString& K) {
         S.WriteInteger(K, static_cast<int>(P.HistoryValues.size()));
         for (size_t i = 0; i < P.HistoryValues.size(); ++i)
           S.WriteExtended(QStringLiteral("History %1").arg(i), 18, P.HistoryValues[i]);
       }},
  };
}

}  // namespace

void LoadPreferences(TGeneralDM& DM) {
  TQorStoreCtrl& Store = DM.StoreCtrl();
  Store.SetIniSection(DefaultsSection);
  std::vector<Preference> Table = PreferenceTable(DM);
  std::stable_sort(Table.begin(), Table.end(),
                   [](const Preference& A, const Preference& B) { return A.LoadStep < B.LoadStep; });
  for (const Preference& Entry : Table)
    if (Entry.Read) Entry.Read(Store, QString::fromLatin1(Entry.Key));
  Store.ReadCustomColors();
}

bool SavePreferences(TGeneralDM& DM) {
  TQorStoreCtrl& Store = DM.StoreCtrl();
  Store.SetIniSection(DefaultsSection);
  for (const Preference& Entry : PreferenceTable(DM)) Entry.Write(Store, QString::fromLatin1(Entry.Key));
  Store.WriteCustomColors();
  return Store.ForceCloseStorage();
}

const QString& PasswordScrambleKey() {
  // Overridable so that an installation can pick its own; the file is readable by its owner only.
  static const QString Key = [] {
    const QByteArray FromEnvironment = qgetenv("ABACON_PASSWORD_KEY");
    return FromEnvironment.isEmpty() ? QStringLiteral("Abacon Pro proxy")
                                     : QString::fromUtf8(FromEnvironment);
  }();
  return Key;
}
