/*
 * Builds the preferences colour picker: a combo whose items each carry a swatch icon, a name and
 * the colour itself as item data, beside a button that opens the Qt colour dialog. Named entries
 * come from a fixed table, and any other colour that is set or chosen becomes one extra entry at
 * the end. The dialog's custom colours are read from and written back to the list that the static
 * customColours hook returns, converted to and from the "ColorX=hex" text form. onChange runs only
 * after a user choice, because setColour blocks the combo's signals.
 */
#include "pref_pickers.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "dialog_support.h"

namespace {

struct NamedColour {
  const char* name;
  Color colour;
};

// Six system colours, then sixteen RGB colours: 22 entries. indexOf uses this count to tell the
// named entries from the extra one.
const NamedColour NamedColours[] = {
    {"Window", clWindow},
    {"Window Text", clWindowText},
    {"Button Face", clBtnFace},
    {"Caption Text", clCaptionText},
    {"Tool Tip", clInfoBk},
    {"Tool Tip Text", clInfoText},
    {"Black", rgbColor(0, 0, 0)},
    {"Maroon", rgbColor(128, 0, 0)},
    {"Green", rgbColor(0, 128, 0)},
    {"Olive", rgbColor(128, 128, 0)},
    {"Navy", rgbColor(0, 0, 128)},
    {"Purple", rgbColor(128, 0, 128)},
    {"Teal", rgbColor(0, 128, 128)},
    {"Gray", rgbColor(128, 128, 128)},
    {"Silver", rgbColor(192, 192, 192)},
    {"Red", rgbColor(255, 0, 0)},
    {"Lime", rgbColor(0, 255, 0)},
    {"Yellow", rgbColor(255, 255, 0)},
    {"Blue", rgbColor(0, 0, 255)},
    {"Fuchsia", rgbColor(255, 0, 255)},
    {"Aqua", rgbColor(0, 255, 255)},
    {"White", rgbColor(255, 255, 255)},
};

// Paints a black-outlined square filled with the colour on a transparent 16x16 pixmap, leaving a
// transparent edge around it.
QIcon swatch(Color colour) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  painter.setBrush(colorToQColor(colour));
  painter.drawRect(1, 1, 13, 13);
  return QIcon(picture);
}

// The store's form of a custom colour: "Color" and a letter, "=", six hex digits BBGGRR.
QColor storedCustomColour(const QString& entry) {
  bool ok = false;
  // Takes the text after the first '='. An entry without one, or with non-hex digits, fails to
  // parse and gives an invalid QColor, which chooseFromDialog skips.
  const uint value = entry.section(u'=', 1).toUInt(&ok, 16);
  return ok ? colorToQColor(static_cast<Color>(value & 0xFFFFFF)) : QColor();
}

QString storeCustomColour(int index, const QColor& colour) {
  const uint value = static_cast<uint>(qColorToColor(colour)) & 0xFFFFFF;
  // Index 0 gives "ColorA", 1 gives "ColorB"; the value is padded and upper-cased, so 0x80 is
  // written as "000080".
  return QStringLiteral("Color%1=%2")
      .arg(QChar(u'A' + index), QString::number(value, 16).rightJustified(6, u'0').toUpper());
}

}  // namespace

// Empty until assigned; chooseFromDialog checks it, and without it the dialog's custom colours are
// neither loaded nor saved.
std::function<QStringList&()> ColourPicker::customColours;

ColourPicker::ColourPicker(const QString& name, QWidget* parent) : QWidget(parent) {
  m_combo = new QComboBox(this);
  m_combo->setObjectName(name);
  for (const NamedColour& named : NamedColours)
    m_combo->addItem(swatch(named.colour), QString::fromLatin1(named.name), named.colour);
  m_button = new QToolButton(this);
  m_button->setObjectName(name + QStringLiteral("Btn"));
  m_button->setText(QStringLiteral("…"));
  setHint(m_button, QStringLiteral("Choose Colour from Dialog"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_combo, 1);
  layout->addWidget(m_button);
  // activated is emitted only for user selection, so onChange does not run when the program
  // changes the index.
  connect(m_combo, &QComboBox::activated, this, [this] {
    if (onChange) onChange(colour());
  });
  connect(m_button, &QToolButton::clicked, this, [this] { chooseFromDialog(); });
}

Color ColourPicker::colour() const { return static_cast<Color>(m_combo->currentData().toInt()); }

int ColourPicker::indexOf(Color colour) {
  const int found = m_combo->findData(colour);
  if (found >= 0) return found;
  // A colour of its own gets one entry of its own at the end, replaced by the next one.
  const int last = m_combo->count() - 1;
  // With 22 named entries, indexes 0 to 21 are named. If the last index is 22 or more, it holds an
  // earlier custom colour, and it is removed so there is never more than one.
  if (last >= static_cast<int>(std::size(NamedColours))) m_combo->removeItem(last);
  // The item is named by QColor::name(), the "#rrggbb" text.
  m_combo->addItem(swatch(colour), colorToQColor(colour).name(), colour);
  return m_combo->count() - 1;
}

void ColourPicker::setColour(Color colour) {
  // Keeps the combo's signals quiet while the program sets it.
  const QSignalBlocker quiet(m_combo);
  m_combo->setCurrentIndex(indexOf(colour));
}

void ColourPicker::chooseFromDialog() {
  QStringList* stored = customColours ? &customColours() : nullptr;
  // Fills only as many dialog slots as both the list and the dialog have. Unreadable entries leave
  // their slot as it was.
  if (stored)
    for (int i = 0; i < std::min<int>(stored->size(), QColorDialog::customCount()); ++i)
      if (const QColor custom = storedCustomColour(stored->at(i)); custom.isValid())
        QColorDialog::setCustomColor(i, custom);
  const QColor chosen = QColorDialog::getColor(colorToQColor(colour()), this);
  // The list is rewritten from every dialog slot even when the user cancelled, so edits to the
  // custom colours are kept.
  if (stored) {
    stored->clear();
    for (int i = 0; i < QColorDialog::customCount(); ++i)
      *stored << storeCustomColour(i, QColorDialog::customColor(i));
  }
  // Cancel gives an invalid colour, and the picker is left unchanged.
  if (!chosen.isValid()) return;
  setColour(qColorToColor(chosen));
  // setColour is silent, so the user's choice is reported here.
  if (onChange) onChange(colour());
}
