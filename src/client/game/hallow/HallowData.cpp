/*
 * Works out what the hallow window offers a role and which of its tabs show a red dot.
 * BuildEntries turns a synthesis group into list entries, and Recount marks those the bag can pay
 * and sorts them. The red-dot methods go straight to the tables, so they work without any built
 * list. Bag, role attributes, server day and worn hat are read anew at each call, so a result
 * holds only until one of them changes.
 */
#include "client/game/hallow/HallowData.h"

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/other/OtherData.h"
#include "client/ports/EquipPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemRecord.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int FIRST_GROUP = HallowData::SQ;
constexpr int ARMOUR_GROUP = HallowData::SJ;

bool Pays(int consume_id, int consume_count) {
  // The count test comes first and guards the division. Holding 7 where 3 are needed gives 2 and
  // pays; holding 2 gives 0 and does not.
  return consume_count > 0 && HallowData::BagCount(consume_id) / consume_count > 0;
}

// Whether an entry's rows are offered: an armour entry of the role's sex, or another entry whose type is its
// key.
bool Qualifies(const SynthesisRow& entry, int sex) {
  return entry.sex ? *entry.sex == sex : entry.type == entry.key;
}

}  // namespace

HatUpgradeConfig HatUpgradeConfig::Read(const Json& hat_upgrade) {
  HatUpgradeConfig config;
  for (const Json& row : hat_upgrade.Items()) {
    const Json consume = row["consume"].At(0);
    HatLevel level{.award_id = row["award"]["id"].AsInt(),
                   .consume_id = consume["id"].AsInt(),
                   .consume_count = consume["count"].AsInt(),
                   .effect = row["effect"].AsInt()};
    // A row without a hat is still added, with id 0, because a level is its position in the
    // vector: dropping the row would shift the levels after it. GetBamBooConfig never matches id
    // 0.
    if (level.award_id <= 0) {
      ErrorLog("[HatUpgradeConfig] level", config.levels.size() + 1, "names no hat");
      level.award_id = 0;
    }
    config.levels.push_back(level);
  }
  return config;
}

HatUpgradeConfig HatUpgradeConfig::Load() {
  // The empty table makes GetBamBooConfig find no hat at all.
  if (ConfigManager::Instance == nullptr) return {};
  return Read(ConfigManager::Instance->GetServerConfig("Equip/EquipStoveCfg")["HatUpgrade"]);
}

HallowData::HallowData(EquipSynthesisConfig synthesis, HatUpgradeConfig hats)
    : Singleton(this, "HallowData", OnDuplicate::TAKE_OVER, " Attempt to create a singleton twice !"),
      synthesis_(std::move(synthesis)),
      hats_(std::move(hats)) {}

HallowData::~HallowData() = default;

std::optional<int> HallowData::GetComposeType(int page) {
  if (page < 1 || page > 3) return std::nullopt;
  // Page 2 gives 2 + 5 - 1 = 6, the group SJ.
  return page + FIRST_GROUP - 1;
}

std::optional<int> HallowData::GetEquipIndex(int page) {
  return page == 4 ? std::optional<int>(BAMBOO_HAT_POSITION) : std::nullopt;
}

// In the SJ group, entries for another sex are left out. In the other groups an entry is listed
// either way, but gets rows only when its type equals its key. An entry without rows stays in the
// list and never becomes ready.
std::vector<HallowEntry> HallowData::BuildEntries(int page, int prof, int sex, int open_day) const {
  std::vector<HallowEntry> entries;
  const std::optional<int> group_id = GetComposeType(page);
  const auto* group = group_id ? synthesis_.Group(*group_id) : nullptr;
  if (group == nullptr) return entries;
  for (const auto& [key, row] : *group) {
    // An entry that states no sex compares unequal to any number, so this group skips it too.
    if (*group_id == ARMOUR_GROUP && row.sex != sex) continue;
    HallowEntry entry{.key = key, .item_id = row.id, .name = row.name, .tab = page};
    const auto recipes = row.synthesis.find(prof);
    const bool has_rows = *group_id == ARMOUR_GROUP || row.type == key;
    if (has_rows && recipes != row.synthesis.end()) {
      for (size_t position = 0; position < recipes->second.size(); ++position) {
        const SynthesisRecipe& recipe = recipes->second[position];
        // A recipe not open yet is skipped without renumbering the rest: if the first is still
        // closed, the second keeps item_index 2. That index goes out with the compose request, so
        // it has to be the place in the table.
        if (recipe.openday > open_day) continue;
        entry.rows.push_back({.award_id = recipe.award_id,
                              .award_count = recipe.award_count,
                              .award_bind = recipe.award_bind,
                              .consume_id = recipe.consume_id,
                              .consume_count = recipe.consume_count,
                              .key = key,
                              .item_index = static_cast<int>(position) + 1,
                              .item_eff = recipe.item_eff});
      }
    }
    entries.push_back(std::move(entry));
  }
  Recount(entries);
  return entries;
}

