#include "testserver/game/bots/Bots.h"

#include <fmt/core.h>

#include <algorithm>
#include <string>

#include "client/protocolcommon/ObjAttr.h"
#include "engine/base/Log.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {

std::vector<Role*> Bots::All() {
  Make();
  std::vector<Role*> roles;
  for (const uint32_t id : ids_)
    if (Role* role = world_.FindRole(id)) roles.push_back(role);
  return roles;
}

std::vector<Role*> Bots::Online() {
  std::vector<Role*> roles = All();
  std::erase_if(roles, [this](const Role* role) { return !online_[role->id]; });
  return roles;
}

Role* Bots::Find(std::string_view name) {
  Make();
  Role* role = world_.FindRole(name);
  return role != nullptr && IsBot(role->id) ? role : nullptr;
}

bool Bots::IsBot(uint32_t role_id) {
  Make();
  return online_.contains(role_id);
}

bool Bots::IsOnline(uint32_t role_id) {
  Make();
  const auto found = online_.find(role_id);
  return found != online_.end() && found->second;
}

bool Bots::SetOnline(uint32_t role_id, bool online) {
  if (!IsBot(role_id)) return false;
  if (online_[role_id] == online) return true;
  online_[role_id] = online;
  online_changed.Emit(world_.FindRole(role_id), online);
  return true;
}

void Bots::Make() {
  if (made_) return;
  made_ = true;
  const Json& list = world_.Config()["bots"];
  if (list.Size() == 0) return;
  const auto account_id = world_.AccountId(std::string(ACCOUNT));
  if (!account_id) return Log("bots not made: the store refused their account");
  for (const Json& entry : list.Items()) {
    const std::string name = entry["name"].AsString();
    Role* role = world_.FindRole(name);
    if (role != nullptr && role->account_id != *account_id) {
      Log(fmt::format("bot skipped: another role is named {}", name));
      continue;
    }
    if (role == nullptr) {
      role = world_.AddRole(*account_id, {.name = name, .sex = entry["sex"].AsInt(), .prof = entry["prof"].AsInt(1)});
      if (role == nullptr) {
        Log(fmt::format("bot {} not made: the store refused it", name));
        continue;
      }
      const int scene_id = entry["scene_id"].AsInt(role->scene_id);
      if (!world_.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, entry["level"].AsDouble(1)}}) ||
          !world_.SetPlace(*role, scene_id, entry["x"].AsInt(), entry["y"].AsInt()))
        Log(fmt::format("bot {}: its level or place was not kept", name));
    }
    ids_.push_back(role->id);
    online_[role->id] = entry["online"].AsBool(true);
  }
}

}  // namespace ostrel::testserver
