#pragma once

#include <QFont>
#include <QString>

class QWidget;

// Small pieces every window of the program shares: the title its boxes are captioned with,
// the parent a modal box pops up over, the preference font, hints and the local help pages.

// The application title ("Abacon Pro" once the program entry has set the application name).
QString ApplicationTitle();

// The window a modal dialog pops up over: Parent when given, else the active window.
QWidget* PopupParent(QWidget* Parent);

// The dialog font of the preferences (name "Font", size "FontSize"), SizeDelta points larger.
QFont PreferenceFont(int SizeDelta = 0);

// Hints are rich-text tooltips shown only while Preferences.HintState is non-zero. SetHint keeps
// the text on the widget and shows or hides it at once; ApplyHints does the same again for a
// widget and all its children after the preference changed.
void SetHint(QWidget* Widget, const QString& Hint);
void ApplyHints(QWidget* Root);

// Opens the topic's help page (looked up among the program's documents) in the desktop's
// browser; without any page a warning box says so. False when nothing was opened.
bool ShowHelpTopic(int Topic, QWidget* Parent = nullptr);