std::vector<HallowRow> HallowData::GetConsumeData(int page, int type) const {
  std::vector<HallowRow> rows;
  const std::optional<int> group_id = GetComposeType(page);
  const auto* group = group_id ? synthesis_.Group(*group_id) : nullptr;
  if (group == nullptr) return rows;
  for (HallowEntry& entry : BuildEntries(page, Profession(), Sex(), OpenDay())) {
    // The entry does not carry its type, so its key leads back to the table row that does.
    const auto found = group->find(entry.key);
    if (found == group->end() || found->second.type != type) continue;
    rows.insert(rows.end(), entry.rows.begin(), entry.rows.end());
  }
  return rows;
}

void HallowData::Recount(std::vector<HallowEntry>& entries) {
  for (HallowEntry& entry : entries) {
    for (HallowRow& row : entry.rows) row.ready = Pays(row.consume_id, row.consume_count);
    // Only the first row decides, as it is the one the window shows and composes.
    entry.ready = !entry.rows.empty() && entry.rows.front().ready;
  }
  // The key settles ties between equal item ids, which gives a fixed order even though std::sort
  // is not stable.
  std::sort(entries.begin(), entries.end(), [](const HallowEntry& a, const HallowEntry& b) {
    if (a.ready != b.ready) return a.ready;
    if (a.item_id != b.item_id) return a.item_id < b.item_id;
    return a.key < b.key;
  });
}

int HallowData::GetSignData(int page) const {
  const std::optional<int> group_id = GetComposeType(page);
  const auto* group = group_id ? synthesis_.Group(*group_id) : nullptr;
  if (group == nullptr) return 0;
  const int prof = Profession(), sex = Sex(), open_day = OpenDay();
  int64_t times = 0;
  for (const auto& [key, row] : *group) {
    const auto recipes = row.synthesis.find(prof);
    if (recipes == row.synthesis.end() || !Qualifies(row, sex)) continue;
    for (const SynthesisRecipe& recipe : recipes->second) {
      // Also keeps a count of 0 away from the division below.
      if (recipe.openday > open_day || recipe.consume_count <= 0) continue;
      // Whole syntheses are added up: 25 held at 10 each add 2, while 5 held add nothing.
      times += BagCount(recipe.consume_id) / recipe.consume_count;
    }
  }
  return times > 0 ? 1 : 0;
}

// The returned pointer refers into hats_, so it is valid only while this object lives. Id 0 is
// refused because it stands both for no worn hat and for a level without one.
std::optional<std::pair<int, const HatLevel*>> HallowData::GetBamBooConfig(int item_id) const {
  for (size_t k = 0; k < hats_.levels.size(); ++k) {
    if (hats_.levels[k].award_id == item_id && item_id != 0)
      return std::pair{static_cast<int>(k) + 1, &hats_.levels[k]};
  }
  return std::nullopt;
}

int HallowData::GetBambooHatData() const {
  // Day 7 still gives 0; day 8 is the first that can show the dot.
  if (OpenDay() <= HAT_OPEN_DAY) return 0;
  const int worn = WornHat();
  // A role without a hat gets the dot with no look at materials.
  if (worn == 0) return 1;
  // The next level is found by item id plus one, so the hats of successive levels need successive
  // ids. At the top level nothing is found and the dot stays off.
  const auto next = GetBamBooConfig(worn + 1);
  if (!next || next->second->consume_count <= 0) return 0;
  return Pays(next->second->consume_id, next->second->consume_count) ? 1 : 0;
}

// Adds up separate stacks, so 3 and 4 of an item count as 7. It walks the whole bag at each call.
int64_t HallowData::BagCount(int item_id) {
  int64_t count = 0;
  for (const auto& [index, item] : EquipmentBag::Get().GetBagItemDataList()) {
    if (item.item_id == item_id) count += item.num;
  }
  return count;
}

int HallowData::Profession() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF));
}

int HallowData::Sex() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SEX));
}

int HallowData::OpenDay() {
  return OtherData::Instance != nullptr ? OtherData::Instance->GetOpenServerDays() : 0;
}

int HallowData::WornHat() {
  const AnyValue worn =
      EquipPort::Get().GetGridData(BAMBOO_HAT_POSITION);  // Holds the record while it is read.
  const auto* record = worn.As<ItemRecord>();
  return record != nullptr ? record->item_id : 0;
}

}  // namespace ostrel
