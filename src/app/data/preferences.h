#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "controls/colors.h"
#include "foundation/extended.h"
#include "proxy_password.h"
#include "update/update_check.h"

// The last choices of the paper comments dialog; not saved between runs.
struct TPaperComments {
  bool UseTitle = false;
  QString Title;
  bool UseAuthor = false;
  QString Author;
  int TimeStampType = 0;  // 0 none, 1 date, 2 date and time
  bool UseDivider = false;
};

// The values a quantity preference may take: the file is read into them and the preferences
// dialog's fields hold them.
struct TPreferenceRange {
  int Min;
  int Max;
};
inline constexpr TPreferenceRange FontSizeRange{6, 72};
inline constexpr TPreferenceRange PaperLinesRange{1, 1000};
inline constexpr TPreferenceRange MarginRange{0, 1000};  // pixels
inline constexpr TPreferenceRange ProxyPortRange{1, 65535};
inline constexpr TPreferenceRange HintPauseRange{0, 10000};  // milliseconds
inline constexpr TPreferenceRange HintHidePauseRange{0, 50000};
inline constexpr TPreferenceRange HintShortPauseRange{0, 10000};

// The range of scientific notation is usable when both bounds are positive and finite as
// doubles and the lower is below the upper.
bool UsableSciRange(Extended Max, Extended Min);

// Fonts the presets of the preferences dialog go back to.
inline const QString FactoryFontName = QStringLiteral("Segoe UI");
inline constexpr int FactoryFontSize = 10;

// The process-wide preference variables with their defaults. The rest of the settings live on
// the data module's shared objects (formatter, calculator, look-and-feel settings).
struct TPreferenceVariables {
  bool InitialRun = true;
  int HintState = 1;
  int HintPause = 500;
  int HintHidePause = 5000;
  int HintShortPause = 50;
  bool StayOnTop = false;
  bool WindowPosKnown = false;
  int WindowLeft = 0;
  int WindowTop = 0;
  int WindowStyle = 0;
  QString DisplayFontName = FactoryFontName;
  int DisplayFontSize = FactoryFontSize;
  bool AllowACBtnColour = false;
  QString PrinterFontName = QStringLiteral("Courier New");
  int PrinterFontSize = 10;
  bool UpdateCheck = false;
  double LastUpdate = 0;  // date-time number of the day of the last version check
  bool BrowserDefault = true;
  bool UseProxy = false;
  QString ProxyName;
  QString ProxyUser;
  TProxyPassword ProxyPassword;  // in the keyring; the file keeps an empty key in its place
  int ProxyPort = 8080;
  bool UseMemory = true;
  bool PaperVisible = true;
  TColor PaperColour = clInfoBk;
  TColor PaperFontColour = clInfoText;
  QString PaperFontName = FactoryFontName;
  int PaperFontSize = 10;
  int PaperLines = 12;
  int MarginTop = 50;
  int MarginBottom = 50;
  int MarginLeft = 50;
  int StartDisplay = 3;  // bit 0 precedence, 1 prefix functions, 2 angle mode, 3 binary percent
  int FractionDecimals = 9;
  bool UseTrayIcon = false;
  bool EscAsExit = true;
  bool ACMemory = false;
  int ShowCalcKey = 0;
  // Every paper line is kept in a journal in the data folder and shown again at the next start.
  bool KeepPaperTrail = false;

  // Not stored: they last until the program ends.
  TColor HintColour = clInfoBk;
  TColor HintFontColour = clInfoText;
  QString HintFontName = QStringLiteral("Tahoma");

  // Set up by the data module at start.
  QString AppDir;
  QString DataDir;
  QString ConfigUserName;
  QStringList CustomConstants;          // "name=value" texts
  QString CustomConstantsRefusal;       // why the constants file was not read; it is not replaced unasked
  std::vector<Extended> HistoryValues;  // most recent first
  TPaperComments PaperComments;
};

extern TPreferenceVariables Preferences;

class TGeneralDM;

// Read every stored preference from the section "Defaults" of the data module's store into its
// holder, and write them all back in the same order of keys. A number the program cannot honour
// is brought into its range on reading (the ranges stand in the table of preferences); a file
// that cannot be read is reported through the data module's warnings and left as it is.
void LoadPreferences(TGeneralDM& DM);
// False when the file could not be written (the previous file is then left as it was); the
// store's LastError says why.
bool SavePreferences(TGeneralDM& DM);

// The version check as the preferences say: the connection ("Browser Default", "UseProxy" and
// the proxy's name, port, user and password) and the file kept in the data folder.
TUpdateRequest UpdateRequestFromPreferences();
// The automatic check is wanted ("Update Check") and the last one was a week or more before
// Today (a date-time number), or is dated after it.
bool WeeklyUpdateCheckDue(double Today);

// The fixed key older versions scrambled the proxy password with in the file; a password found
// there is read with it and moved into the keyring.
const QString& PasswordScrambleKey();
