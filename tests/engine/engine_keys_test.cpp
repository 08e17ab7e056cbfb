#include "engine/engine_keys.h"

#include <gtest/gtest.h>

#include <QString>
#include <set>
#include <string>

#include "math/rounded_functions.h"

namespace {

// Scripts find every key by the name the table gives it, and no two keys share a name.
TEST(EngineKeys, EveryNameFindsItsOwnKey) {
  std::set<std::string_view> names;
  for (const EngineKey& key : EngineKeys) {
    const QString name = QString::fromLatin1(key.name.data(), static_cast<qsizetype>(key.name.size()));
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(engineKeyByName(name), &key);
    EXPECT_EQ(name, name.toLower()) << "scripts are read in lower case";
    EXPECT_TRUE(names.insert(key.name).second) << "named twice";
    EXPECT_TRUE((key.operation != nullptr) != (key.constant != nullptr)) << "an operation or a constant";
  }
  EXPECT_EQ(engineKeyByName(u"sine"), nullptr);
  EXPECT_EQ(engineKeyByName(u""), nullptr);
}

// A constant's key enters the table's value, as the engine's own input for it does.
TEST(EngineKeys, ConstantKeysEnterTheTableValues) {
  const std::pair<void (CalcEngine::*)(), const EngineKey*> inputs[] = {
      {&CalcEngine::inputPi, &engineKey("pi")},
      {&CalcEngine::inputNaturalConstant, &engineKey("e")},
      {&CalcEngine::inputGamma, &engineKey("euler")},
      {&CalcEngine::inputGoldenRatio, &engineKey("golden")},
      {&CalcEngine::inputCatalansConstant, &engineKey("catalan")},
      {&CalcEngine::inputSpeedOfLight, &engineKey("light")},
      {&CalcEngine::inputGravity, &engineKey("gravity")},
  };
  for (const auto& [Input, key] : inputs) {
    SCOPED_TRACE(std::string(key->name));
    CalcEngine byKey;
    CalcEngine byInput;
    key->press(byKey);
    (byInput.*Input)();
    EXPECT_EQ(byKey.getAsFloat(), key->constant->value);
    EXPECT_EQ(byInput.getAsFloat(), key->constant->value);
    EXPECT_EQ(byKey.getLastHistoryEntry(), byInput.getLastHistoryEntry());
  }
}

}  // namespace

// The table's values are the correctly rounded constants, not just close to them.
TEST(EngineKeys, ConstantsAreCorrectlyRounded) {
  EXPECT_EQ(engineConstant("pi").value, rounded::pi());
  EXPECT_EQ(engineConstant("e").value, rounded::e());
  EXPECT_EQ(engineConstant("euler").value, 0x93c467e37db0c7a5p-64L);  // Euler-Mascheroni
  EXPECT_EQ(engineConstant("catalan").value, rounded::catalan());
  EXPECT_EQ(engineConstant("golden").value, 0xcf1bbcdcbfa53e0bp-63L);  // (1 + √5) / 2
}
