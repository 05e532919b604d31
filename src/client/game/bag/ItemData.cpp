/*
 * Keeps the bag's records by cell and, derived from them, gem counts by type and level and rune
 * groups by vessel. SetDataList replaces the bag and rebuilds both; additions, removals and count
 * changes adjust them and post an ItemChange. Records are found by series, walking the cells in
 * order. What an item is comes from its configuration, which may not be there yet, and queries
 * then fall back to answers such as false, 0 or "error". Configurations that arrive pass through
 * AddItemConfig into the cache and on to the listeners.
 */
#include "client/game/bag/ItemData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/bag/QuickUseItems.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/EquipData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/EquipPort.h"
#include "client/ports/RolePort.h"
#include "client/ports/RunePort.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Log.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

// Without a configuration manager the result is a null Json, which ReadById takes as an empty
// table without logging.
Json ServerTable(std::string_view path) {
  return ConfigManager::Instance != nullptr ? ConfigManager::Instance->GetServerConfig(path) : Json();
}

// Rows by item id, whose keys are decimal numbers: {"1001": {...}}.
template <class Row>
std::map<int, Row> ReadById(const Json& table, std::string_view name, Row (*read)(const Json& row)) {
  std::map<int, Row> rows;
  if (table.IsNull()) return rows;
  if (!table.IsObject()) {
    ErrorLog("[ItemData] the table", name, "is no map by item id");
    return rows;
  }
  // The key's text is parsed, so "1001" becomes 1001. A key that is no positive number, or a row
  // that is no object, costs that row alone.
  for (const auto& [key, row] : table.Members()) {
    const std::optional<double> item_id = Json(key).ToNumber();
    if (!item_id || *item_id <= 0 || !row.IsObject()) {
      ErrorLog("[ItemData] a row of", name, "names no item:", key);
      continue;
    }
    rows[static_cast<int>(*item_id)] = read(row);
  }
  return rows;
}

// The pair is (type, level); a 0 in either keeps the item out of the gem counts.
std::pair<int, int> ReadStone(const Json& row) {
  return {row["type"].AsInt(), row["level"].AsInt()};
}

// Maps an item id to the stored experience at which the jade counts as full. When an id stands
// twice the first row wins, since emplace does not overwrite.
std::map<int, int64_t> ReadExpJades(const Json& config) {
  std::map<int, int64_t> jades;
  for (const Json& row : config["ExpJadeItems"].Items()) {
    if (const int item_id = row["itemId"].AsInt(); item_id > 0) {
      jades.emplace(item_id, row["nMaxStoreValue"].AsInt64());
    }
  }
  return jades;
}

// Scores the attributes of the item kind alone; nothing from a single piece's record enters.
double ConfigScore(const ItemConfig& config) {
  CommonDataManager::AttrList attrs;
  for (const auto& [position, attr] : config.staitcAttrs) attrs.push_back(attr);
  return CommonDataManager::GetAttrSetScore(attrs);
}

}  // namespace

