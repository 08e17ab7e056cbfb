#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "controls/colors.h"
#include "foundation/extended.h"
#include "proxy_password.h"
#include "update/update_check.h"

// The last choices of the paper comments dialog; not saved between runs.
struct PaperComments {
  bool useTitle = false;
  QString title;
  bool useAuthor = false;
  QString author;
  int timeStampType = 0;  // 0 none, 1 date, 2 date and time
  bool useDivider = false;
};

// The values a quantity preference may take: the file is read into them and the preferences
// dialog's fields hold them.
struct PreferenceRange {
  int min;
  int max;
};
inline constexpr PreferenceRange FontSizeRange{6, 72};
inline constexpr PreferenceRange PaperLinesRange{1, 1000};
inline constexpr PreferenceRange MarginRange{0, 1000};  // pixels
inline constexpr PreferenceRange ProxyPortRange{1, 65535};
inline constexpr PreferenceRange HintPauseRange{0, 10000};  // milliseconds
inline constexpr PreferenceRange HintHidePauseRange{0, 50000};
inline constexpr PreferenceRange HintShortPauseRange{0, 10000};

// The range of scientific notation is usable when both bounds are positive and finite as
// doubles and the lower is below the upper.
bool usableSciRange(Extended max, Extended min);

// Fonts the presets of the preferences dialog go back to.
inline const QString FactoryFontName = QStringLiteral("Segoe UI");
inline constexpr int FactoryFontSize = 10;

// The process-wide preference variables with their defaults. The rest of the settings live on
// the data module's shared objects (formatter, calculator, look-and-feel settings).
struct PreferenceVariables {
  bool initialRun = true;
  int hintState = 1;
  int hintPause = 500;
  int hintHidePause = 5000;
  int hintShortPause = 50;
  bool stayOnTop = false;
  bool windowPosKnown = false;
  int windowLeft = 0;
  int windowTop = 0;
  int windowStyle = 0;
  QString displayFontName = FactoryFontName;
  int displayFontSize = FactoryFontSize;
  bool allowACBtnColour = false;
  QString printerFontName = QStringLiteral("Courier New");
  int printerFontSize = 10;
  bool updateCheck = false;
  double lastUpdate = 0;  // date-time number of the day of the last version check
  bool browserDefault = true;
  bool useProxy = false;
  QString proxyName;
  QString proxyUser;
  ProxyPassword proxyPassword;  // in the keyring; the file keeps an empty key in its place
  int proxyPort = 8080;
  bool useMemory = true;
  bool paperVisible = true;
  Color paperColour = clInfoBk;
  Color paperFontColour = clInfoText;
  QString paperFontName = FactoryFontName;
  int paperFontSize = 10;
  int PaperLines = 12;
  int marginTop = 50;
  int marginBottom = 50;
  int marginLeft = 50;
  int startDisplay = 3;  // bit 0 precedence, 1 prefix functions, 2 angle mode, 3 binary percent
  int fractionDecimals = 9;
  bool useTrayIcon = false;
  bool escAsExit = true;
  bool acMemory = false;
  int showCalcKey = 0;
  // Every paper line is kept in a journal in the data folder and shown again at the next start.
  bool keepPaperTrail = false;

  // Not stored: they last until the program ends.
  Color hintColour = clInfoBk;
  Color hintFontColour = clInfoText;
  QString hintFontName = QStringLiteral("Tahoma");

  // Set up by the data module at start.
  QString appDir;
  QString dataDir;
  QString configUserName;
  QStringList customConstants;          // "name=value" texts
  QString customConstantsRefusal;       // why the constants file was not read; it is not replaced unasked
  std::vector<Extended> historyValues;  // most recent first
  PaperComments paperComments;
};

extern PreferenceVariables Preferences;

// The version check as the preferences say: the connection ("Browser Default", "useProxy" and
// the proxy's name, port, user and password) and the file kept in the data folder.
UpdateRequest updateRequestFromPreferences();
// The automatic check is wanted ("Update Check") and the last one was a week or more before
// Today (a date-time number), or is dated after it.
bool weeklyUpdateCheckDue(double today);

// The fixed key older versions scrambled the proxy password with in the file; a password found
// there is read with it and moved into the keyring.
const QString& passwordScrambleKey();
