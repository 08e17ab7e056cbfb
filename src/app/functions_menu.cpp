/*
 * Builds the functions popup. A table-driven list of items each sends one engine key, with its
 * running-text word, to CalcCommands. After a separator come the tool items, whose actions are
 * left for the owning window to connect.
 */
#include "functions_menu.h"

#include <array>

#include "calc_commands.h"
#include "engine/engine_keys.h"

namespace {

// One table row: the object name, the caption with its & mnemonic, the engine key it sends, and
// the word added to the running text.
struct FunctionItem {
  const char* name;
  const char* caption;
  const EngineKey* key;
  const char* eqnText;
};

// The running text names some functions shorter than the menu does (Ceil, Rnd).
const std::array items{
    FunctionItem{"AbsoluteValueItem", "&Absolute Value", &engineKey("abs"), " Abs "},
    FunctionItem{"CeilingItem", "&Ceiling", &engineKey("ceil"), " Ceil "},
    FunctionItem{"FloorItem", "&Floor", &engineKey("floor"), " Floor "},
    FunctionItem{"GammaItem", "&Gamma", &engineKey("gamma"), " Gamma "},
    FunctionItem{"LnGammaItem", "&Ln of Gamma", &engineKey("lngamma"), " LnGamma "},
    FunctionItem{"RandomNumberItem", "Ra&ndom Number", &engineKey("rnd"), " Rnd "},
    FunctionItem{"SignItem", "&Sign", &engineKey("sign"), " Sign "},
};

}  // namespace

FunctionsMenu::FunctionsMenu(CalcCommands& commands, QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("FunctionsPM"));
  for (const FunctionItem& item : items) {
    QAction* action = addAction(QString::fromLatin1(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    const EngineKey* key = item.key;
    const QString eqnText = QString::fromLatin1(item.eqnText);
    // The key pointer and the text are captured by value, but commands is captured by reference,
    // so it must outlive the menu.
    connect(action, &QAction::triggered, this, [&commands, key, eqnText] { commands.key(*key, eqnText); });
    // The random-number action is picked out by its object name so the window can reach it through
    // randomNumberItem().
    if (action->objectName() == QLatin1String("RandomNumberItem")) m_randomNumberItem = action;
  }
  addSeparator();
  m_fractionsItem = addAction(QStringLiteral("Fract&ions"));
  m_fractionsItem->setObjectName(QStringLiteral("FractionsItem"));
  m_hexadecimalItem = addAction(QStringLiteral("&Hexadecimal"));
  m_hexadecimalItem->setObjectName(QStringLiteral("HexadecimalItem"));
  m_roundItem = addAction(QStringLiteral("&Round to N Places..."));
  m_roundItem->setObjectName(QStringLiteral("RoundItem"));
  m_descStatsItem = addAction(QStringLiteral("&Descriptive Statistics"));
  m_descStatsItem->setObjectName(QStringLiteral("DescStatsItem"));
  m_timeBetweenItem = addAction(QStringLiteral("Time &Between"));
  m_timeBetweenItem->setObjectName(QStringLiteral("TimeBetweenItem"));
}
