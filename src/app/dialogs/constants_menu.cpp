/*
 * Builds the Constants menu. A fixed table of built-in constants, made once, becomes sub-menus in
 * table order, followed by a Custom sub-menu filled from Preferences.customConstants. Every item
 * ends in choose, which passes a ConstantChoice to onConstant: the value, plus the engine key for
 * engine constants or null for plain values. Custom entries are name=value strings. The
 * constructor does not fill the Custom items; updateCustomConstants rebuilds them, and runs again
 * after the Configure dialog accepts.
 */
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

// A plain value, entered with no engine key.
ConstantChoice enter(Extended value) { return {value, nullptr}; }
// One of the engine's constants, entered through its key.
ConstantChoice engine(const EngineKey& key) { return {key.constant->value, &key}; }

// Entries of one sub-menu must stay next to each other. The constructor starts a new sub-menu
// whenever the title changes, so a title repeated further down would make a second sub-menu of the
// same name. A trailing true puts a separator above that item.
std::vector<BuiltInConstant> makeBuiltIns() {
  const QString angles = QStringLiteral("&Angles");
  const QString maths = QStringLiteral("&Mathematical");
  const QString physical = QStringLiteral("&Physical");
  const QString conversions = QStringLiteral("Con&versions");
  // The four angle factors between grads and the other units are the double-precision
  // conversions of 1, as the angle keys use them, widened to extended.
  return {
      {angles, "RadPerDegItem", "radians / degree", enter(0.017453292519943295769L)},
      {angles, "RadPerGradItem", "radians / grad", enter(gradToRad(1.0))},
      {angles, "DegPerRadItem", "degrees / radian", enter(57.29577951308232088L)},
      {angles, "DegPerGradItem", "degrees / grad", enter(gradToDeg(1.0))},
      {angles, "GradPerDegItem", "grads / degree", enter(degToGrad(1.0))},
      {angles, "GradPerRadItem", "grads / radian", enter(radToGrad(1.0))},
      {maths, "GammaItem", QStringLiteral("&Gamma (Euler\u2013Mascheroni Constant)"),
       engine(engineKey("euler"))},
      {maths, "GoldenRatioItem", "Golden &Ratio", engine(engineKey("golden"))},
      {maths, "CatalanItem", "&Catalan's Constant", engine(engineKey("catalan"))},
      {physical, "GravityItem", "Gra&vity Acceleration (m/s/s)", engine(engineKey("gravity"))},
      {physical, "SpeedOfLightItem", "&Speed of Light (m/s)", engine(engineKey("light"))},
      {physical, "AvogadroItem", "&Avogadro's Constant (1/mol)", enter(6.022140857E23L), true},
      {physical, "ElementaryChargeItem", "&Elementary Charge (C)", enter(1.6021766208E-19L)},
      {physical, "FaradayItem", "&Faraday's Constant (C/mol)", enter(96485.33289L)},
      {physical, "GravitationalItem", "&Gravitational Constant (m^3/kg/s/s)", enter(6.67408E-11L)},
      {physical, "PlanckItem", "&Planck's Constant (j s)", enter(6.62607004E-34L)},
      {physical, "BoltzmannItem", "&Boltzmann's Constant (j / k)", enter(1.38064852E-23L)},
      {physical, "JosephsonItem", "&Josephson's Constant (Hz/V)", enter(4.835978535E14L)},
      {physical, "RydbergItem", "R&ydberg's Constant (1/m)", enter(10973731.568508L)},
      {physical, "ProtonMassItem", "Proton &Mass Unit (kg)", enter(1.672621898E-27L), true},
      {physical, "ElectronMassItem", "Electron Mass &Unit (kg)", enter(9.10938356E-31L)},
      {physical, "NeutronMassItem", "&Neutron Mass Unit (kg)", enter(1.674927471E-27L)},
      {physical, "AtomicMassItem", "At&omic Mass Unit (kg)", enter(1.66053904E-27L)},
      {physical, "EarthMassItem", "Ea&rth Mass (Estimated) (kg)", enter(5.97219E24L), true},
      {physical, "EarthRadiusItem", "Ear&th Radius (Ave) (m)", enter(6378150.0L)},
      {physical, "EarthDensityItem", "Eart&h Density (Ave) (kg/m^3)", enter(5515.0L)},
      {physical, "PlanckLengthItem", "Planck Length (m)", enter(1.616229E-35L), true},
      {physical, "PlanckMassItem", "Planck Mass (kg)", enter(2.17647E-8L)},
      {conversions, "CmPerInchItem", "Centimetres per Inch", enter(2.54L)},
      {conversions, "InchPerCmItem", "Inches per Centimetre", enter(0.39370078740157480316L)},
  };
}

}  // namespace

