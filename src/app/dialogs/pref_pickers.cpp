#include "pref_pickers.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "dialog_support.h"

namespace {

struct TNamedColour {
  const char* Name;
  TColor Colour;
};

const TNamedColour NamedColours[] = {
    {"Window", clWindow},
    {"Window Text", clWindowText},
    {"Button Face", clBtnFace},
    {"Caption Text", clCaptionText},
    {"Tool Tip", clInfoBk},
    {"Tool Tip Text", clInfoText},
    {"Black", RGBColor(0, 0, 0)},
    {"Maroon", RGBColor(128, 0, 0)},
    {"Green", RGBColor(0, 128, 0)},
    {"Olive", RGBColor(128, 128, 0)},
    {"Navy", RGBColor(0, 0, 128)},
    {"Purple", RGBColor(128, 0, 128)},
    {"Teal", RGBColor(0, 128, 128)},
    {"Gray", RGBColor(128, 128, 128)},
    {"Silver", RGBColor(192, 192, 192)},
    {"Red", RGBColor(255, 0, 0)},
    {"Lime", RGBColor(0, 255, 0)},
    {"Yellow", RGBColor(255, 255, 0)},
    {"Blue", RGBColor(0, 0, 255)},
    {"Fuchsia", RGBColor(255, 0, 255)},
    {"Aqua", RGBColor(0, 255, 255)},
    {"White", RGBColor(255, 255, 255)},
};

QIcon Swatch(TColor Colour) {
  QPixmap Picture(16, 16);
  Picture.fill(Qt::transparent);
  QPainter Painter(&Picture);
  Painter.setPen(Qt::black);
  Painter.setBrush(ColorToQColor(Colour));
  Painter.drawRect(1, 1, 13, 13);
  return QIcon(Picture);
}

// The store's form of a custom colour: "Color" and a letter, "=", six hex digits BBGGRR.
QColor StoredCustomColour(const QString& Entry) {
  bool Ok = false;
  const uint Value = Entry.section(u'=', 1).toUInt(&Ok, 16);
  return Ok ? ColorToQColor(static_cast<TColor>(Value & 0xFFFFFF)) : QColor();
}

QString StoreCustomColour(int Index, const QColor& Colour) {
  const uint Value = static_cast<uint>(QColorToColor(Colour)) & 0xFFFFFF;
  return QStringLiteral("Color%1=%2")
      .arg(QChar(u'A' + Index), QString::number(Value, 16).rightJustified(6, u'0').toUpper());
}

}  // namespace

std::function<QStringList&()> TColourPicker::CustomColours;

TColourPicker::TColourPicker(const QString& Name, QWidget* Parent) : QWidget(Parent) {
  FCombo = new QComboBox(this);
  FCombo->setObjectName(Name);
  for (const TNamedColour& Named : NamedColours)
    FCombo->addItem(Swatch(Named.Colour), QString::fromLatin1(Named.Name), Named.Colour);
  FButton = new QToolButton(this);
  FButton->setObjectName(Name + QStringLiteral("Btn"));
  FButton->setText(QStringLiteral("…"));
  SetHint(FButton, QStringLiteral("Choose Colour from Dialog"));
  auto* Layout = new QHBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->addWidget(FCombo, 1);
  Layout->addWidget(FButton);
  connect(FCombo, &QComboBox::activated, this, [this] {
    if (OnChange) OnChange(Colour());
  });
  connect(FButton, &QToolButton::clicked, this, [this] { ChooseFromDialog(); });
}

TColor TColourPicker::Colour() const { return static_cast<TColor>(FCombo->currentData().toInt()); }

int TColourPicker::IndexOf(TColor Colour) {
  const int Found = FCombo->findData(Colour);
  if (Found >= 0) return Found;
  // A colour of its own gets one entry of its own at the end, replaced by the next one.
  const int Last = FCombo->count() - 1;
  if (Last >= static_cast<int>(std::size(NamedColours))) FCombo->removeItem(Last);
  FCombo->addItem(Swatch(Colour), ColorToQColor(Colour).name(), Colour);
  return FCombo->count() - 1;
}

void TColourPicker::SetColour(TColor Colour) {
  const QSignalBlocker Quiet(FCombo);
  FCombo->setCurrentIndex(IndexOf(Colour));
}

void TColourPicker::ChooseFromDialog() {
  QStringList* Stored = CustomColours ? &CustomColours() : nullptr;
  if (Stored)
    for (int i = 0; i < std::min<int>(Stored->size(), QColorDialog::customCount()); ++i)
      if (const QColor Custom = StoredCustomColour(Stored->at(i)); Custom.isValid())
        QColorDialog::setCustomColor(i, Custom);
  const QColor Chosen = QColorDialog::getColor(ColorToQColor(Colour()), this);
  if (Stored) {
    Stored->clear();
    for (int i = 0; i < QColorDialog::customCount(); ++i)
      *Stored << StoreCustomColour(i, QColorDialog::customColor(i));
  }
  if (!Chosen.isValid()) return;
  SetColour(QColorToColor(Chosen));
  if (OnChange) OnChange(Colour());
}
