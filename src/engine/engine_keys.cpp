#include "engine/engine_keys.h"

#include <QLatin1StringView>

const TQorEngineKey* EngineKeyByName(QStringView Name) {
  for (const TQorEngineKey& Key : EngineKeys)
    if (Name == QLatin1StringView(Key.Name.data(), static_cast<qsizetype>(Key.Name.size()))) return &Key;
  return nullptr;
}