// The tables are read during construction, so the configuration manager must exist by then;
// without one they start empty.
ItemData::ItemData(Requests requests)
    : Singleton(this, "ItemData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      requests_(std::move(requests)),
      config_cache_([this](const std::vector<uint16_t>& ids) {
        // The request is looked up at each send; when none is set, the batch is not sent.
        if (requests_.item_configs) requests_.item_configs(ids);
      }),
      sort_table_(BagSortTable::Load()),
      consignment_types_(ConsignmentTypes::Load()),
      stone_table_(ReadById(ServerTable("item/DaimondList"), "item/DaimondList", &ReadStone)),
      exp_jade_table_(ReadExpJades(ServerTable("item/ExpJadeConfig"))) {
  if (Runner::Instance != nullptr) Runner::Instance->AddRunObj(this, RUN_LEVEL);
  if (GlobalEventSystem != nullptr) {
    disconnected_ = GlobalEventSystem->Bind(LoginEventType::GAME_SERVER_DISCONNECTED,
                                            [this](const std::string&) { OnConnectionLost(); });
  }
}

ItemData::~ItemData() = default;

// Feed.

void ItemData::SetDataList(const std::vector<ItemRecord>& records) {
  // The records first take cells in list order. SortBagList then settles the final cells, and the
  // gem counts and rune groups are rebuilt from scratch, so nothing of the earlier bag remains in
  // them.
  grid_data_list_.clear();
  int index = 0;
  for (const ItemRecord& record : records) grid_data_list_[index++] = std::make_shared<ItemRecord>(record);
  SortBagList();
  CountStones();
  GroupRunes();
}

void ItemData::AddOneItem(const ItemRecord& record, ItemGetType reason) {
  const int open_cells = GetBagGridCount();
  // This may name a cell past the open ones: with 40 open cells, 0 to 39 all filled, it gives 40.
  int index = FirstEmptyCell(0);
  if (index >= open_cells) {
    // The server added what it counts as room for, so this bag is out of step with it: keep the item where
    // nothing lies and take the whole bag again.
    Log(
        fmt::format("[ItemData] item {} added while all {} open cells are taken; kept in cell {} and the bag "
                    "list asked for again",
                    record.item_id, open_cells, index));
    if (requests_.bag_list) requests_.bag_list();
  }
  const Record held = std::make_shared<ItemRecord>(record);
  grid_data_list_[index] = held;
  // Gem counts and rune groups are brought up to date before the notice is posted, so a listener
  // that reads them finds the new item included.
  AddStones(*held, 1);
  PutRune(held);
  NoticeItemChange({ITEM_CHANGE_TYPE::ADD, held->item_id, index, held->series, static_cast<int>(reason)});
  if (requests_.fly_icon) requests_.fly_icon(held->item_id);
}

void ItemData::DeleteOneItem(Identity series) {
  const std::optional<int> index = FindCell(series);
  if (!index) return;
  // This copy of the pointer keeps the record alive once its cell is erased; the gem, rune and
  // notice steps below still read it.
  const Record removed = grid_data_list_[*index];
  grid_data_list_.erase(*index);
  tips_flags_.erase(series);
  AddStones(*removed, -1);
  RemoveRune(removed);
  NoticeItemChange({ITEM_CHANGE_TYPE::DEL, removed->item_id, *index, series});
}

// Changes the count inside the shared record, so whoever holds that record sees the new number. A
// series that the bag does not hold is ignored.
void ItemData::BagItemNumChange(Identity series, int64_t num) {
  const std::optional<int> index = FindCell(series);
  if (!index) return;
  const Record& record = grid_data_list_[*index];
  const int64_t old_num = std::exchange(record->num, num);
  PutRune(record);
  NoticeItemChange({ITEM_CHANGE_TYPE::CHANGE, record->item_id, *index, series});
  // The icon flies only for a gain, such as from 3 to 5, not when pieces are used up.
  if (num > old_num && requests_.fly_icon) requests_.fly_icon(record->item_id);
  RecountStones(record->item_id);
}

void ItemData::BagItemInfoChange(const ItemRecord& record) {
  const std::optional<int> index = FindCell(record.series);
  if (!index) return;
  // The cell gets a new record object, so holders of the old pointer keep the earlier values. The
  // tips flag goes as well, which lets GetFullExpJade report the piece again.
  const Record old = std::exchange(grid_data_list_[*index], std::make_shared<ItemRecord>(record));
  tips_flags_.erase(old->series);
  NoticeItemChange({ITEM_CHANGE_TYPE::CHANGE, old->item_id, *index, old->series});
}

void ItemData::AddItemConfig(const std::vector<ItemConfigRecord>& configs) {
  // The whole batch is stored before the listeners hear of it, so a listener told of one item can
  // already look up the others.
  for (const ItemConfigRecord& config : configs) config_cache_.Add(config);
  config_listeners_.Emit(configs);
}

void ItemData::SortBagList() {
  std::vector<Record> records;
  records.reserve(grid_data_list_.size());
  // Moving leaves null pointers in the old map, which is why the map is replaced as a whole right
  // after. Sort numbers the cells from 0 without gaps.
  for (auto& [index, record] : grid_data_list_) records.push_back(std::move(record));
  grid_data_list_ = sort_table_.Sort(std::move(records), 0);
  NoticeItemChange({ITEM_CHANGE_TYPE::LIST});
}

// Pairs each later stack with the first one of the same item id and bind state: stacks A, B and C
// in cell order give B into A and C into A. The bag itself is not changed; the result only names
// the series to merge. Equipment, items whose dup is 1 or less and items without a known
// configuration are left out.
std::vector<ItemData::StackMerge> ItemData::GetStackMerges() {
  std::vector<StackMerge> merges;
  std::map<std::pair<int, int>, Identity> first_stacks;  // By item id and bind state.
  for (const auto& [index, record] : grid_data_list_) {
    const ItemConfig* config = GetItemConfig(record->item_id);
    if (config == nullptr || config->dup <= 1 || GetIsEquip(record->item_id)) continue;
    // try_emplace inserts only for a new key, so the target stays the stack in the lowest cell.
    const auto [first, is_new] = first_stacks.try_emplace({record->item_id, record->is_bind}, record->series);
    if (!is_new) merges.push_back({.source = record->series, .target = first->second});
  }
  return merges;
}

// Queries of the bag.

std::optional<int> ItemData::FindCell(Identity series) const {
  for (const auto& [index, record] : grid_data_list_) {
    if (record->series == series) return index;
  }
  return std::nullopt;
}

// Counts up for as long as the ordered cells follow without a gap: with cells 0, 1 and 3 filled it
// gives 2 from 0, and 4 from 3. The number of open cells plays no part, so a caller has to compare
// the result with it.
int ItemData::FirstEmptyCell(int from) const {
  int index = from;
  for (auto it = grid_data_list_.lower_bound(from); it != grid_data_list_.end() && it->first == index; ++it) {
    ++index;
  }
  return index;
}

ItemData::Record ItemData::GetGridData(int index) const {
  const auto found = grid_data_list_.find(index);
  return found != grid_data_list_.end() ? found->second : nullptr;
}

ItemData::Record ItemData::GetItemInBagBySeries(Identity series) const {
  const std::optional<int> index = FindCell(series);
  return index ? grid_data_list_.at(*index) : nullptr;
}

int64_t ItemData::GetItemNumInBagBySeries(Identity series) const {
  const Record record = GetItemInBagBySeries(series);
  return record ? record->num : 0;
}

// Without a bind state, bound and unbound pieces are added together. The sum is of pieces, not of
// cells: stacks of 5 and 3 give 8.
int64_t ItemData::GetItemNumInBagById(int item_id, std::optional<int> is_bind) const {
  int64_t sum = 0;
  for (const auto& [index, record] : grid_data_list_) {
    if (record->item_id == item_id && (!is_bind || record->is_bind == *is_bind)) sum += record->num;
  }
  return sum;
}

int64_t ItemData::GetItemDurabilityInBagById(int item_id, std::optional<int> is_bind) const {
  int64_t sum = 0;
  for (const auto& [index, record] : grid_data_list_) {
    if (record->item_id == item_id && (!is_bind || record->is_bind == *is_bind)) sum += record->durability;
  }
  return sum;
}

ItemData::Record ItemData::GetItem(int item_id) const {
  const int index = GetItemIndex(item_id);
  return index >= 0 ? grid_data_list_.at(index) : nullptr;
}

// An item may lie in several cells; the lowest one is given.
int ItemData::GetItemIndex(int item_id) const {
  for (const auto& [index, record] : grid_data_list_) {
    if (record->item_id == item_id) return index;
  }
  return -1;
}

int ItemData::GetBagGridCount() {
  const double count = RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BAG_GRID_COUNT);
  // Converting a double that is not finite or does not fit an int is undefined, hence the test and
  // the clamp: 70000 becomes 65535, a negative count 0, and NaN 0.
  return std::isfinite(count) ? static_cast<int>(std::clamp(count, 0.0, 65535.0)) : 0;
}

