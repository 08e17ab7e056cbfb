#include "dialog_support.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include "app/data/preferences.h"

namespace {

// The hint text lives on the widget itself, so a later change of the preference can put it
// back or take it away without the owner keeping a list.
constexpr char HintProperty[] = "abaconHint";

void showOrHideHint(QWidget* widget) {
  const QVariant hint = widget->property(HintProperty);
  if (!hint.isValid()) return;
  widget->setToolTip(Preferences.hintState != 0 ? hint.toString() : QString());
}

}  // namespace

QString applicationTitle() { return QApplication::applicationName(); }

QWidget* popupParent(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }

QFont preferenceFont(int sizeDelta) {
  QFont font(Preferences.displayFontName);
  font.setPointSize(qMax(1, Preferences.displayFontSize + sizeDelta));
  return font;
}

void setHint(QWidget* widget, const QString& hint) {
  widget->setProperty(HintProperty, hint);
  showOrHideHint(widget);
}

void applyHints(QWidget* root) {
  showOrHideHint(root);
  for (QWidget* child : root->findChildren<QWidget*>()) showOrHideHint(child);
}
