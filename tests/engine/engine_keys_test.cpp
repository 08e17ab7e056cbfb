#include "engine/engine_keys.h"

#include <gtest/gtest.h>

#include <QString>
#include <set>
#include <string>

#include "math/rounded_functions.h"

namespace {

// Scripts find every key by the name the table gives it, and no two keys share a name.
TEST(EngineKeys, EveryNameFindsItsOwnKey) {
  std::set<std::string_view> Names;
  for (const TQorEngineKey& Key : EngineKeys) {
    const QString Name = QString::fromLatin1(Key.Name.data(), static_cast<qsizetype>(Key.Name.size()));
    SCOPED_TRACE(Name.toStdString());
    EXPECT_EQ(EngineKeyByName(Name), &Key);
    EXPECT_EQ(Name, Name.toLower()) << "scripts are read in lower case";
    EXPECT_TRUE(Names.insert(Key.Name).second) << "named twice";
    EXPECT_TRUE((Key.Operation != nullptr) != (Key.Constant != nullptr)) << "an operation or a constant";
  }
  EXPECT_EQ(EngineKeyByName(u"sine"), nullptr);
  EXPECT_EQ(EngineKeyByName(u""), nullptr);
}

// A constant's key enters the table's value, as the engine's own input for it does.
TEST(EngineKeys, ConstantKeysEnterTheTableValues) {
  const std::pair<void (TQorCalcEngine::*)(), const TQorEngineKey*> Inputs[] = {
      {&TQorCalcEngine::InputPi, &EngineKey("pi")},
      {&TQorCalcEngine::InputNaturalConstant, &EngineKey("e")},
      {&TQorCalcEngine::InputGamma, &EngineKey("euler")},
      {&TQorCalcEngine::InputGoldenRatio, &EngineKey("golden")},
      {&TQorCalcEngine::InputCatalansConstant, &EngineKey("catalan")},
      {&TQorCalcEngine::InputSpeedOfLight, &EngineKey("light")},
      {&TQorCalcEngine::InputGravity, &EngineKey("gravity")},
  };
  for (const auto& [Input, Key] : Inputs) {
    SCOPED_TRACE(std::string(Key->Name));
    TQorCalcEngine ByKey;
    TQorCalcEngine ByInput;
    Key->Press(ByKey);
    (ByInput.*Input)();
    EXPECT_EQ(ByKey.GetAsFloat(), Key->Constant->Value);
    EXPECT_EQ(ByInput.GetAsFloat(), Key->Constant->Value);
    EXPECT_EQ(ByKey.GetLastHistoryEntry(), ByInput.GetLastHistoryEntry());
  }
}

}  // namespace

// The table's values are the correctly rounded constants, not just close to them.
TEST(EngineKeys, ConstantsAreCorrectlyRounded) {
  EXPECT_EQ(EngineConstant("pi").Value, Rounded::Pi());
  EXPECT_EQ(EngineConstant("e").Value, Rounded::E());
  EXPECT_EQ(EngineConstant("euler").Value, 0x93c467e37db0c7a5p-64L);  // Euler-Mascheroni
  EXPECT_EQ(EngineConstant("catalan").Value, Rounded::Catalan());
  EXPECT_EQ(EngineConstant("golden").Value, 0xcf1bbcdcbfa53e0bp-63L);  // (1 + √5) / 2
}