// Negative when the bag holds more than its open cells, which AddOneItem allows: 41 records with
// 40 open cells give -1.
int ItemData::GetEmptyNum() const {
  return GetBagGridCount() - static_cast<int>(grid_data_list_.size());
}

// A piece whose configuration is not known yet is missing from the list, because GetIsEquip is
// false for it.
std::vector<ItemData::Record> ItemData::GetBagEquipList() {
  std::vector<Record> equips;
  for (const auto& [index, record] : grid_data_list_) {
    if (GetIsEquip(record->item_id)) equips.push_back(record);
  }
  return equips;
}

bool ItemData::GetIsHaveWashAttrByItemId(int item_id) const {
  return std::ranges::any_of(grid_data_list_, [item_id](const auto& cell) {
    return cell.second->item_id == item_id && CommonDataManager::IsWashEquip(*cell.second) > 0;
  });
}

bool ItemData::GetIsHasQuickUseItem() const {
  // Loaded once for the whole walk rather than once per cell.
  const QuickUseItems marked = QuickUseItems::Load();
  return std::ranges::any_of(
      grid_data_list_, [&marked](const auto& cell) { return marked.IsChooseUse(cell.second->item_id); });
}

ItemData::Record ItemData::GetFullExpJade() {
  for (const auto& [index, record] : grid_data_list_) {
    // The fixed id test and the tips flag come first, so the configuration is looked up only for
    // records that pass both. A flagged series is passed over, and the search goes on to the next
    // jade.
    if (GetSpecialEffectIdByItemID(record->item_id).effect_id > 0 && !tips_flags_.contains(record->series) &&
        GetExpBallIsFullByData(record.get())) {
      return record;
    }
  }
  return nullptr;
}

