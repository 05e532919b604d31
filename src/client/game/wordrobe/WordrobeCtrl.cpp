/*
 * Holds the owned fashions by group and position, and answers lookups about them from the wardrobe
 * table. A list message rebuilds the whole store and an upgrade message swaps item ids inside it,
 * while a wear message touches just the two worn slots. Each handler stores first and then flushes
 * the wardrobe tab. The request methods only send and leave the local state as it is until an
 * answer arrives.
 */
#include "client/game/wordrobe/WordrobeCtrl.h"

#include "client/config/ConfigManager.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "engine/base/Json.h"

namespace ostrel {
namespace {

constexpr std::string_view FLUSH_SINGLE = "single";
constexpr int TIMED_GROUP = 3;

std::vector<WordrobeItemCfg> ReadRows(const Json& rows) {
  std::vector<WordrobeItemCfg> list;
  for (const Json& row : rows.Items()) {
    if (!row.IsObject()) continue;
    WordrobeItemCfg cfg{.item = row["item"].AsInt(),
                        .group = row["group"].AsInt(),
                        .props = RoleData::ReadAttrList(row["props"]),
                        .nLevel = row["nLevel"].AsInt(),
                        .title = row["title"].AsString()};
    // A row without a numeric iconId keeps the field unset, which callers can tell apart from an
    // icon 0.
    if (row["iconId"].IsNumber()) cfg.iconId = row["iconId"].AsInt();
    list.push_back(std::move(cfg));
  }
  return list;
}

void FlushTab(std::string_view key) {
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::Role, TabIndex::role_wordrobe, key);
}

}  // namespace

WordrobeTable WordrobeTable::Read(const Json& table) {
  return {.arms = ReadRows(table["arms"]),
          .clothes = ReadRows(table["clothes"]),
          .getDes = table["getDes"].AsString()};
}

WordrobeTable WordrobeTable::Load() {
  // With no config manager the table is empty, so item lookups find nothing and OnList drops the
  // permanent fashions.
  if (ConfigManager::Instance == nullptr) return {};
  return Read(ConfigManager::Instance->GetServerConfig("wordrobe/WordrobeConfig"));
}

WordrobeCtrl::WordrobeCtrl(WordrobeTable table)
    : Singleton(this, "WordrobeCtrl", OnDuplicate::TAKE_OVER), table_(std::move(table)) {
  RegisterProtocol<SCWordrobeList>(&WordrobeCtrl::OnList);
  RegisterProtocol<SCOpeWordrobe>(&WordrobeCtrl::OnOperation);
  RegisterProtocol<SCUpgradeWordrobe>(&WordrobeCtrl::OnUpgrade);
}

WordrobeCtrl::~WordrobeCtrl() = default;

void WordrobeCtrl::GetData() {
  CSGetWordrobeList{}.EncodeAndSend();
}

void WordrobeCtrl::Operation(int type, int index) {
  // Both values are sent as single bytes, so they must lie within 0 to 255 to arrive unchanged.
  CSOpeWordrobe{.nType = static_cast<uint8_t>(type), .nIndex = static_cast<uint8_t>(index)}.EncodeAndSend();
}

void WordrobeCtrl::Upgrade(int item_id) {
  CSUpWordrobe{.nItemId = item_id}.EncodeAndSend();
}

const WordrobeItemCfg* WordrobeCtrl::GetConfigByItemId(int item_id) const {
  // Arms are searched before clothes. The pointer refers into table_ and must not outlive this
  // controller.
  for (const auto* rows : {&table_.arms, &table_.clothes}) {
    for (const WordrobeItemCfg& row : *rows) {
      if (row.item == item_id) return &row;
    }
  }
  return nullptr;
}

std::optional<int> WordrobeCtrl::GetFahionTypeById(int item_id) {
  if (!fashionType_) {
    fashionType_.emplace();
    for (const auto* rows : {&table_.clothes, &table_.arms}) {  // The first row of arms wins, as in lookups.
      for (const WordrobeItemCfg& row : *rows) (*fashionType_)[row.item] = row.group;
    }
  }
  const auto found = fashionType_->find(item_id);
  if (found == fashionType_->end()) return std::nullopt;
  return found->second;
}

std::vector<std::pair<int, double>> WordrobeCtrl::GetTotalProps() const {
  // Summing by type merges fashions: two that give 100 and 50 of type 4 yield the one pair (4,
  // 150). Timed fashions count too, a fashion without a table row adds nothing, and the map
  // returns the pairs in ascending type order.
  std::map<int, double> sums;
  for (const auto& [group, entries] : data_) {
    for (const auto& [position, entry] : entries) {
      const WordrobeItemCfg* cfg = GetConfigByItemId(entry.itemId);
      if (cfg == nullptr) continue;
      for (const AttrBonus& prop : cfg->props) sums[prop.type] += prop.value;
    }
  }
  return {sums.begin(), sums.end()};
}

const WordrobeCtrl::Group& WordrobeCtrl::GetGroup(int group) const {
  // One shared empty group lets the method return a reference for unknown numbers too. A reference
  // to a stored group ends with the next list message, which clears data_.
  static const Group EMPTY;
  const auto found = data_.find(group);
  return found == data_.end() ? EMPTY : found->second;
}

void WordrobeCtrl::OnList(const SCWordrobeList& message) {
  armIndex = message.armIndex;
  clothIndex = message.clothIndex;
  data_.clear();
  for (int group = 1; group <= GROUPS; ++group) data_[group];
  for (const auto& sent : message.list) {
    const WordrobeEntry entry{
        .index = sent.index, .restTime = sent.restTime, .itemId = static_cast<int>(sent.itemId)};
    // A fashion without a row in the table has no group to be listed in.
    const std::optional<int> configured = GetFahionTypeById(entry.itemId);
    // A rest time of 1 with configured group 2 goes to group 2, and a rest time of 3600 goes to
    // group 3 whatever the table says. A permanent fashion without a row gets 0 and is dropped by
    // the range check below.
    const int group = entry.restTime == WordrobeEntry::FOREVER ? configured.value_or(0) : TIMED_GROUP;
    if (group < 1 || group > GROUPS) continue;
    Group& target = data_[group];
    // The current size is the next free position, so the entries are numbered 0, 1, 2 in the order
    // sent.
    target[static_cast<int>(target.size())] = entry;
  }
  FlushTab(FLUSH_ALL);
}

void WordrobeCtrl::OnOperation(const SCOpeWordrobe& message) {
  armIndex = message.armIndex;
  clothIndex = message.clothIndex;
  FlushTab(FLUSH_SINGLE);
}

void WordrobeCtrl::OnUpgrade(const SCUpgradeWordrobe& message) {
  for (auto& [group, entries] : data_) {
    for (auto& [position, entry] : entries) {
      // The first match in each group is changed, since the break leaves just the inner loop. The
      // entry keeps its group, position, slot and rest time.
      if (entry.itemId != static_cast<int>(message.oldId)) continue;
      entry.itemId = static_cast<int>(message.newId);
      break;
    }
  }
  FlushTab(FLUSH_SINGLE);
}

}  // namespace ostrel
