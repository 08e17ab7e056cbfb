#pragma once

#include <QString>

// The texts of the paper trail: lines it writes, the hints of its buttons and of the keypad
// buttons whose commands it carries out, and its save dialog.
namespace PaperTexts {

inline const QString CopyLine = QStringLiteral("Copy to Clipboard");
inline const QString PasteLine = QStringLiteral("Paste from Clipboard");
inline const QString TransferLine = QStringLiteral("Transfer from Paper Trail");

inline const QString ListHint = QStringLiteral("<b>Paper Trail</b>.");
inline const QString ClearPaperHint = QStringLiteral(
    "<b>Clear</b> Paper Trail and do an<br><b>All Clear</b> on the Calculator.<br>Shortcut: [F2]");
inline const QString CopySelHint =
    QStringLiteral("<b>Copy Line</b> (Selected Item)<br>to Clipboard.<br>Shortcut: [F3]");
inline const QString CopyAllHint =
    QStringLiteral("<b>Copy All</b> of the <br>Paper Trail to Clipboard.<br>Shortcut: [F4]");
inline const QString TransferHint =
    QStringLiteral("<b>Transfer</b> selected<br>value to Calculator.<br>Shortcut: [Ctrl-T]");
inline const QString SaveHint =
    QStringLiteral("<b>Save</b> Paper Trail<br>to Text File.<br>Shortcut: [Ctrl-S]");

// Hints of keypad buttons, which the main window owns.
inline const QString CopyHint =
    QStringLiteral("<b>Copy</b> Value as displayed<br>to ClipBoard.<br>ShortCut: [Ctrl-C] or [Ctrl-Ins]");
inline const QString CopyMemoryHint =
    QStringLiteral("<b>Copy</b> Memory<br>as Displayed<br>to ClipBoard.<br>Shortcut: [F5]");
inline const QString PasteHint =
    QStringLiteral("<b>Paste</b> Value<br>from Clipboard.<br>Shortcut: [Ctrl-V] or [Shift-Ins]");
inline const QString PrintHint =
    QStringLiteral("<b>Print</b> Paper Trail<br>- even if not visible.<br>Shortcut: [Ctrl-P]");

inline const QString SaveFileName = QStringLiteral("abacon-papertrail.txt");
inline const QString SaveFilter = QStringLiteral("Text File (*.txt)");
inline const QString SaveSuffix = QStringLiteral("txt");

}  // namespace PaperTexts