// Gems and runes.

void ItemData::CountStones() {
  // Recounts from nothing: several cells of one type and level add up, so stacks of 4 and 6 give
  // 10.
  stone_list_.clear();
  bool counted = false;
  for (const auto& [index, record] : grid_data_list_) {
    const auto row = stone_table_.find(record->item_id);
    if (row == stone_table_.end() || row->second.first == 0 || row->second.second == 0) continue;
    stone_list_[row->second.first][row->second.second] += record->num;
    counted = true;
  }
  if (counted) DoRemind({RemindName::WraithstoneView, RemindName::EQUPGRADE4});
}

// The sign is 1 for an added record and -1 for a removed one, and the whole stack counts: deleting
// a stack of 4 takes 4 off. Items that are no gem change nothing and trigger no reminder.
void ItemData::AddStones(const ItemRecord& record, int64_t sign) {
  const auto row = stone_table_.find(record.item_id);
  if (row == stone_table_.end() || row->second.first == 0 || row->second.second == 0) return;
  stone_list_[row->second.first][row->second.second] += sign * record.num;
  DoRemind({RemindName::WraithstoneView, RemindName::EQUPGRADE4});
}

void ItemData::RecountStones(int item_id) {
  const auto row = stone_table_.find(item_id);
  if (row == stone_table_.end() || row->second.first == 0 || row->second.second == 0) return;
  // Sums the cells of the id again instead of applying a difference: with stacks of 5 and 3, the
  // second changing to 7, the count becomes 12. The record must therefore carry its new number
  // before this runs.
  stone_list_[row->second.first][row->second.second] = GetItemNumInBagById(item_id);
  DoRemind({RemindName::WraithstoneView, RemindName::EQUPGRADE4});
}

// The groups share their record objects with the cells, so they copy no item data. An item without
// a vessel is no rune and is skipped.
void ItemData::GroupRunes() {
  rune_list_.clear();
  for (const auto& [index, record] : grid_data_list_) {
    if (const std::optional<int> vessel = RunePort::Get().GetRuneVessel(record->item_id)) {
      rune_list_[*vessel].push_back(record);
    }
  }
  DoRemind({RemindName::RuneWear});
}

void ItemData::PutRune(const Record& record) {
  const std::optional<int> vessel_index = RunePort::Get().GetRuneVessel(record->item_id);
  if (!vessel_index) return;
  std::vector<Record>& vessel = rune_list_[*vessel_index];
  // Serves additions and count changes alike. Matching by series keeps a rune that is already
  // grouped from being listed a second time.
  const auto same =
      std::ranges::find_if(vessel, [&](const Record& rune) { return rune->series == record->series; });
  if (same != vessel.end()) {
    (*same)->num = record->num;
  } else {
    vessel.push_back(record);
  }
}

// Matches by series, so other runes of the same item id stay in the vessel.
void ItemData::RemoveRune(const Record& record) {
  const std::optional<int> vessel_index = RunePort::Get().GetRuneVessel(record->item_id);
  if (!vessel_index) return;
  std::erase_if(rune_list_[*vessel_index],
                [&](const Record& rune) { return rune->series == record->series; });
}

void ItemData::DoRemind(std::initializer_list<std::string_view> names) {
  if (RemindManager::Instance == nullptr) return;
  for (const std::string_view name : names) RemindManager::Instance->DoRemind(name);
}

// Queries of the configurations.

double ItemData::GetItemScore(const ItemRecord* record) {
  // A null record and an unknown configuration both score 0, so a 0 does not prove that the item
  // has no attributes.
  const ItemConfig* config = record != nullptr ? GetItemConfig(record->item_id) : nullptr;
  return config != nullptr ? ConfigScore(*config) : 0;
}

std::string ItemData::GetItemName(int item_id) {
  const ItemConfig* config = GetItemConfig(item_id);
  return config != nullptr ? config->name : "error";
}

Color3B ItemData::GetItemColor(int item_id) {
  const ItemConfig* config = GetItemConfig(item_id);
  if (config == nullptr) return COLOR3B::WHITE;
  return ItemQualityColor(config->show_quality);
}

