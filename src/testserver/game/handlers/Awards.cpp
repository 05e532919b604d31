/*
 * Turns award rows into bag items and attribute values and writes them in one store transaction,
 * together with whatever the caller ties to them. GiveAwards is the core: it refuses unknown kinds
 * first, sums the rows in memory, then writes. ExchangeItems and OwedAwards both go through it,
 * passing the taking of the needed items or the erasing of the debt as its `with` callback. A
 * throw inside the transaction is how a step refuses, and the client hears of the bag's changes
 * only after the commit.
 */
#include "testserver/game/handlers/Awards.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {

std::optional<int> MoneySlot(int type) {
  switch (type) {
    case tagAwardType::qatBindMoney:
      return OBJ_ATTR::ACTOR_BIND_COIN;
    case tagAwardType::qatMoney:
      return OBJ_ATTR::ACTOR_COIN;
    case tagAwardType::qatBindYb:
      return OBJ_ATTR::ACTOR_BIND_GOLD;
    default:
      return std::nullopt;
  }
}

std::optional<int> AwardSlot(int type) {
  // The money kinds come from MoneySlot, so the switch below lists only the rest.
  if (const std::optional<int> money = MoneySlot(type)) return money;
  switch (type) {
    case tagAwardType::qatActivityMoney:
      return OBJ_ATTR::ACTOR_COIN;
    case tagAwardType::qatExploit:
      return OBJ_ATTR::PROP_ACTOR_EXPLOIT_VALUE;
    case tagAwardType::qatAchievePoint:
      return OBJ_ATTR::ACTOR_ACHIEVE_VALUE;
    case tagAwardType::qatLiveness:
      return OBJ_ATTR::ACTOR_ACTIVITY_EXP;
    case tagAwardType::qatYb:
    case tagAwardType::qatActivityYb:
      return OBJ_ATTR::ACTOR_GOLD;
    case tagAwardType::qatHonor:
      return OBJ_ATTR::ACTOR_HONER;
    case tagAwardType::qatGuildContribution:
      return OBJ_ATTR::ACTOR_GUILD_CON;
    case tagAwardType::qatGodSoul:
      return OBJ_ATTR::PROP_ACTOR_GOD_SOUL;
    default:
      return std::nullopt;
  }
}

namespace {

bool IsExperience(int type) {
  return type == tagAwardType::qatExp || type == tagAwardType::qatActivityExp ||
         type == tagAwardType::qatLevelExp;
}

}  // namespace

// Applies the same sorting of kinds as the loop in GiveAwards, so a kind added to one has to be
// added to the other; otherwise a counted row could pass here and then be dropped without a word.
std::optional<int> UngivenKind(const Json& awards) {
  for (const Json& award : awards.Items()) {
    const int type = award["type"].AsInt();
    if (award["count"].AsInt64() <= 0) continue;
    if (type == tagAwardType::qatEquipment) {
      // The id is later cast to uint16_t, where 65536 would wrap to 0, so larger ids are stopped
      // here.
      const int id = award["id"].AsInt();
      if (id <= 0 || id > UINT16_MAX) return type;
    } else if (!IsExperience(type) && !AwardSlot(type)) {
      return type;
    }
  }
  return std::nullopt;
}

bool ExchangeItems(Game& game, BagEquipmentItems& items, Role& role, const Json& needs, const Json& awards,
                   std::string_view what) {
  // An early look that spares the transaction. It weighs each row alone, so the result of Consume
  // below still decides.
  for (const Json& need : needs.Items()) {
    if (items.Count(role.id, need["id"].AsInt()) < need["count"].AsInt64()) {
      Log(what, "of role", role.id, "refused: too few items");
      return false;
    }
  }
  // The needs are taken inside the award's own transaction, before its goods are added; a failure
  // on either side undoes both.
  const bool given = GiveAwards(game, role, awards, ItemGetType::OtherGetItem, what, [&] {
    for (const Json& need : needs.Items()) {
      if (!items.Consume(role.id, need["id"].AsInt(), need["count"].AsInt64()))
        throw std::runtime_error("the needed items are not taken");
    }
  });
  // GiveAwards tells or forgets only the goods it added through its own bag object; what was taken
  // through `items` has to be settled here.
  if (given) {
    items.Tell();
  } else {
    items.Forget();
  }
  return given;
}

