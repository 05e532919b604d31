/*
 * Turns the NPC greeting config into a map from NPC id to voice, which Find then looks up.
 */
#include "client/game/fight/NpcVoiceTable.h"

#include <charconv>

#include "client/config/ConfigManager.h"
#include "engine/base/Log.h"

namespace ostrel {

NpcVoiceTable NpcVoiceTable::FromJson(const Json& table) {
  NpcVoiceTable voices;
  for (const auto& [key, row] : table.Members()) {
    int npc_id = 0;
    // The whole key must be a number: "12a" parses as 12 but stops before the end, so the row is
    // dropped.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), npc_id);
    const std::string effect = row["effect"].AsString();
    if (error != std::errc{} || end != key.data() + key.size() || effect.empty()) {
      ErrorLog("[NpcVoiceTable] a row without a numeric NPC id or an effect is left out:", key);
      continue;
    }
    voices.voices_[npc_id] = {effect, row["interval"].AsDouble()};
  }
  return voices;
}

NpcVoiceTable NpcVoiceTable::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("npc/NpcEffect"));
}

// The result points into the map, so it must not outlive the table; null means the NPC has no
// voice.
const NpcVoiceTable::Voice* NpcVoiceTable::Find(int npc_id) const {
  const auto it = voices_.find(npc_id);
  return it != voices_.end() ? &it->second : nullptr;
}

}  // namespace ostrel
