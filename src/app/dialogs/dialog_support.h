#pragma once

#include <QFont>
#include <QString>

class QWidget;

// Small pieces every window of the program shares: the title its boxes are captioned with,
// the parent a modal box pops up over, the preference font and hints.

// The application title ("Abacon Pro" once the program entry has set the application name).
QString applicationTitle();

// The window a modal dialog pops up over: Parent when given, else the active window.
QWidget* popupParent(QWidget* parent);

// The dialog font of the preferences (name "Font", size "fontSize"), sizeDelta points larger.
QFont preferenceFont(int sizeDelta = 0);

// Hints are rich-text tooltips shown only while Preferences.hintState is non-zero. setHint keeps
// the text on the widget and shows or hides it at once; applyHints does the same again for a
// widget and all its children after the preference changed.
void setHint(QWidget* widget, const QString& hint);
void applyHints(QWidget* root);
