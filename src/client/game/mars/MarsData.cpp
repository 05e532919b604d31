/*
 * Reads the pet table and keeps the roster that the server reports, joined by pet id: a pet's id
 * is its position in the table, counted from 1. SetMarsList replaces the whole roster, and
 * OnMarsUpdate then changes single entries in it. The activation checks compare a pet's conditions
 * with the role's attributes and with the login day that came with the roster. The roster stays
 * unset until the first list arrives, and updates before that are ignored.
 */
#include "client/game/mars/MarsData.h"

#include <algorithm>

#include <fmt/format.h>

#include "client/config/ConfigManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

std::vector<AttrBonus> ReadAttrs(const Json& list) {
  std::vector<AttrBonus> attrs;
  for (const Json& attr : list.Items()) {
    AttrBonus bonus{.type = attr["type"].AsInt(), .value = attr["value"].AsDouble()};
    // A missing, zero or negative job leaves the bonus's job at its default.
    if (attr["job"].AsInt() > 0) bonus.job = attr["job"].AsInt();
    attrs.push_back(bonus);
  }
  return attrs;
}

// The role's property that a condition compares with.
int64_t Property(Mars_cond_def type, int login_day) {
  const RolePort& role = RolePort::Get();
  switch (type) {
    // The login day is passed in because it comes from the roster message, not from the role's
    // attributes.
    case Mars_cond_def::LOGIN: return login_day;
    case Mars_cond_def::VIP: return static_cast<int64_t>(role.GetAttr(OBJ_ATTR::ACTOR_VIP_GRADE));  // Own grade.
    case Mars_cond_def::YB: return static_cast<int64_t>(role.GetAttr(OBJ_ATTR::ACTOR_GOLD));
    case Mars_cond_def::LEVEL: return static_cast<int64_t>(role.GetAttr(OBJ_ATTR::CREATURE_LEVEL));
  }
  return 0;
}

}  // namespace

PetConfig ReadPetConfig(const Json& table) {
  PetConfig config;
  for (const Json& row : table.Items()) {
    PetRow pet{.id = row["id"].AsInt(),
               .name = row["name"].AsString(),
               .pet_attr = ReadAttrs(row["pet_attr"]),
               .attr = ReadAttrs(row["attr"]),
               .fightTimes = row["fightTimes"].AsInt(),
               .moneyCount = row["moneyCount"].AsInt64()};
    for (const Json& cond : row["cond"].Items()) {
      const int type = cond["type"].AsInt(-1);
      // A condition without a type reads as -1 and is dropped too. The check must come before the
      // cast, so that Property meets known kinds only.
      if (type < 0 || type > static_cast<int>(Mars_cond_def::LEVEL)) {
        ErrorLog(fmt::format("PetConfig: pet {} has a condition of unknown type {}; left out", pet.id, type));
        continue;
      }
      pet.cond.push_back({.type = static_cast<Mars_cond_def>(type), .value = cond["value"].AsInt64()});
    }
    for (const Json& skill : row["skill"].Items()) pet.skill.emplace_back(skill["id"].AsInt(), skill["level"].AsInt());
    config.push_back(std::move(pet));
  }
  return config;
}

PetConfig LoadPetConfig() {
  if (ConfigManager::Instance == nullptr) return {};
  return ReadPetConfig(ConfigManager::Instance->GetServerConfig("monster/PetConfig"));
}

MarsData::MarsData(PetConfig config)
    : Singleton(this, "MarsData", OnDuplicate::KEEP_FIRST, " Attemp to create a singleton twice !"),
      config_(std::move(config)) {}

const PetRow* MarsData::Row(int position) const {
  if (position < 1 || position > static_cast<int>(config_.size())) return nullptr;
  // Position 1 is the first row, config_[0]. Callers must handle the null returned for a position
  // outside the table.
  return &config_[position - 1];
}

bool MarsData::KnowsPet(int64_t id, const char* what) const {
  if (id >= 1 && id <= static_cast<int64_t>(config_.size())) return true;
  // The log gives the server's id, which counts from 0: position 5 is reported as pet 4.
  ErrorLog(fmt::format("[MarsData] {} names pet {}, which the pet table does not have; dropped", what, id - 1));
  return false;
}

void MarsData::SetMarsList(const SCMarsList& message) {
  login_day_ = message.login_day;
  std::vector<WarPet> roster;
  for (const WarPet& pet : message.mars_list) {
    if (KnowsPet(pet.id, "the roster")) roster.push_back(pet);
  }
  std::ranges::sort(roster, {}, &WarPet::id);
  // Even an empty roster sets the optional, which tells "no pets" from "no list received yet".
  pet_data_list_ = std::move(roster);
}

void MarsData::OnMarsUpdate(const SCMarsUpdate& message) {
  // Cleared first, so that an ignored update does not leave the answer of an earlier one standing.
  close_view_ = false;
  if (!pet_data_list_ || !KnowsPet(message.id, "an update")) return;
  const auto entry = std::ranges::find(*pet_data_list_, message.id, &WarPet::id);
  if (entry == pet_data_list_->end()) return;
  // Worked out before the entry's state is overwritten below. A change from REST to FIGHT gives
  // true, while a repeated FIGHT gives false.
  close_view_ = entry->state != Mars_state::FIGHT && message.state == Mars_state::FIGHT;
  entry->state = message.state;
  entry->fight_times = message.fight_times;
}

bool MarsData::IsMars(int monster_id) const {
  // This compares monster ids, not table positions.
  return std::ranges::any_of(config_, [monster_id](const PetRow& row) { return row.id == monster_id; });
}

bool MarsData::CanActive(const std::vector<MarsCond>& conds) const {
  // One fulfilled condition is enough, and equality counts: a LEVEL condition of 50 holds at level
  // 50. An empty list gives false, so a pet without conditions cannot be activated.
  return std::ranges::any_of(conds, [this](const MarsCond& cond) { return cond.value <= Property(cond.type, login_day_); });
}

bool MarsData::CanActive(int position) const {
  const PetRow* row = Row(position);
  return row != nullptr && CanActive(row->cond);
}

int MarsData::HasActiveMars() const {
  if (!pet_data_list_) return 0;
  for (const WarPet& pet : *pet_data_list_) {
    // The result is a flag, not a count: the first locked pet that can be activated ends the
    // search.
    if (pet.state == Mars_state::NONE && CanActive(static_cast<int>(pet.id))) return 1;
  }
  return 0;
}

}  // namespace ostrel
