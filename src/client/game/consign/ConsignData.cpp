/*
 * Stores the own listings and the market list as last received and filters the market on the
 * client. Remaining times become absolute end times on arrival, which lets each read of the market
 * drop outdated rows without asking the server. The filter consists of three 1-based indices into
 * lists from the config table; GetSearchChoiceItemDataList resolves them to choices and tests
 * every row's item config against them. Table, clock and config lookup can be passed to the
 * constructor in place of the defaults.
 */
#include "client/game/consign/ConsignData.h"

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/game/bag/ItemData.h"
#include "client/game/time/TimeCtrl.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"

namespace ostrel {
namespace {

constexpr int FAST_MEDICAMENTS = 104;
constexpr int MATERIALS_FROM = 100;

// Without a ConfigManager the table is an empty Json.
Json LoadTable() {
  if (ConfigManager::Instance == nullptr) return Json();
  return ConfigManager::Instance->GetServerConfig("consignment/ConsignmentType");
}

double ServerNow() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
}

const ItemConfigRecord* PortConfig(int item_id) {
  return ItemPort::Get().GetItemConfig(item_id);
}

// Each choice records which list it came from, because levels and circles end up in one list and
// Passes has to tell them apart.
void AddChoices(std::vector<ConsignChoice>& choices, const Json& rows, std::string_view search_type) {
  for (const Json& row : rows.Items()) {
    if (!row.IsObject()) continue;
    choices.push_back({.name = row["name"].AsString(),
                       .value = row["value"].AsInt(),
                       .search_type = std::string(search_type)});
  }
}

template <class Row>
ConsignRow MakeRow(const Row& row, double now) {
  // In a ConsignRow, remain_time is the moment the listing ends, not a duration: received at
  // 1000.7 with 60 left, it becomes 1060.
  ConsignRow made{.item_data = row.item_data,
                  .remain_time = static_cast<int64_t>(now) + static_cast<int64_t>(row.remain_time),
                  .money_type = row.money_type,
                  .item_price = row.item_price,
                  .item_handle = row.item_handle};
  // Compiled in just for message rows that carry a seller's name; for others the field keeps its
  // default.
  if constexpr (requires { row.seller_name; }) made.seller_name = row.seller_name;
  return made;
}

template <class Message>
ConsignList MakeList(const Message& message, double now) {
  ConsignList list{.item_num = static_cast<int64_t>(message.item_list.size())};
  list.item_list.reserve(message.item_list.size());
  // All rows share one reading of the clock, so equal remaining times give equal end times.
  for (const auto& row : message.item_list) list.item_list.push_back(MakeRow(row, now));
  return list;
}

// Every condition of the kind holds; `required` asks for at least one.
template <class Test>
bool EveryCondition(const ItemConfigRecord& config, UseCondition kind, bool required, Test test) {
  // Tracks whether a condition of this kind occurred at all. An item without one passes when
  // `required` is false and fails when it is true.
  bool any = false;
  for (const ItemCondition& cond : config.conds) {
    if (cond.cond != kind) continue;
    any = true;
    if (!test(cond.value)) return false;
  }
  return any || !required;
}

}  // namespace

ConsignData::ConsignData(std::optional<Json> table, Clock clock, ConfigLookup configs)
    : Singleton(this, "ConsignData", OnDuplicate::KEEP_FIRST, " Attemp to create a singleton twice !"),
      table_(table ? std::move(*table) : LoadTable()),
      clock_(clock ? std::move(clock) : Clock(&ServerNow)),
      configs_(configs ? std::move(configs) : ConfigLookup(&PortConfig)) {}

ConsignData::~ConsignData() = default;

void ConsignData::SetMyConsignItemsData(const SCGetMyConsignItems& message) {
  my_list_ = MakeList(message, Now());
}

void ConsignData::SetSearchConsignItemsData(const SCSearchConsignItems& message) {
  market_ = MakeList(message, Now());
}

// Cleans up before returning, so callers see no outdated rows. The result refers to the member
// itself and is empty until a first market list has arrived.
const std::optional<ConsignList>& ConsignData::GetSearchConsignItemsData() {
  ClearupOutTimeItemsData();
  return market_;
}

void ConsignData::ClearupOutTimeItemsData() {
  if (!market_) return;
  const auto now = static_cast<int64_t>(Now());
  // Drops rows that end within END_MARGIN from now, the boundary included, and rows whose end lies
  // more than LONGEST ahead.
  std::erase_if(market_->item_list, [now](const ConsignRow& row) {
    return row.remain_time <= now + END_MARGIN || row.remain_time > now + LONGEST;
  });
  // The count was taken from the message, so it has to follow the erased rows.
  market_->item_num = static_cast<int64_t>(market_->item_list.size());
}

