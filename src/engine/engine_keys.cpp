/*
 * Finds a script's key name by scanning EngineKeys in table order; null when nothing matches.
 */
#include "engine/engine_keys.h"

#include <QLatin1StringView>

const EngineKey* engineKeyByName(QStringView name) {
  for (const EngineKey& key : EngineKeys)
    if (name == QLatin1StringView(key.name.data(), static_cast<qsizetype>(key.name.size()))) return &key;
  return nullptr;
}
