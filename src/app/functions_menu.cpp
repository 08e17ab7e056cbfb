#include "functions_menu.h"

#include <array>

#include "calc_commands.h"
#include "engine/calc_engine.h"

namespace {

struct TFunctionItem {
  const char* Name;
  const char* Caption;
  TCalcCommands::TEngineKey Operation;
  const char* EqnText;
};

// The running text names some functions shorter than the menu does (Ceil, Rnd).
const std::array Items{
    TFunctionItem{"AbsoluteValueItem", "&Absolute Value", &TQorCalcEngine::DoAbs, " Abs "},
    TFunctionItem{"CeilingItem", "&Ceiling", &TQorCalcEngine::DoCeiling, " Ceil "},
    TFunctionItem{"FloorItem", "&Floor", &TQorCalcEngine::DoFloor, " Floor "},
    TFunctionItem{"GammaItem", "&Gamma", &TQorCalcEngine::DoGamma, " Gamma "},
    TFunctionItem{"LnGammaItem", "&Ln of Gamma", &TQorCalcEngine::DoLnGamma, " LnGamma "},
    TFunctionItem{"RandomNumberItem", "Ra&ndom Number", &TQorCalcEngine::InputRandom, " Rnd "},
    TFunctionItem{"SignItem", "&Sign", &TQorCalcEngine::DoSign, " Sign "},
};

}  // namespace

TFunctionsMenu::TFunctionsMenu(TCalcCommands& Commands, QWidget* Parent) : QMenu(Parent) {
  setObjectName(QStringLiteral("FunctionsPM"));
  for (const TFunctionItem& Item : Items) {
    QAction* Action = addAction(QString::fromLatin1(Item.Caption));
    Action->setObjectName(QString::fromLatin1(Item.Name));
    const TCalcCommands::TEngineKey Operation = Item.Operation;
    const QString EqnText = QString::fromLatin1(Item.EqnText);
    connect(Action, &QAction::triggered, this,
            [&Commands, Operation, EqnText] { Commands.Key(Operation, EqnText); });
    if (Action->objectName() == QLatin1String("RandomNumberItem")) FRandomNumberItem = Action;
  }
}
