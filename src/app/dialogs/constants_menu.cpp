#include "constants_menu.h"

#include <cmath>

#include "app/data/preferences.h"
#include "custom_constants_dlg.h"
#include "engine/engine_keys.h"
#include "format/number_text.h"
#include "math/compare.h"
#include "math/math_tools.h"

namespace {

// The separator and "&Configure..." of the custom sub-menu; custom items carry their index.
constexpr int ConfigureTag = 100;

TConstantChoice Enter(Extended Value) { return {Value, nullptr}; }
// One of the engine's constants, entered through its key.
TConstantChoice Engine(const TQorEngineKey& Key) { return {Key.Constant->Value, &Key}; }

std::vector<TBuiltInConstant> MakeBuiltIns() {
  const QString Angles = QStringLiteral("&Angles");
  const QString Maths = QStringLiteral("&Mathematical");
  const QString Physical = QStringLiteral("&Physical");
  const QString Conversions = QStringLiteral("Con&versions");
  // The four angle factors between grads and the other units are the double-precision
  // conversions of 1, as the angle keys use them, widened to extended.
  return {
      {Angles, "RadPerDegItem", "radians / degree", Enter(0.017453292519943295769L)},
      {Angles, "RadPerGradItem", "radians / grad", Enter(GradToRad(1.0))},
      {Angles, "DegPerRadItem", "degrees / radian", Enter(57.29577951308232088L)},
      {Angles, "DegPerGradItem", "degrees / grad", Enter(GradToDeg(1.0))},
      {Angles, "GradPerDegItem", "grads / degree", Enter(DegToGrad(1.0))},
      {Angles, "GradPerRadItem", "grads / radian", Enter(RadToGrad(1.0))},
      {Maths, "GammaItem", QStringLiteral("&Gamma (Euler\u2013Mascheroni Constant)"),
       Engine(EngineKey("euler"))},
      {Maths, "GoldenRatioItem", "Golden &Ratio", Engine(EngineKey("golden"))},
      {Maths, "CatalanItem", "&Catalan's Constant", Engine(EngineKey("catalan"))},
      {Physical, "GravityItem", "Gra&vity Acceleration (m/s/s)", Engine(EngineKey("gravity"))},
      {Physical, "SpeedOfLightItem", "&Speed of Light (m/s)", Engine(EngineKey("light"))},
      {Physical, "AvogadroItem", "&Avogadro's Constant (1/mol)", Enter(6.022140857E23L), true},
      {Physical, "ElementaryChargeItem", "&Elementary Charge (C)", Enter(1.6021766208E-19L)},
      {Physical, "FaradayItem", "&Faraday's Constant (C/mol)", Enter(96485.33289L)},
      {Physical, "GravitationalItem", "&Gravitational Constant (m^3/kg/s/s)", Enter(6.67408E-11L)},
      {Physical, "PlanckItem", "&Planck's Constant (j s)", Enter(6.62607004E-34L)},
      {Physical, "BoltzmannItem", "&Boltzmann's Constant (j / k)", Enter(1.38064852E-23L)},
      {Physical, "JosephsonItem", "&Josephson's Constant (Hz/V)", Enter(4.835978535E14L)},
      {Physical, "RydbergItem", "R&ydberg's Constant (1/m)", Enter(10973731.568508L)},
      {Physical, "ProtonMassItem", "Proton &Mass Unit (kg)", Enter(1.672621898E-27L), true},
      {Physical, "ElectronMassItem", "Electron Mass &Unit (kg)", Enter(9.10938356E-31L)},
      {Physical, "NeutronMassItem", "&Neutron Mass Unit (kg)", Enter(1.674927471E-27L)},
      {Physical, "AtomicMassItem", "At&omic Mass Unit (kg)", Enter(1.66053904E-27L)},
      {Physical, "EarthMassItem", "Ea&rth Mass (Estimated) (kg)", Enter(5.97219E24L), true},
      {Physical, "EarthRadiusItem", "Ear&th Radius (Ave) (m)", Enter(6378150.0L)},
      {Physical, "EarthDensityItem", "Eart&h Density (Ave) (kg/m^3)", Enter(5515.0L)},
      {Physical, "PlanckLengthItem", "Planck Length (m)", Enter(1.616229E-35L), true},
      {Physical, "PlanckMassItem", "Planck Mass (kg)", Enter(2.17647E-8L)},
      {Conversions, "CmPerInchItem", "Centimetres per Inch", Enter(2.54L)},
      {Conversions, "InchPerCmItem", "Inches per Centimetre", Enter(0.39370078740157480316L)},
  };
}

}  // namespace

