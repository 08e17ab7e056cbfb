#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The help topics of the program's windows and dialogs; each one is a page of its own,
// help/<topic>.html, among the documents.
namespace HelpTopic {
inline constexpr int MainWindow = 100050;
inline constexpr int Options = 100130;
inline constexpr int OptionsDetails = 100135;
inline constexpr int OptionsToolTips = 100150;
inline constexpr int CustomConstants = 100155;
inline constexpr int DegreesMinutesSeconds = 100160;
inline constexpr int Round = 100165;
inline constexpr int Hexadecimal = 100215;
inline constexpr int Fractions = 100220;
inline constexpr int Expression = 100225;
inline constexpr int OptionsMisc = 100230;
inline constexpr int KeyboardShortcuts = 100235;
inline constexpr int PaperComments = 100240;
inline constexpr int OptionsUpdates = 100245;
inline constexpr int DescriptiveStatistics = 100255;
inline constexpr int TimeBetween = 100260;

inline constexpr std::array All = {MainWindow,      Options,         OptionsDetails,
                                   OptionsToolTips, CustomConstants, DegreesMinutesSeconds,
                                   Round,           Hexadecimal,     Fractions,
                                   Expression,      OptionsMisc,     KeyboardShortcuts,
                                   PaperComments,   OptionsUpdates,  DescriptiveStatistics,
                                   TimeBetween};
}  // namespace HelpTopic

// The documents that come with the program ("Readme.txt", "whatsnew.txt" and the help pages
// under help/) are looked for first in the folder of the executable, where a build or an unpacked
// copy keeps them, then in ../share/abacon beside it, where an installed program has them.
// AppDir is the executable's folder; empty means the running program's.
QStringList DocumentFolders(const QString& AppDir = {});

// The absolute path of the first folder's copy of RelativePath, or empty when none has it.
QString FindDocument(const QString& RelativePath, const QString& AppDir = {});

// The page of a help topic; the help index when the topic has no page of its own; empty when
// the help pages are missing altogether.
QString HelpPagePath(int Topic, const QString& AppDir = {});

// Open a document or a help topic with the program the desktop associates with it. A missing
// document, or one the desktop cannot open, is passed over quietly (false).
bool OpenDocument(const QString& RelativePath);
bool OpenHelpTopic(int Topic);

inline const QString ReadmeFileName = QStringLiteral("Readme.txt");
inline const QString WhatsNewFileName = QStringLiteral("whatsnew.txt");