bool ConsignData::GetItemSellerIsMe(const ConsignRow* row) {
  // The test for an empty name also keeps a nameless row from matching an empty role name.
  if (row == nullptr || row->seller_name.empty()) return false;
  return row->seller_name == RolePort::Get().GetRoleName();
}

std::vector<ConsignChoice> ConsignData::GetSearchChoiceData(std::string_view tag) const {
  std::vector<ConsignChoice> choices;
  if (tag == "type") {
    AddChoices(choices, table_["typeList"], "types");
  } else if (tag == "level") {
    // Levels come before circles under one running index: with four levels, index 5 is the first
    // circle.
    AddChoices(choices, table_["levels"], "levels");
    AddChoices(choices, table_["circles"], "circles");
  } else if (tag == "profession") {
    AddChoices(choices, table_["jobs"], "jobs");
  }
  return choices;
}

void ConsignData::InitChoiceData() {
  type_index_ = level_index_ = profession_index_ = 1;
}

int* ConsignData::IndexOf(std::string_view tag) {
  if (tag == "type") return &type_index_;
  if (tag == "level") return &level_index_;
  if (tag == "profession") return &profession_index_;
  return nullptr;
}

void ConsignData::SetNowChoiceData(std::string_view tag, std::optional<int> index) {
  // A missing, zero or negative index falls back to 1, and an unknown tag changes nothing. There
  // is no upper limit here; GetNowChoiceData returns nothing for an index past the end.
  if (int* stored = IndexOf(tag)) *stored = index && *index > 0 ? *index : 1;
}

int ConsignData::GetNowChoiceIndex(std::string_view tag) const {
  if (tag == "type") return type_index_;
  if (tag == "level") return level_index_;
  if (tag == "profession") return profession_index_;
  return 1;
}

std::optional<ConsignChoice> ConsignData::GetNowChoiceData(std::string_view tag) const {
  const std::vector<ConsignChoice> choices = GetSearchChoiceData(tag);
  const int index = GetNowChoiceIndex(tag);
  if (index < 1 || index > static_cast<int>(choices.size())) return std::nullopt;
  return choices[static_cast<size_t>(index - 1)];
}

bool ConsignData::Passes(const ItemConfigRecord& config, const ConsignChoice& type,
                         const ConsignChoice& level, const ConsignChoice& profession) const {
  // Values 1 to 9 must equal the item's type, 10 stands for one fixed type, and 11 and 12 both
  // accept every type from 100 up. Other values, 0 among them, do not restrict the type.
  if (type.value >= 1 && type.value <= 9 && config.type != type.value) return false;
  if (type.value == 10 && config.type != FAST_MEDICAMENTS) return false;
  if ((type.value == 11 || type.value == 12) && config.type < MATERIALS_FROM) return false;
  // An item without a circle condition fails here, unlike in the level test below, where an item
  // without a level condition passes.
  if (level.search_type == "circles" &&
      !EveryCondition(config, UseCondition::ucMinCircle, true, [&](int v) { return v >= level.value; })) {
    return false;
  }
  // With level 80 chosen, an item that requires 90 stays and one that requires 70 goes.
  if (level.search_type == "levels" && level.value != 0 &&
      !EveryCondition(config, UseCondition::ucLevel, false, [&](int v) { return v >= level.value; })) {
    return false;
  }
  // The profession must match exactly, and an item that names no profession is left out once one
  // is chosen.
  if (profession.value != 0 &&
      !EveryCondition(config, UseCondition::ucJob, true, [&](int v) { return v == profession.value; })) {
    return false;
  }
  return true;
}

std::optional<std::vector<ConsignRow>> ConsignData::GetSearchChoiceItemDataList() {
  const std::optional<ConsignList>& market = GetSearchConsignItemsData();
  if (!market) return std::nullopt;
  // A missing table or entry sets no condition.
  const ConsignChoice type = GetNowChoiceData("type").value_or(ConsignChoice{});
  const ConsignChoice level = GetNowChoiceData("level").value_or(ConsignChoice{});
  const ConsignChoice profession = GetNowChoiceData("profession").value_or(ConsignChoice{});
  // With no restriction chosen the list is returned whole, including items whose config is
  // unknown; the loop below drops those.
  if (type.value == 0 && level.value == 0 && profession.value == 0) return market->item_list;
  std::vector<ConsignRow> kept;
  for (const ConsignRow& row : market->item_list) {
    const ItemConfigRecord* config = configs_(row.item_data.item_id);
    if (config != nullptr && Passes(*config, type, level, profession)) kept.push_back(row);
  }
  return kept;
}

std::vector<ItemRecord> ConsignData::GetBagItemDataList() {
  std::vector<ItemRecord> items;
  if (ItemData::Instance == nullptr) return items;
  for (const auto& [cell, record] : ItemData::Instance->GetBagItemDataList()) {
    // Offers unbound items alone and skips cells without a record.
    if (record && record->is_bind == 0) items.push_back(*record);
  }
  return items;
}

}  // namespace ostrel