// Full means that the stored experience has reached the table's limit: with a limit of 1000, a
// jade at 999 is not full and one at 1000 is. An item of another type, or one without a limit in
// the table, is never full.
bool ItemData::GetExpBallIsFullByData(const ItemRecord* record) {
  const ItemConfig* config = record != nullptr ? GetItemConfig(record->item_id) : nullptr;
  if (config == nullptr || config->type != itExpBox) return false;
  const auto jade = exp_jade_table_.find(record->item_id);
  return jade != exp_jade_table_.end() && jade->second <= record->expJadeValue;
}

bool ItemData::GetExpBallIsFullByData(const CellItem& item) {
  return GetExpBallIsFullByData(item.source.As<ItemRecord>());
}

bool ItemData::GetEquipHasStone(const CellItem& item) {
  // A cell whose source yields no item record, such as one that shows only an item kind, counts as
  // having no gem.
  const ItemRecord* record = item.source.As<ItemRecord>();
  return record != nullptr && EquipData::GetEquipHasStone(record);
}

bool ItemData::GetIsBetterEquip(const CellItem& item, bool limits, bool skip_level) {
  const ItemRecord* record = item.source.As<ItemRecord>();
  return record != nullptr && EquipData::Instance != nullptr &&
         EquipData::Instance->GetIsBetterEquip(record, limits, skip_level).is_better;
}

bool ItemData::GetIsEquip(int item_id) {
  const ItemConfig* config = GetItemConfig(item_id);
  // Relies on the order of the enumeration: the types from itWeapon to itMindDefense, both
  // included, count as equipment, so a type placed between them becomes equipment here.
  return config != nullptr && config->type >= itWeapon && config->type <= itMindDefense;
}

// Gives (level, circle), with 0 for a condition that the item does not have. When a condition
// stands more than once, the last one counts.
std::pair<int, int> ItemData::GetItemLevel(int item_id) {
  std::pair<int, int> level{0, 0};
  const ItemConfig* config = GetItemConfig(item_id);
  if (config == nullptr) return level;
  for (const ItemCondition& condition : config->conds) {
    if (condition.cond == UseCondition::ucLevel) level.first = condition.value;
    if (condition.cond == UseCondition::ucMinCircle) level.second = condition.value;
  }
  return level;
}

// True for a piece that the role's sex or job rules out, and otherwise for one that scores no
// higher than what is worn in its place. The conditions are tested first, so a piece the role
// cannot wear is recyclable whatever its score.
bool ItemData::GetIsCanRecycle(int item_id) {
  if (!GetIsEquip(item_id)) return false;
  // Not null here, since GetIsEquip is true only for an item with a known configuration.
  const ItemConfig* config = GetItemConfig(item_id);
  const RolePort& role = RolePort::Get();
  for (const ItemCondition& condition : config->conds) {
    // A value of 2 is never treated as a mismatch of sex, nor is 0 below as one of job.
    if (condition.cond == UseCondition::ucGender && condition.value != 2 &&
        condition.value != role.GetAttr(OBJ_ATTR::ACTOR_SEX)) {
      return true;
    }
    if (condition.cond == UseCondition::ucJob && condition.value != 0 &&
        condition.value != role.GetAttr(OBJ_ATTR::ACTOR_PROF)) {
      return true;
    }
  }
  // Bracelets and rings compare with the right hand.
  const EquipPort& equip = EquipPort::Get();
  const AnyValue held = equip.GetGridData(equip.GetEquipIndexByType(config->type, 1));
  const ItemRecord* worn = held.As<ItemRecord>();
  const ItemConfig* worn_config = worn != nullptr ? GetItemConfig(worn->item_id) : nullptr;
  // With nothing worn there, or with the worn piece's configuration unknown, there is nothing to
  // compare with, and the piece is kept.
  if (worn_config == nullptr) return false;
  // Whole points decide: 120.9 against a worn 120.2 is 120 - 120 = 0 and recyclable, while 121.0
  // against 120.9 is 1 and kept.
  return std::floor(ConfigScore(*config)) - std::floor(ConfigScore(*worn_config)) <= 0;
}

bool ItemData::CanUseItemType(int type) {
  switch (type) {
    case itFunctionItem:
    case itMedicaments:
    case itFastMedicaments:
    case itItemDiamond:
    case itExpBox:
    case itFashionWeapon:
    case itFashionClothes:
    case itRune:
      return true;
    default:
      return false;
  }
}