bool GiveAwards(Game& game, Role& role, const Json& awards, ItemGetType reason, std::string_view what,
                const std::function<void()>& with, const std::vector<AttrChange>& paid) {
  // Runs before anything is summed or written, so one bad row refuses the whole award. The role's
  // id goes along with its session, as the role may be away.
  if (const std::optional<int> kind = UngivenKind(awards)) {
    RefuseWithTip(game.SessionOf(role.id), role.id, what,
                  fmt::format("award kind {} has no meaning here", *kind), TIP_AWARD_NOT_GIVEN);
    return false;
  }
  BagEquipmentItems items(game);
  int64_t experience = 0;
  std::map<uint8_t, double> money;  // By attribute slot: what the award adds.
  std::vector<ItemRecord> goods;
  for (const Json& award : awards.Items()) {
    const int type = award["type"].AsInt();
    const int64_t count = award["count"].AsInt64();
    if (count <= 0) continue;
    if (type == tagAwardType::qatEquipment) {
      const Json smith = award["smith"];
      goods.push_back({.item_id = static_cast<uint16_t>(award["id"].AsInt()),
                       .num = count,
                       .smith_1 = smith.At(0).AsInt(),
                       .smith_2 = smith.At(1).AsInt(),
                       .smith_3 = smith.At(2).AsInt(),
                       .smith_4 = smith.At(3).AsInt(),
                       .smith_5 = smith.At(4).AsInt(),
                       .is_bind = TableFlag(award["bind"])});
    } else if (type == tagAwardType::qatLevelExp) {
      // Paid by the level before this award: a count of 100 at level 30 gives 3000, and a level
      // below 1 counts as 1. This branch has to stand before the IsExperience one, which would
      // also match the kind and add the bare count.
      experience += count * std::max<int64_t>(1, role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL));
    } else if (IsExperience(type)) {
      experience += count;
    } else if (const std::optional<int> slot = AwardSlot(type)) {
      // Kinds that share a slot add up here, as qatMoney and qatActivityMoney do for coins.
      money[static_cast<uint8_t>(*slot)] += static_cast<double>(count);
    }
  }
  std::map<uint8_t, double> values;  // By attribute slot: the value after the award and its price.
  // Prices go in first so that the award adds to what is left: with 500 coins, a price of 200
  // (`paid` holds 300) and an award of 50, the slot ends at 350. A slot without a price starts
  // from the role's current value.
  for (const AttrChange& change : paid) values[change.index] = change.value;
  for (const auto& [slot, added] : money) {
    const auto [value, is_new] = values.try_emplace(slot, role.attr.Get(slot));
    value->second += added;
  }
  if (experience > 0) {
    // Experience is worked out from the role's new total, and the resulting slots replace values
    // set above for the same slots.
    for (const AttrChange& slot :
         RoleProgress::ExperienceSlots(RoleProgress::ExperienceOf(role) + experience))
      values[slot.index] = slot.value;
  }
  std::vector<AttrChange> changes;
  for (const auto& [slot, value] : values) changes.push_back({slot, value});
  const bool done = game.world.Store().Transact(std::string(what), [&](SQLite::Database&) {
    // Runs even when the award has no rows, so the caller's own write is still made and the result
    // is true.
    if (with) with();
    for (const ItemRecord& item : goods) {
      if (!items.Add(role.id, item, reason)) throw std::runtime_error("no room in the bag");
    }
    // Last, since it tells the client at once.
    if (!changes.empty() && !game.SetAttrs(role, changes)) throw std::runtime_error("the attributes");
  });
  if (!done) {
    // The store has undone the additions, so the changes noted for the client must not be told.
    items.Forget();
    Log(fmt::format("{} of role {} not given: no room in the bag or the store did not take it", what,
                    role.id));
    return false;
  }
  items.Tell();
  return true;
}

OwedAwards::OwedAwards(Game& game) : game_(game), owed_(game.world, "role_owed_awards") {}

void OwedAwards::Owe(uint32_t role_id, const Json& awards) {
  // New rows join those still owed, so two awards of one row each are later given as a single
  // award of two, which fits whole or not at all.
  Json all = owed_.Read(role_id).value_or(Json::Object())["awards"];
  if (!all.IsArray()) all = Json::Array();
  for (const Json& row : awards.Items()) all.Push(row);
  if (!owed_.Write(role_id, Json::Object({{"awards", all}})))
    throw std::runtime_error("the award is not kept");
}

// True also when nothing was owed. A role that the world does not find keeps its debt.
bool OwedAwards::Give(uint32_t role_id) {
  const std::optional<Json> owed = owed_.Read(role_id);
  if (!owed) return true;
  Role* role = game_.world.FindRole(role_id);
  if (role == nullptr) return false;
  // The debt is erased in the transaction that fills the bag, so an award can be neither given
  // twice nor lost between the two writes.
  if (!GiveAwards(game_, *role, (*owed)["awards"], ItemGetType::AwardItem, "an owed award", [&] {
        if (!owed_.Erase(role_id)) throw std::runtime_error("the award stays owed");
      })) {
    Log(fmt::format("the award owed to role {} stays owed", role_id));
    return false;
  }
  Log(fmt::format("role {} is given the award it was owed", role_id));
  return true;
}

}  // namespace ostrel::testserver
