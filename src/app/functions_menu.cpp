#include "functions_menu.h"

#include <array>

#include "calc_commands.h"
#include "engine/engine_keys.h"

namespace {

struct TFunctionItem {
  const char* Name;
  const char* Caption;
  const TQorEngineKey* Key;
  const char* EqnText;
};

// The running text names some functions shorter than the menu does (Ceil, Rnd).
const std::array Items{
    TFunctionItem{"AbsoluteValueItem", "&Absolute Value", &EngineKey("abs"), " Abs "},
    TFunctionItem{"CeilingItem", "&Ceiling", &EngineKey("ceil"), " Ceil "},
    TFunctionItem{"FloorItem", "&Floor", &EngineKey("floor"), " Floor "},
    TFunctionItem{"GammaItem", "&Gamma", &EngineKey("gamma"), " Gamma "},
    TFunctionItem{"LnGammaItem", "&Ln of Gamma", &EngineKey("lngamma"), " LnGamma "},
    TFunctionItem{"RandomNumberItem", "Ra&ndom Number", &EngineKey("rnd"), " Rnd "},
    TFunctionItem{"SignItem", "&Sign", &EngineKey("sign"), " Sign "},
};

}  // namespace

TFunctionsMenu::TFunctionsMenu(TCalcCommands& Commands, QWidget* Parent) : QMenu(Parent) {
  setObjectName(QStringLiteral("FunctionsPM"));
  for (const TFunctionItem& Item : Items) {
    QAction* Action = addAction(QString::fromLatin1(Item.Caption));
    Action->setObjectName(QString::fromLatin1(Item.Name));
    const TQorEngineKey* Key = Item.Key;
    const QString EqnText = QString::fromLatin1(Item.EqnText);
    connect(Action, &QAction::triggered, this, [&Commands, Key, EqnText] { Commands.Key(*Key, EqnText); });
    if (Action->objectName() == QLatin1String("RandomNumberItem")) FRandomNumberItem = Action;
  }
  addSeparator();
  FFractionsItem = addAction(QStringLiteral("Fract&ions"));
  FFractionsItem->setObjectName(QStringLiteral("FractionsItem"));
  FHexadecimalItem = addAction(QStringLiteral("&Hexadecimal"));
  FHexadecimalItem->setObjectName(QStringLiteral("HexadecimalItem"));
  FRoundItem = addAction(QStringLiteral("&Round to N Places..."));
  FRoundItem->setObjectName(QStringLiteral("RoundItem"));
  FDescStatsItem = addAction(QStringLiteral("&Descriptive Statistics"));
  FDescStatsItem->setObjectName(QStringLiteral("DescStatsItem"));
  FTimeBetweenItem = addAction(QStringLiteral("Time &Between"));
  FTimeBetweenItem->setObjectName(QStringLiteral("TimeBetweenItem"));
}
