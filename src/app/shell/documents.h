#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The help topics of the program's windows and dialogs; each one is a page of its own,
// help/<topic>.html, among the documents.
namespace helpTopic {
inline constexpr int MainWindow = 100050;
inline constexpr int options = 100130;
inline constexpr int OptionsDetails = 100135;
inline constexpr int OptionsToolTips = 100150;
inline constexpr int customConstants = 100155;
inline constexpr int DegreesMinutesSeconds = 100160;
inline constexpr int round = 100165;
inline constexpr int hexadecimal = 100215;
inline constexpr int Fractions = 100220;
inline constexpr int expression = 100225;
inline constexpr int OptionsMisc = 100230;
inline constexpr int KeyboardShortcuts = 100235;
inline constexpr int paperComments = 100240;
inline constexpr int OptionsUpdates = 100245;
inline constexpr int DescriptiveStatistics = 100255;
inline constexpr int timeBetween = 100260;

inline constexpr std::array all = {MainWindow,      options,         OptionsDetails,
                                   OptionsToolTips, customConstants, DegreesMinutesSeconds,
                                   round,           hexadecimal,     Fractions,
                                   expression,      OptionsMisc,     KeyboardShortcuts,
                                   paperComments,   OptionsUpdates,  DescriptiveStatistics,
                                   timeBetween};
}  // namespace helpTopic

// The documents that come with the program ("Readme.txt", "whatsnew.txt" and the help pages
// under help/) are looked for first in the folder of the executable, where a build or an unpacked
// copy keeps them, then in ../share/abacon beside it, where an installed program has them.
// appDir is the executable's folder; empty means the running program's.
QStringList documentFolders(const QString& appDir = {});

// The absolute path of the first folder's copy of relativePath, or empty when none has it.
QString findDocument(const QString& relativePath, const QString& appDir = {});

// The page of a help topic; the help index when the topic has no page of its own; empty when
// the help pages are missing altogether.
QString helpPagePath(int topic, const QString& appDir = {});

// Open a document or a help topic with the program the desktop associates with it. A missing
// document, or one the desktop cannot open, is passed over quietly (false).
bool openDocument(const QString& relativePath);
bool openHelpTopic(int topic);

inline const QString ReadmeFileName = QStringLiteral("Readme.txt");
inline const QString WhatsNewFileName = QStringLiteral("whatsnew.txt");
