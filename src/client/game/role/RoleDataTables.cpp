/*
 * Answers lookups on fixed role tables: attribute type to field name, revival count to coin cost,
 * level to experience row, and whether a cost is covered. The names and revival costs are compiled
 * in, while the experience rows come from ConfigManager at each call. Lookups with no match answer
 * none, except the revival cost, which falls back to 0. The gold checks read the store they are
 * called on, whereas the static coin checks go through the singleton and answer false without it.
 */
#include <array>

#include "client/config/ConfigManager.h"
#include "client/game/common/GameEnum.h"
#include "client/game/role/RoleData.h"

namespace ostrel {
namespace {

// One row maps a type to both names. The views point at string literals, so they stay valid for
// the whole run and can be handed out freely.
struct AttrName {
  int type;
  std::string_view client;
  std::string_view server;
};

// Most base types take the server name of their fight type; the base move speed has a name of its own.
constexpr std::array<AttrName, 22> ATTR_NAMES{{
    {GameEnum::FIGHT_CHARINTATTR_TYPE_HP, "hp", "hp"},
    {GameEnum::FIGHT_CHARINTATTR_TYPE_MAXHP, "max_hp", "maxhp"},
    {GameEnum::FIGHT_CHARINTATTR_TYPE_MP, "mp", "mp"},
    {GameEnum::FIGHT_CHARINTATTR_TYPE_MAXMP, "max_mp", "maxmp"},
    {GameEnum::FIGHT_CHARINTATTR_TYPE_GONGJI, "gong_ji", "gongji"},
    {GameEnum::FIGHT_CHARINTATTR_TYPE_FANGYU, "fang_yu", "fangyu"},
    {GameEnum::FIGHT_CHARINTATTR_TYPE_MINGZHONG, "ming_zhong", "mingzhong"},
    {GameEnum::FIGHT_CHARINTATTR_TYPE_SHANBI, "shan_bi", "shanbi"},
    {GameEnum::FIGHT_CHARINTATTR_TYPE_BAOJI, "bao_ji", "baoji"},
    {GameEnum::FIGHT_CHARINTATTR_TYPE_JIANREN, "jian_ren", "jianren"},
    {GameEnum::FIGHT_CHARINTATTR_TYPE_MOVESPEED, "move_speed", "movespeed"},
    {GameEnum::FIGHT_CHARINTATTR_TYPE_FUJIA_SHANGHAI, "fujia_shanghai", "fujiashanghai"},
    {GameEnum::FIGHT_CHARINTATTR_TYPE_DIKANG_SHANGHAI, "dikang_shanghai", "dikangshanghai"},
    {GameEnum::BASE_CHARINTATTR_TYPE_MAXHP, "base_max_hp", "maxhp"},
    {GameEnum::BASE_CHARINTATTR_TYPE_MAXMP, "base_max_mp", "maxmp"},
    {GameEnum::BASE_CHARINTATTR_TYPE_GONGJI, "base_gong_ji", "gongji"},
    {GameEnum::BASE_CHARINTATTR_TYPE_FANGYU, "base_fang_yu", "fangyu"},
    {GameEnum::BASE_CHARINTATTR_TYPE_MINGZHONG, "base_ming_zhong", "mingzhong"},
    {GameEnum::BASE_CHARINTATTR_TYPE_SHANBI, "base_shan_bi", "shanbi"},
    {GameEnum::BASE_CHARINTATTR_TYPE_BAOJI, "base_bao_ji", "baoji"},
    {GameEnum::BASE_CHARINTATTR_TYPE_JIANREN, "base_jian_ren", "jianren"},
    {GameEnum::BASE_CHARINTATTR_TYPE_MOVESPEED, "base_move_speed", "move_speed"},
}};

// Scans in table order and answers the first match. The pointer leads into the constant table, so
// it does not expire; null means the type is not listed.
const AttrName* FindAttrName(int type) {
  for (const AttrName& name : ATTR_NAMES) {
    if (name.type == type) return &name;
  }
  return nullptr;
}

// The revival cost by the day's revivals so far: {from count, coins}, counts ascending.
constexpr std::array<std::pair<int, int64_t>, 4> DAY_REVIVAL_TIMES{
    {{1, 0}, {3, 10000}, {6, 50000}, {10, 200000}}};

// An absent cost is refused even when there is money, while a cost of 0 is met by an empty purse.
bool Covers(double money, std::optional<double> cost) {
  return cost && money >= *cost;
}

double Money(const Json& record, std::string_view key) {
  return record[key].AsDouble();
}

}  // namespace

std::optional<std::string_view> RoleData::GetRoleAttrNameByType(int type) {
  const AttrName* name = FindAttrName(type);
  return name != nullptr ? std::optional(name->client) : std::nullopt;
}

std::optional<std::string_view> RoleData::GetServerRoleAttrNameByType(int type) {
  const AttrName* name = FindAttrName(type);
  return name != nullptr ? std::optional(name->server) : std::nullopt;
}

// The map is built on the first call and kept, so the returned reference stays valid for later
// callers. It holds the same server names as the single lookup, keyed by type.
const std::map<int, std::string_view>& RoleData::GetServerRoleAttrNameByType() {
  static const std::map<int, std::string_view> table = [] {
    std::map<int, std::string_view> built;
    for (const AttrName& name : ATTR_NAMES) built.emplace(name.type, name.server);
    return built;
  }();
  return table;
}

bool RoleData::GetIsEnoughAllGold(std::optional<double> cost) const {
  return Covers(Money(role_info_, "gold") + Money(role_info_, "bind_gold"), cost);
}

bool RoleData::GetIsEnoughUseGold(std::optional<double> cost) const {
  return Covers(Money(role_info_, "gold"), cost);
}

bool RoleData::GetIsEnoughAllCoin(std::optional<double> cost) {
  // A static function has no store of its own, so it must check that the singleton exists before
  // reading its record.
  if (Instance == nullptr) return false;
  return Covers(Money(Instance->role_info_, "coin") + Money(Instance->role_info_, "bind_coin"), cost);
}

bool RoleData::GetIsEnoughUseCoin(std::optional<double> cost) {
  if (Instance == nullptr) return false;
  return Covers(Money(Instance->role_info_, "coin"), cost);
}

int64_t RoleData::GetRevivalCoin(int times) {
  int64_t coin = 0;
  for (const auto& [from, cost] : DAY_REVIVAL_TIMES) {
    // Stopping at the first higher count relies on the ascending order of the table. For 4
    // revivals the rows from 1 and 3 apply and the row from 6 ends the loop, leaving 10000. For 0
    // the first row already ends it and the cost is 0.
    if (from > times) break;
    coin = cost;
  }
  return coin;
}

std::optional<Json> RoleData::GetRoleExpCfgByLv(int lv) {
  if (ConfigManager::Instance == nullptr) return std::nullopt;
  // The rows are keyed by the level as text, so level 12 is looked up under "12".
  const Json row = ConfigManager::Instance->GetAutoConfig("roleexp_auto")["exp_config"][std::to_string(lv)];
  // A level without a row does not yield an object here, and callers get none instead of a value
  // with no fields.
  if (!row.IsObject()) return std::nullopt;
  return row;
}

}  // namespace ostrel