const std::vector<TBuiltInConstant>& BuiltInConstants() {
  static const std::vector<TBuiltInConstant> Table = MakeBuiltIns();
  return Table;
}

QString ConstantName(const QString& Entry) { return Entry.section(u'=', 0, 0); }

Extended ConstantValue(const QString& Entry) {
  const qsizetype Equals = Entry.indexOf(u'=');
  return Equals < 0 ? 0 : ParseExtended(Entry.mid(Equals + 1));
}

TConstantsMenu::TConstantsMenu(QWidget* Parent) : QMenu(Parent) {
  setObjectName(QStringLiteral("ConstantsPM"));
  QMenu* SubMenu = nullptr;
  for (const TBuiltInConstant& Constant : BuiltInConstants()) {
    if (!SubMenu || SubMenu->title() != Constant.SubMenu) SubMenu = addMenu(Constant.SubMenu);
    if (Constant.SeparatorBefore) SubMenu->addSeparator();
    QAction* Item = SubMenu->addAction(Constant.Caption);
    Item->setObjectName(Constant.Name);
    const TConstantChoice Choice = Constant.Choice;
    connect(Item, &QAction::triggered, this, [this, Choice] { Choose(Choice); });
  }

  addSeparator();
  FCustomMenu = addMenu(QStringLiteral("&Custom"));
  FCustomMenu->setObjectName(QStringLiteral("CustomMenu"));
  FCustomMenu->addSeparator()->setData(ConfigureTag);
  QAction* Configure = FCustomMenu->addAction(QStringLiteral("&Configure..."));
  Configure->setObjectName(QStringLiteral("Configure1"));
  Configure->setData(ConfigureTag);
  connect(Configure, &QAction::triggered, this, [this] { Configure1Click(); });
}

void TConstantsMenu::UpdateCustomConstants() {
  for (QAction* Item : FCustomMenu->actions())
    if (Item->data().toInt() != ConfigureTag) {
      FCustomMenu->removeAction(Item);
      delete Item;
    }

  // Items go in above the separator, in list order.
  QAction* Separator = FCustomMenu->actions().value(0);
  const QStringList& Constants = Preferences.CustomConstants;
  for (int K = 0; K < Constants.size(); ++K) {
    const Extended V = ConstantValue(Constants[K]);
    if (std::fabs(V) < ExtZeroThreshold) continue;
    auto* Item = new QAction(ConstantName(Constants[K]), FCustomMenu);
    Item->setData(K);
    connect(Item, &QAction::triggered, this, [this, Item] { CCClick(Item); });
    FCustomMenu->insertAction(Separator, Item);
  }
}

void TConstantsMenu::CCClick(QAction* Item) {
  const QStringList& Constants = Preferences.CustomConstants;
  if (Item->data().toInt() >= Constants.size()) return;
  // The caption picks the entry, the first of that name whatever its case.
  for (const QString& Entry : Constants)
    if (ConstantName(Entry).compare(Item->text(), Qt::CaseInsensitive) == 0) {
      Choose(Enter(ConstantValue(Entry)));
      return;
    }
}

void TConstantsMenu::Configure1Click() {
  if (ShowCustomConstantsDialog(parentWidget())) UpdateCustomConstants();
}

void TConstantsMenu::Choose(const TConstantChoice& Choice) {
  if (OnConstant) OnConstant(Choice);
}