// Built on first use and kept for the program's life; a function-local static is set up once, even
// when first calls come at the same time.
const std::vector<BuiltInConstant>& builtInConstants() {
  static const std::vector<BuiltInConstant> Table = makeBuiltIns();
  return Table;
}

// The text before the first '='; an entry with no '=' is all name, and "c=2.5" gives "c".
QString constantName(const QString& entry) { return entry.section(u'=', 0, 0); }

Extended constantValue(const QString& entry) {
  const qsizetype equals = entry.indexOf(u'=');
  // An entry with no '=' is worth 0, which updateCustomConstants then leaves out of the menu.
  return equals < 0 ? 0 : parseExtended(entry.mid(equals + 1));
}

ConstantsMenu::ConstantsMenu(QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("ConstantsPM"));
  QMenu* subMenu = nullptr;
  for (const BuiltInConstant& constant : builtInConstants()) {
    if (!subMenu || subMenu->title() != constant.subMenu) subMenu = addMenu(constant.subMenu);
    if (constant.separatorBefore) subMenu->addSeparator();
    QAction* item = subMenu->addAction(constant.caption);
    item->setObjectName(constant.name);
    const ConstantChoice choice = constant.choice;
    // The choice is copied into the lambda, so the item keeps its own copy of the value and key
    // pointer.
    connect(item, &QAction::triggered, this, [this, choice] { choose(choice); });
  }

  addSeparator();
  m_customMenu = addMenu(QStringLiteral("&Custom"));
  m_customMenu->setObjectName(QStringLiteral("CustomMenu"));
  // The separator and Configure carry ConfigureTag so that updateCustomConstants keeps them while
  // it removes every custom item.
  m_customMenu->addSeparator()->setData(ConfigureTag);
  QAction* configure = m_customMenu->addAction(QStringLiteral("&Configure..."));
  configure->setObjectName(QStringLiteral("Configure1"));
  configure->setData(ConfigureTag);
  connect(configure, &QAction::triggered, this, [this] { configure1Click(); });
}

void ConstantsMenu::updateCustomConstants() {
  // actions() returns a copy of the list, so removing and deleting items inside the loop does not
  // disturb the iteration.
  for (QAction* item : m_customMenu->actions())
    if (item->data().toInt() != ConfigureTag) {
      m_customMenu->removeAction(item);
      delete item;
    }

  // Items go in above the separator, in list order.
  QAction* separator = m_customMenu->actions().value(0);
  const QStringList& constants = Preferences.customConstants;
  for (int k = 0; k < constants.size(); ++k) {
    const Extended v = constantValue(constants[k]);
    // Values whose magnitude is under ExtZeroThreshold get no item. k still counts them, so the
    // stored indices follow the full list and may skip numbers.
    if (std::fabs(v) < ExtZeroThreshold) continue;
    auto* item = new QAction(constantName(constants[k]), m_customMenu);
    item->setData(k);
    // The item is deleted by the next rebuild, which also ends this connection.
    connect(item, &QAction::triggered, this, [this, item] { ccClick(item); });
    m_customMenu->insertAction(separator, item);
  }
}

void ConstantsMenu::ccClick(QAction* item) {
  const QStringList& constants = Preferences.customConstants;
  // An index past the list's end, left by a list that shrank since the last rebuild, selects
  // nothing.
  if (item->data().toInt() >= constants.size()) return;
  // The caption picks the entry, the first of that name whatever its case.
  for (const QString& entry : constants)
    if (constantName(entry).compare(item->text(), Qt::CaseInsensitive) == 0) {
      choose(enter(constantValue(entry)));
      return;
    }
}

void ConstantsMenu::configure1Click() {
  // The Custom items are rebuilt only when the dialog returns true.
  if (showCustomConstantsDialog(parentWidget())) updateCustomConstants();
}

void ConstantsMenu::choose(const ConstantChoice& choice) {
  // With no handler set, a choice does nothing.
  if (onConstant) onConstant(choice);
}
