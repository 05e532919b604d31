/*
 * Answers questions about the two minds by joining the item worn in a mind's equipment slot, the
 * bag's contents and the level chains of the configuration. The level, next item and cost queries
 * go through WornRow, which finds the worn item and looks its id up in a map kept per type. The
 * wear flags are separate: they hold what the last server message said and do not depend on what
 * is worn.
 */
#include "client/game/mind/MindSysData.h"

#include "client/game/common/EquipIndex.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/ports/EquipPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {
namespace {

constexpr int ATTACK_MATERIALS[] = {1463, 1464, 1325};  // In the order they are looked for.
constexpr int DEFENCE_MATERIAL = 1326;

// Stacks are added up, so two records of the item holding 3 and 4 give 7.
int64_t BagCount(int item_id) {
  int64_t count = 0;
  for (const auto& [index, record] : EquipmentBag::Get().GetBagItemDataList()) {
    if (record.item_id == item_id) count += record.num;
  }
  return count;
}

// The role's profession and sex; profession 1 and sex 0 before the role's record has arrived.
std::pair<int, int> ProfAndSex() {
  const RolePort& role = RolePort::Get();
  if (!role.RoleInfoIsOk()) return {1, 0};
  // The last decimal digit of the attribute is taken as the profession: 12 gives 2.
  return {static_cast<int>(role.GetAttr(OBJ_ATTR::ACTOR_PROF)) % 10, static_cast<int>(role.GetAttr(OBJ_ATTR::ACTOR_SEX))};
}

}  // namespace

MindSysData::MindSysData(MindTables tables)
    : Singleton(this, "MindSysData", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      tables_(std::move(tables)) {}

std::optional<ItemRecord> MindSysData::GetMindIsActivityByType(int type) {
  if (type != AttackMind && type != DenfenseMind) return std::nullopt;
  const AnyValue worn = EquipPort::Get().GetGridData(type == AttackMind ? EquipIndex::MindAtack : EquipIndex::MindDefense);
  // The record is returned as a copy because `worn` is local to this call.
  const auto* record = worn.As<ItemRecord>();
  return record != nullptr ? std::optional(*record) : std::nullopt;
}

const std::vector<MindLevelRow>* MindSysData::GetMindCfg(int type) const {
  const auto [prof, sex] = ProfAndSex();
  return tables_.Chain(type, prof, sex);
}

int MindSysData::GetMindFirstId(int type) const {
  const std::vector<MindLevelRow>* chain = GetMindCfg(type);
  return chain != nullptr && !chain->empty() ? chain->front().firstID : 0;
}

const MindLevelRow* MindSysData::WornRow(int type) {
  const std::optional<ItemRecord> worn = GetMindIsActivityByType(type);
  if (!worn) return nullptr;
  // The chain is filed once per type, for the profession and sex known at that moment, and later
  // calls reuse the map. Map nodes do not move, so a returned row pointer survives further
  // filings.
  if (!cur_config_.contains(type)) {
    auto& filed = cur_config_[type];
    if (const std::vector<MindLevelRow>* chain = GetMindCfg(type)) {
      for (const MindLevelRow& row : *chain) filed[row.nowId] = row;
    }
  }
  const auto& filed = cur_config_[type];
  const auto found = filed.find(worn->item_id);
  return found == filed.end() ? nullptr : &found->second;
}

int MindSysData::GetMindNextId(int type) {
  const MindLevelRow* row = WornRow(type);
  // The same -1 stands for a mind that is not worn and for an item outside the chain.
  return row != nullptr ? row->nextLevelId : -1;
}

int MindSysData::GetMindLevel(int type) {
  const MindLevelRow* row = WornRow(type);
  return row != nullptr ? row->level : 0;
}

const MindLevelRow* MindSysData::GetCosumeValue(int type) {
  return WornRow(type);
}

int64_t MindSysData::GetCosumeItemId(int type) {
  if (type == DenfenseMind) return BagCount(DEFENCE_MATERIAL);
  if (type != AttackMind) return 0;
  for (const int item_id : ATTACK_MATERIALS) {
    // The counts are not added together: with none of 1463, 3 of 1464 and 7 of 1325 the result is
    // 3.
    if (const int64_t count = BagCount(item_id); count > 0) return count;
  }
  return 0;
}

void MindSysData::SetWearInfo(const SCMindWearInfo& msg) {
  wear_info_ = {msg.mind_wear_info[0], msg.mind_wear_info[1]};
}

int MindSysData::GetWearInfo(int type) const {
  if (!wear_info_ || (type != AttackMind && type != DenfenseMind)) return 0;
  return (*wear_info_)[static_cast<size_t>(type - 1)];
}

}  // namespace ostrel
