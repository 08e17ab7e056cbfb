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

bool UsableSciRange(Extended Max, Extended Min) {
  const double High = static_cast<double>(Max);
  const double Low = static_cast<double>(Min);
  return std::isfinite(High) && std::isfinite(Low) && Low > 0 && High > 0 && Low < High;
}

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

// The values a stored integer may take. A file may hold anything, and a value the program cannot
// honour (16 GB of paper lines, a window a billion pixels off the screen) must not reach it: a
// quantity outside its range is brought to the nearer bound; a choice outside its range (a
// style, a key) means nothing, so the value stays what it was.
struct Range {
  int Min;
  int Max;
  bool Choice = false;

  constexpr Range(int Low, int High, bool IsChoice = false) : Min(Low), Max(High), Choice(IsChoice) {}
  constexpr Range(TPreferenceRange Quantity) : Min(Quantity.Min), Max(Quantity.Max) {}

  int Limit(int Value, int Current) const {
    if (Value >= Min && Value <= Max) return Value;
    return Choice ? Current : std::clamp(Value, Min, Max);
  }
};

constexpr Range WindowPlaces{-100000, 100000};
constexpr Range DecimalPlaces{0, 18};  // what the float writers take

Preference Int(const char* Key, int Step, int& Var, Range Limits) {
  return {
      Key, Step,
      [&Var, Limits](TQorStoreCtrl& S, const QString& K) { Var = Limits.Limit(S.ReadInteger(K, Var), Var); },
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

// A switch or colour held by a shared object, reached through its getter and setter.
template <typename T>
Preference Held(const char* Key, int Step, std::function<T()> Get, std::function<void(T)> Set) {
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, TColor>);
  return {Key, Step,
          [Get, Set](TQorStoreCtrl& S, const QString& K) {
            if constexpr (std::is_same_v<T, bool>)
              Set(S.ReadBoolean(K, Get()));
            else
              Set(S.ReadColor(K, Get()));
          },
          [Get](TQorStoreCtrl& S, const QString& K) {
            if constexpr (std::is_same_v<T, bool>)
              S.WriteBoolean(K, Get());
            else
              S.WriteColor(K, Get());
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
      Int("Hint State", 1, P.HintState, {0, 1}),
      Int("Hint Pause", 1, P.HintPause, HintPauseRange),
      Int("Hint Hide Pause", 1, P.HintHidePause, HintHidePauseRange),
      Int("Hint Short Pause", 1, P.HintShortPause, HintShortPauseRange),
      Bool("StayOnTop", 1, P.StayOnTop),
      // The window goes back to its place only when the file knows one.
      {"Window Left", 2,
       [&P](TQorStoreCtrl& S, const QString& K) {
         if (!S.ValueExists(K)) return;
         P.WindowPosKnown = true;
         P.WindowLeft = WindowPlaces.Limit(S.ReadInteger(K, P.WindowLeft), P.WindowLeft);
         P.WindowTop =
             WindowPlaces.Limit(S.ReadInteger(QStringLiteral("Window Top"), P.WindowTop), P.WindowTop);
       },
       [&P](TQorStoreCtrl& S, const QString& K) { S.WriteInteger(K, P.WindowLeft); }},
      WriteOnly("Window Top", [&P](TQorStoreCtrl& S, const QString& K) { S.WriteInteger(K, P.WindowTop); }),
      Int("Window Style", 3, P.WindowStyle, {0, 10, true}),
      Text("Font", 3, P.DisplayFontName),
      Int("FontSize", 3, P.DisplayFontSize, FontSizeRange),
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
         const int Places =
             DecimalPlaces.Limit(S.ReadInteger(K, Float.DecimalPlaces()), Float.DecimalPlaces());
         Float.SetDecimalPlaces(static_cast<uint8_t>(Places));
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
      // Read as a pair, so that a damaged bound cannot leave the other one on the wrong side.
      {"SciMax", 7,
       [&](TQorStoreCtrl& S, const QString& K) {
         const Extended Max = S.ReadExtended(K, Float.SciMax());
         const Extended Min = S.ReadExtended(QStringLiteral("SciMin"), Float.SciMin());
         if (!UsableSciRange(Max, Min)) return;
         Float.SetSciMax(static_cast<double>(Max));
         Float.SetSciMin(static_cast<double>(Min));
       },
       [&](TQorStoreCtrl& S, const QString& K) { S.WriteExtended(K, 18, Float.SciMax()); }},
      WriteOnly("SciMin",
                [&](TQorStoreCtrl& S, const QString& K) { S.WriteExtended(K, 18, Float.SciMin()); }),
      Bool("Allow AC Btn Colour", 8, P.AllowACBtnColour),
      Text("Printer Font", 8, P.PrinterFontName),
      Int("Printer FontSize", 8, P.PrinterFontSize, FontSizeRange),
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
      // Always written empty: the password lives in the keyring. One still in the file comes from
      // an older version and is moved into the keyring at the next save.
      {"Proxy Password", 11,
       [&P](TQorStoreCtrl& S, const QString& K) {
         const QString Scrambled = S.ReadString(K, QString());
         if (Scrambled.isEmpty())
           P.ProxyPassword.Reload();
         else
           P.ProxyPassword.TakeOver(ScrambleStr(Scrambled, PasswordScrambleKey()));
       },
       [](TQorStoreCtrl& S, const QString& K) { S.WriteString(K, QString()); }},
      Int("Proxy Port", 12, P.ProxyPort, ProxyPortRange),
      Bool("Use Memory", 12, P.UseMemory),
      // Read once at start by the main window, not here.
      WriteOnly("Paper Visible",
                [&P](TQorStoreCtrl& S, const QString& K) { S.WriteBoolean(K, P.PaperVisible); }),
      Colour("PaperColour", 12, P.PaperColour),
      Colour("PaperFontColour", 12, P.PaperFontColour),
      Text("PaperFont", 12, P.PaperFontName),
      Int("PaperFontSize", 12, P.PaperFontSize, FontSizeRange),
      Int("PaperLines", 12, P.PaperLines, PaperLinesRange),
      Int("Margin Top", 12, P.MarginTop, MarginRange),
      Int("Margin Bottom", 12, P.MarginBottom, MarginRange),
      Int("Margin Left", 12, P.MarginLeft, MarginRange),
      Int("Start Display", 12, P.StartDisplay, {0, 15, true}),
      Int("Fraction Decimals", 12, P.FractionDecimals, DecimalPlaces),
      Bool("Use Tray Icon", 12, P.UseTrayIcon),
      Bool("Esc as Exit", 12, P.EscAsExit),
      Bool("AC Memory", 12, P.ACMemory),
      Int("Show Calc Key", 12, P.ShowCalcKey, {0, 3, true}),
      {"History Count", 13,
       [&P](TQorStoreCtrl& S, const QString& K) {
         P.HistoryValues.clear();
         // The menu shows ten values; a damaged count must not make the program read millions.
         const int Count = Range{0, 1000}.Limit(S.ReadInteger(K, 0), 0);
         for (int i = 0; i < Count; ++i)
           P.HistoryValues.push_back(S.ReadExtended(QStringLiteral("History %1").arg(i), 0));
       },
       [&P](TQorStoreCtrl& S, const QString& K) {
         S.WriteInteger(K, static_cast<int>(P.HistoryValues.size()));
         for (size_t i = 0; i < P.HistoryValues.size(); ++i)
           S.WriteExtended(QStringLiteral("History %1").arg(i), 18, P.HistoryValues[i]);
       }},
      Bool("Keep Paper Trail", 12, P.KeepPaperTrail),
  };
}

}  // namespace

void LoadPreferences(TGeneralDM& DM) {
  TQorStoreCtrl& Store = DM.StoreCtrl();
  Store.SetIniSection(DefaultsSection);
  if (!Store.Opened() && Store.OpenStorage() && !Store.LastError().isEmpty())
    DM.AddWarning(
        Store.LastError() +
        QStringLiteral(". The program starts with its default settings and leaves the file as it is."));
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
  const bool Written = Store.ForceCloseStorage();
  // Only once the file no longer holds an older scrambled copy does the keyring take it over.
  if (Written) Preferences.ProxyPassword.Save();
  return Written;
}

TUpdateRequest UpdateRequestFromPreferences() {
  TPreferenceVariables& P = Preferences;
  TUpdateRequest Request;
  Request.VersionFile = P.DataDir + VersionFileName;
  if (P.BrowserDefault) {
    Request.Connection = TUpdateConnection::SystemSettings;
  } else if (P.UseProxy) {
    Request.Connection = TUpdateConnection::Proxy;
    // The keyring is asked only when a login is to be made.
    Request.Proxy = {P.ProxyName, P.ProxyPort, P.ProxyUser,
                     P.ProxyUser.isEmpty() ? QString() : P.ProxyPassword.Value()};
  } else {
    Request.Connection = TUpdateConnection::Direct;
  }
  return Request;
}

bool WeeklyUpdateCheckDue(double Today) {
  const double Last = std::floor(Preferences.LastUpdate);
  return Preferences.UpdateCheck && (std::floor(Today) - Last >= 7 || Last > std::floor(Today));
}

const QString& PasswordScrambleKey() {
  static const QString Key = QStringLiteral("Abacon Pro proxy");
  return Key;
}