ItemSpecialEffect ItemData::GetSpecialEffectIdByItemID(int item_id) {
  // Both bounds belong to the range, so 1320, 1321 and 1322 share effect 29.
  if (item_id >= 1320 && item_id <= 1322) return {29, ItemSpecialEffect::Kind::EXP_BALL};
  if (item_id == 1318) return {42, ItemSpecialEffect::Kind::ALWAYS};
  return {};
}

// Gives nothing for an award kind outside the list. qatYb and qatActivityYb share one item, so the
// kind cannot be told back from the item id.
std::optional<int> ItemData::GetVirtualItemId(int award_type) {
  // tagAwardItemIdDef: the game's virtual items, which the server describes as it describes every item.
  static constexpr std::pair<int, int> tagAwardItemIdDef[] = {
      {tagAwardType::qatExp, COMMON_CONSTS::VIRTUAL_ITEM_EXP},
      {tagAwardType::qatBindMoney, COMMON_CONSTS::VIRTUAL_ITEM_BIND_COIN},
      {tagAwardType::qatMoney, COMMON_CONSTS::VIRTUAL_ITEM_COIN},
      {tagAwardType::qatBindYb, COMMON_CONSTS::VIRTUAL_ITEM_BINDGOL},
      {tagAwardType::qatAchievePoint, COMMON_CONSTS::VIRTUAL_ITEM_ACHIEVE_POINT},
      {tagAwardType::qatYb, COMMON_CONSTS::VIRTUAL_ITEM_YB},
      {tagAwardType::qatActivityYb, COMMON_CONSTS::VIRTUAL_ITEM_YB}};
  for (const auto& [kind, item_id] : tagAwardItemIdDef) {
    if (kind == award_type) return item_id;
  }
  return std::nullopt;
}

int ItemData::GetFallPriority(int item_id, std::optional<int> item_type) {
  // The id decides before the type: without a positive id even an equipment type falls under
  // other.
  if (item_id <= 0) return Fall_Priority_Type::other;
  return GetIsEquipType(item_type) ? Fall_Priority_Type::Equip : Fall_Priority_Type::Item;
}

// The language table has the first word, so a type of 100 or more with an entry keeps its own
// name. Without one, 120 gets the common text and 50 an empty string.
std::string ItemData::GetItemTypeName(int type) {
  if (std::optional<std::string> name = Language::Find("EquipTypeName", type)) return *name;
  return type >= 100 ? Language::Text("Common", "Stuff") : std::string();
}

std::string ItemData::GetConsignmentTypeName(int type) {
  // Here the bound is tested first, unlike in GetItemTypeName, so no category can name a type of
  // 100 or more.
  if (type >= 100) return Language::Text("Common", "Stuff");
  return Instance != nullptr ? Instance->consignment_types_.Name(type) : std::string();
}

void ItemData::OpenItem(const CellItem& item, ItemTipFrom from, const AnyValue& param) {
  if (TipsCtrl::Instance != nullptr) TipsCtrl::Instance->OpenItem(item, from, param);
}

// Expects a window name, optionally followed by # and a page number: "Name#3" opens page 3 of
// Name, and "Name" opens it without a page. An empty name does nothing.
void ItemData::OpenViewByCfg(std::string_view text) {
  const size_t mark = text.find('#');
  const std::string_view view_name = text.substr(0, mark);
  if (view_name.empty() || ViewManager::Instance == nullptr) return;
  // The text comes from a table: only a window of the fixed list of names may open.
  if (!ViewName::Contains(view_name)) return Log("[ItemData] no window is named", view_name);
  std::optional<int> index;
  if (mark != std::string_view::npos) {
    const std::string_view tab = text.substr(mark + 1);
    int number = 0;
    const auto [end, error] = std::from_chars(tab.data(), tab.data() + tab.size(), number);
    // The number must fill the whole tab text. With "3x" or nothing after the mark the index stays
    // unset, and the window still opens, without a page.
    if (error == std::errc() && end == tab.data() + tab.size()) index = number;
  }
  // The pages past founding are a guild's own: a role in none is told to join one first.
  if (view_name == ViewName::Guild && index && *index > TabIndex::guild_create &&
      RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GUILD_ID) <= 0)
    return SysMsgCtrl::ErrorRemind(Language::Text("Common", "PleaseJoinGuild"));
  ViewManager::Instance->Open(view_name, index);
}

}  // namespace ostrel
