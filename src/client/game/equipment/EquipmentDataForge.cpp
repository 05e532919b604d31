// The forging side of the equipment store: composition, stones, washing, wash transfer and reincarnation.

#include <cmath>

#include "client/config/ConfigManager.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/game/role/RoleData.h"
#include "client/game/wraithstone/WraithstoneData.h"
#include "client/ports/EquipPort.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "client/ports/TowerPort.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {
namespace {

// Split with / and %, so 30080 reads as circle 3, level 80.
constexpr int CIRCLE_PACK = 10000;  // Wash requirements pack circle × 10000 + level.
constexpr double TEN_THOUSANDTHS = 10000;
// The price GetCostConsumeNameAndNum reports when the consume list is empty or its first entry
// carries no needYb.
constexpr int64_t PRICE_WITHOUT_ROW = 100000;

int RoleInt(int slot) {
  return static_cast<int>(RolePort::Get().GetAttr(slot));
}

// Positions whose value does not hold an ItemRecord are skipped, so the result can be shorter than
// the port's list and its indexes are not worn positions.
std::vector<ItemRecord> WornRecords() {
  std::vector<ItemRecord> worn;
  for (const auto& [position, value] : EquipPort::Get().GetDataList()) {
    if (const auto* record = value.As<ItemRecord>()) worn.push_back(*record);
  }
  return worn;
}

// A zero means the line is absent. These are the same four lines that SetPreViewEquip carries
// over, so a record that passes has something to transfer as a source.
bool HasWashLine(const ItemRecord& record) {
  return record.smith_1 != 0 || record.smith_2 != 0 || record.smith_3 != 0 || record.smith_4 != 0;
}

}  // namespace

// Composition.

const SuitList& EquipmentData::getEquipmentCompose_eq() const {
  // Static so that the reference returned for an unknown profession stays valid after the call.
  static const SuitList none;
  const std::vector<SuitList>& by_prof = tables_.Composite().by_prof;
  const int prof = RoleInt(OBJ_ATTR::ACTOR_PROF);
  // Professions count from 1 while the table counts from 0. A profession outside the table gives
  // the empty list, which callers can walk without a check.
  return prof >= 1 && prof <= static_cast<int>(by_prof.size()) ? by_prof[prof - 1] : none;
}

// Shared lookup for both advance tables: profession first, counted from 1, then sex, counted from
// 0. Either one out of range gives the empty list.
const SuitList& EquipmentData::AdvanceList(const std::vector<std::vector<SuitList>>& table) const {
  static const SuitList none;
  const int prof = RoleInt(OBJ_ATTR::ACTOR_PROF);
  const int sex = RoleInt(OBJ_ATTR::ACTOR_SEX);
  if (prof < 1 || prof > static_cast<int>(table.size())) return none;
  const std::vector<SuitList>& by_sex = table[prof - 1];
  return sex >= 0 && sex < static_cast<int>(by_sex.size()) ? by_sex[sex] : none;
}

const SuitList& EquipmentData::getEquipmentUpgrade_cfg() const {
  return AdvanceList(tables_.Advance().clg);
}

const SuitList& EquipmentData::getEquipmentUpgrade_cfg2() const {
  return AdvanceList(tables_.Advance().sheng);
}

// The order fixes the row numbers that GetReincarnComposeRemind stores as marks. The pointers lead
// into tables_, so they hold only while those tables stay unchanged.
std::vector<const ReincarnSuit*> EquipmentData::getReincarnationEquipCfg() const {
  std::vector<const ReincarnSuit*> rows;
  for (const ReincarnSuit& suit : tables_.Reincarnation().Composite) rows.push_back(&suit);
  for (const ReincarnSuit& suit : tables_.Reincarnation().Advanced) rows.push_back(&suit);
  return rows;
}

// Only the first two values take part here; CountOneRow reads the third as the number of pieces
// needed.
int EquipmentData::getEQCountByLevel(const std::vector<int>& itemLvl) const {
  if (itemLvl.size() < 2) return 0;
  return Bag().CountByLevel(itemLvl[0], itemLvl[1]);
}

// Searches from the back for the last entry with a real id and ignores the ones before it. For the
// entries (A, 2), (B, 1), (0, 0) the answer is the bag's count of B against a need of 1. With no
// real id both numbers are 0.
EquipmentData::HaveNeed EquipmentData::GetGodEQCountByConsumesList(const ItemEntries& consume) const {
  for (auto entry = consume.rbegin(); entry != consume.rend(); ++entry) {
    if (entry->id != 0) return {Bag().CountOf(entry->id), entry->count};
  }
  return {};
}

// How many times the row could be made: kind 1 counts bag equipment by level, kinds 2 and 3 count
// one consumed item. With 7 held and 3 needed the result is 2.
int64_t EquipmentData::CountOneRow(int kind, const ComposeRow& row) const {
  HaveNeed counts;
  if (kind == 1) {
    counts = {getEQCountByLevel(row.itemLvl), row.itemLvl.size() > 2 ? row.itemLvl[2] : 0};
  } else if (kind == 2 || kind == 3) {
    counts = GetGodEQCountByConsumesList(row.consume);
  }
  // A need of 0 covers an unknown kind, a short itemLvl and an empty consume list; the test also
  // keeps the division from dividing by zero.
  return counts.need > 0 ? counts.have / counts.need : 0;
}

// Each row is measured against the whole bag, so rows that draw on the same items each count them.
// The sum shows that something can be made, not how many pieces could be made together.
int64_t EquipmentData::GetOneSuitMind(int kind, const std::vector<ComposeRow>& rows) const {
  int64_t total = 0;
  for (const ComposeRow& row : rows) total += CountOneRow(kind, row);
  return total;
}

// Stops at the first suit with a row that can be made, so the answer is a flag and not a count.
int EquipmentData::GetData(int kind) const {
  const SuitList* table = kind == 1   ? &getEquipmentCompose_eq()
                          : kind == 2 ? &getEquipmentUpgrade_cfg()
                          : kind == 3 ? &getEquipmentUpgrade_cfg2()
                                      : nullptr;
  if (table == nullptr) return 0;
  for (const ComposeSuit& suit : *table) {
    if (GetOneSuitMind(kind, suit.items) > 0) return 1;
  }
  return 0;
}

// Stones.

int EquipmentData::GetComposeStoneRemind() const {
  const BagStoneCounts stones = EquipmentBag::Get().GetBagStoneList();
  for (const ComposeSuit& kind : tables_.Diamond()) {
    // Stone counts are keyed by stone kind, then by level; suitIndex serves as the kind.
    const auto held = stones.find(kind.suitIndex);
    if (held == stones.end()) continue;
    for (size_t level = 1; level <= kind.items.size(); ++level) {
      // Row level - 1 holds the consumption of stones of that level. If its first entry asks for
      // 3, holding 3 or more stones of that level lights the dot.
      const ItemEntries& consume = kind.items[level - 1].consume;
      if (consume.empty()) continue;
      const auto count = held->second.find(static_cast<int>(level));
      if (count != held->second.end() && consume.front().count <= count->second) return 1;
    }
  }
  return 0;
}

int EquipmentData::GetWraithStoneRemindByEquipIndex(int location_index) const {
  return GetWraithStoneRemindByEquipIndex(location_index, EquipmentBag::Get().GetBagStoneList());
}

int EquipmentData::GetWraithStoneRemindByEquipIndex(int location_index, const BagStoneCounts& stones) const {
  const WraithstoneData* inlays = WraithstoneData::Instance;
  const WraithstoneSlot* record = inlays != nullptr ? inlays->RecordAt(location_index) : nullptr;
  // No inlay store or no record for the location counts as nothing to improve.
  if (record == nullptr) return 0;
  for (size_t hole = 0; hole < record->smith.size(); ++hole) {
    // Holes count from 0 and stone kinds from 1, so hole 0 takes kind 1.
    const auto held = stones.find(static_cast<int>(hole) + 1);
    if (held == stones.end()) continue;
    // The counts are kept by level, so the first level above the inlaid one answers.
    const int inlaid = inlays->StoneLevel(record->smith[hole]);
    // Starts strictly above the inlaid level, so an equal stone is no improvement. With level 3
    // inlaid and stones held at levels 3 and 5, the search begins at 5. Entries with a zero count
    // are passed over.
    for (auto level = held->second.upper_bound(inlaid);
         level != held->second.end() && level->first <= WraithstoneData::StoneMaxLevel; ++level) {
      if (level->second > 0) return 1;
    }
  }
  return 0;
}

int EquipmentData::GetWraithStoneRemind() const {
  const WraithstoneData* inlays = WraithstoneData::Instance;
  if (inlays == nullptr || inlays->GetWraithstonLis().empty()) return 0;
  // The bag's stones and the tower floor are read once and reused for every location, instead of
  // once per location.
  const BagStoneCounts stones = EquipmentBag::Get().GetBagStoneList();
  const int floor = TowerPort::Get().GetMaxTowerFloor();
  int count = 0;
  for (int index = 1; index <= static_cast<int>(STONE_EQUIP_INDEX::TotalCount); ++index) {
    if (index == static_cast<int>(STONE_EQUIP_INDEX::Decoration) || !inlays->IsLocationOpen(index, floor))
      continue;
    // Each location adds at most 1, so the sum counts locations and not stones.
    count += GetWraithStoneRemindByEquipIndex(index, stones);
  }
  return count;
}

// Wash and appraisal.

bool EquipmentData::HasTempAppraisalAttrVal() const {
  return !temp_appraisal_val_.empty();
}

std::string EquipmentData::GetAttrContentByParam(int type, double value) const {
  if (ConfigManager::Instance != nullptr) {
    const Json row =
        ConfigManager::Instance->GetServerConfig("item/AppraisalAttrTable")[std::to_string(type)];
    // Types flagged in the table are stored in ten-thousandths, so 2500 becomes 0.25 before
    // formatting. Without a config manager the value is formatted as given.
    if (TableFlag(row["is_need_change"])) value /= TEN_THOUSANDTHS;
  }
  return RoleData::FormatAttrContent({{.type = type, .value = value}});
}

bool EquipmentData::GetIsHaveAppraisalItem() const {
  for (const ItemEntries& consume : tables_.Appraisal().member_consumes) {
    for (const ItemEntry& entry : consume) {
      // One piece of one equipment-type entry is enough; the entry's own count is not compared.
      if (entry.type == tagAwardType::qatEquipment && Bag().CountOf(entry.id) >= 1) return true;
    }
  }
  return false;
}

int EquipmentData::GetEquipIsAppraisalByEquipIndex(int position) const {
  const AnyValue worn = EquipPort::Get().GetGridData(position);
  const auto* record = worn.As<ItemRecord>();
  if (record == nullptr) return 0;
  // The first line alone decides whether the piece counts as washed.
  return record->smith_1 == 0 ? 2 : 1;
}

int EquipmentData::GetAppraisalEquipRemind() const {
  // Without a wash item in the bag no piece can raise the dot, so the worn positions are not read.
  if (!GetIsHaveAppraisalItem()) return 0;
  for (int position = 0; position < static_cast<int>(STONE_EQUIP_INDEX::TotalCount); ++position) {
    if (GetEquipIsAppraisalByEquipIndex(position) == 2) return 1;
  }
  return 0;
}

const AppraisalEquipCfg::TypeRow* EquipmentData::GetAppraisalEquipTypeCfgByEquipType(int item_type) const {
  for (const AppraisalEquipCfg::TypeRow& row : tables_.Appraisal().EquipTypeCfg) {
    if (row.ItemType == item_type) return &row;
  }
  return nullptr;
}

std::vector<ItemRecord> EquipmentData::GetCanWashEquipList() const {
  std::vector<ItemRecord> list;
  for (const BagEquip& equip : Bag().Equips()) {
    const auto* row = GetAppraisalEquipTypeCfgByEquipType(equip.type);
    // A type without a row in the appraisal table cannot be washed.
    if (row == nullptr) continue;
    // Only the circle part of the packed requirement is compared, and a piece of circle 0 is left
    // out even where the row asks for circle 0.
    if (equip.circle > 0 && equip.circle >= row->EquipNeedLevel / CIRCLE_PACK) list.push_back(*equip.record);
  }
  return list;
}

// Lines count from 1. A missing record or an unknown line reads as 0, the same as an empty line.
int32_t EquipmentData::GetAppraisalValByIndex(const ItemRecord* record, int line) {
  if (record == nullptr) return 0;
  switch (line) {
    case 1:
      return record->smith_1;
    case 2:
      return record->smith_2;
    case 3:
      return record->smith_3;
    case 4:
      return record->smith_4;
    case 5:
      return record->smith_5;
    default:
      return 0;
  }
}

void EquipmentData::SetWashItemSeries(int bag_index, std::optional<Identity> series) {
  const auto& bag = EquipmentBag::Get().GetBagItemDataList();
  const auto found = bag.find(bag_index);
  // The index alone does not identify an item, since the cell may hold another by now, so the
  // series must match too. On a mismatch the earlier pick stays.
  if (series && found != bag.end() && found->second.series == *series) washItem_ = found->second;
}

std::optional<EquipmentData::WashCost> EquipmentData::GetCostConsumeNameAndNum(int kind) const {
  const auto& rows = tables_.Appraisal().AppraisalItemCfg;
  // Kinds count from 1; an unknown kind gives nothing, while a known kind with an empty list still
  // gives a cost.
  if (kind < 1 || kind > static_cast<int>(rows.size())) return std::nullopt;
  const ItemEntries& consume = rows[kind - 1];
  const ItemEntry* first = consume.empty() ? nullptr : &consume.front();
  // A missing or zero count is taken as 1, so need is never 0.
  WashCost cost{.need = first != nullptr && first->count != 0 ? first->count : 1};
  cost.have = first != nullptr ? Bag().CountOf(first->id) : 0;
  // The price covers the whole need, not just the missing units: needYb 20 with a need of 3 gives
  // 60.
  cost.price = first != nullptr && first->needYb ? *first->needYb * cost.need : PRICE_WITHOUT_ROW;
  return cost;
}

bool EquipmentData::GetIsMaxValue(int line, int type, int value) const {
  const auto& lines = tables_.Appraisal().AppraisalAttrCfg;
  if (line < 1 || line > static_cast<int>(lines.size())) return false;
  // A line may list several attribute types; the value is at its maximum only when it equals the
  // second finalAttr number of the row for its type.
  for (const AppraisalEquipCfg::LineAttr& row : lines[line - 1]) {
    if (row.type == type && row.finalAttr.size() > 1 && row.finalAttr[1] == value) return true;
  }
  return false;
}

// Wash transfer.

void EquipmentData::SetWashChangeEquip(const ItemRecord& record) {
  // The source stays fixed until InitWashChangeEquip clears it, so picking again changes only the
  // target.
  if (!washChangeEquip_) {
    washChangeEquip_ = record;
    return;
  }
  needWashChangeEquip_ = record;
  SetPreViewEquip();
}

void EquipmentData::SetPreViewEquip() {
  // Both picks are needed; with one missing, an existing preview is left as it was.
  if (!washChangeEquip_ || !needWashChangeEquip_) return;
  // The preview shows the target as it will be: each line the source has replaces the target's; a line the
  // source lacks leaves the target's as it is.
  ItemRecord preview = *needWashChangeEquip_;
  for (auto line : {&ItemRecord::smith_1, &ItemRecord::smith_2, &ItemRecord::smith_3, &ItemRecord::smith_4}) {
    if (washChangeEquip_.value().*line != 0) preview.*line = washChangeEquip_.value().*line;
  }
  preViewEquip_ = preview;
}

// Clears the source as well, so the next SetWashChangeEquip picks a source again.
void EquipmentData::InitWashChangeEquip() {
  washChangeEquip_.reset();
  ClearNeedWashChangeEquip();
}

// The preview is built from the target and must go with it; the source stays picked.
void EquipmentData::ClearNeedWashChangeEquip() {
  needWashChangeEquip_.reset();
  preViewEquip_.reset();
}

std::vector<ItemRecord> EquipmentData::GetWashBagList() const {
  // Once a source is picked the list offers possible targets instead of possible sources.
  if (washChangeEquip_) return GetWashBagListByType();
  std::vector<ItemRecord> list;
  // Worn pieces come before bag pieces, in both this list and the one by type.
  for (const ItemRecord& record : WornRecords()) {
    if (HasWashLine(record)) PushBackeInBagList(list, record);
  }
  for (const BagEquip& equip : Bag().Equips()) {
    if (HasWashLine(*equip.record)) PushBackeInBagList(list, *equip.record);
  }
  return list;
}

std::vector<ItemRecord> EquipmentData::GetWashBagListByType() const {
  std::vector<ItemRecord> list;
  for (const ItemRecord& record : WornRecords()) FindCanWashChangeEquip(record, list);
  for (const BagEquip& equip : Bag().Equips()) FindCanWashChangeEquip(*equip.record, list);
  return list;
}

// Appends the record if it can receive the source's lines, and otherwise leaves the list alone.
// Without a source nothing qualifies.
void EquipmentData::FindCanWashChangeEquip(const ItemRecord& record, std::vector<ItemRecord>& list) const {
  // Compared by series and not by item id, so another piece of the same item can still be a
  // target.
  if (!washChangeEquip_ || record.series == washChangeEquip_->series) return;
  if (needWashChangeEquip_ && record.series == needWashChangeEquip_->series) return;
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(record.item_id);
  const ItemConfigRecord* source = ItemPort::Get().GetItemConfig(washChangeEquip_->item_id);
  if (config == nullptr || source == nullptr || config->type != source->type) return;
  const auto* row = GetAppraisalEquipTypeCfgByEquipType(config->type);
  if (row == nullptr) return;
  const int level = LastCondition(*config, static_cast<int>(UseCondition::ucLevel));
  const int circle = LastCondition(*config, static_cast<int>(UseCondition::ucMinCircle));
  // The candidate's own use conditions must reach both parts of the requirement. For 30080 that
  // means level 80 or more and circle 3 or more; a higher circle does not make up for a lower
  // level.
  if (row->EquipNeedLevel % CIRCLE_PACK <= level && row->EquipNeedLevel / CIRCLE_PACK <= circle) {
    PushBackeInBagList(list, record);
  }
}

// Reincarnation equipment.

EquipmentData::ReincarnConsumePair EquipmentData::GetReincarnComposeConsumeData(
    int kind, const ReincarnItem* item) const {
  if (item == nullptr) return {};
  // Composition suits use one consume list for all professions; the other suits keep one per
  // profession.
  const ConsumeNode* list = kind == ReincarnationEquipOperatorType::Composite
                                ? &item->consumes
                                : item->consumes.List(RoleInt(OBJ_ATTR::ACTOR_PROF));
  // Items split by sex nest one step deeper. The sex value counts from 0 and the list is asked
  // from 1, hence the + 1.
  if (list != nullptr && item->isSex) list = list->List(RoleInt(OBJ_ATTR::ACTOR_SEX) + 1);
  if (list == nullptr) return {};
  const auto entry_at = [&](size_t at, bool with_bind) -> std::optional<ReincarnConsume> {
    // A list with fewer than two entries leaves the missing half of the pair empty rather than
    // zero-filled.
    if (at >= list->entries.size()) return std::nullopt;
    const ItemEntry& entry = list->entries[at];
    return ReincarnConsume{entry.id, entry.type, entry.count, with_bind ? entry.bind : 0};
  };
  // By position, the first entry is the material and the second the equipment. Only the equipment
  // carries its bind value; the material's is 0.
  return {entry_at(0, false), entry_at(1, true)};
}

// Rebuilds the marks that GetReincarnSuitRemind reads, so it must run before that method can
// answer for the current bag. Returns the number of items that can be made.
int EquipmentData::GetReincarnComposeRemind() {
  const ReincarnationEquipConfig& config = tables_.Reincarnation();
  std::vector<const BagEquip*> candidates;
  for (const BagEquip& equip : Bag().Equips()) {
    if (config.NoCanComposeID.contains(equip.record->item_id)) continue;
    // These pointers lead into the list held by Bag(), which is rebuilt after a bag change, so the
    // bag must not change before the scan ends.
    if (equip.first_circle >= config.EquipMinCircle) candidates.push_back(&equip);
  }
  // Cleared before the early return, so that marks from an earlier bag do not outlive the last
  // candidate.
  reincarn_remind_list_.clear();
  if (candidates.empty()) return 0;

  int marks = 0;
  const std::vector<const ReincarnSuit*> rows = getReincarnationEquipCfg();
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t number = 0; number < rows[row]->items.size(); ++number) {
      const ReincarnItem& item = rows[row]->items[number];
      const auto [material, equipment] = GetReincarnComposeConsumeData(rows[row]->operatorType, &item);
      // The material is required for both kinds of suit, so it is tested before the equipment.
      if (!material || Bag().CountOf(material->item_id) < material->item_count) continue;
      bool can = false;
      if (rows[row]->operatorType == ReincarnationEquipOperatorType::Composite) {
        // A composition takes any candidate of exactly the needed circle and type; a higher circle
        // does not stand in for a lower one.
        can = std::ranges::any_of(candidates, [&](const BagEquip* equip) {
          return equip->first_circle == item.needEquipCircle && equip->type == item.needEquipType;
        });
      } else {
        // An advance consumes a specific item, so it is counted by id over the bag and the
        // candidates are not consulted.
        can = equipment && Bag().CountOf(equipment->item_id) >= equipment->item_count;
      }
      if (!can) continue;
      // Rows and items are marked from 1, as getReincarnationEquipCfg numbers its suits: the first
      // item of the second suit is stored under 2, then 1.
      reincarn_remind_list_[static_cast<int>(row) + 1][static_cast<int>(number) + 1] = 1;
      ++marks;
    }
  }
  return marks;
}

// Reads the marks at three depths: kind 1 asks about the whole page, kind 2 about a row, kind 3
// about one item in a row. Row and item count from 1, so their default of 0 matches no mark.
int EquipmentData::GetReincarnSuitRemind(int kind, int row, int item) const {
  switch (kind) {
    case 1:
      return reincarn_remind_list_.empty() ? 0 : 1;
    case 2:
      return reincarn_remind_list_.contains(row) ? 1 : 0;
    case 3: {
      // Uses find because indexing would add an empty row, which kinds 1 and 2 would then take for
      // a mark.
      const auto found = reincarn_remind_list_.find(row);
      return found != reincarn_remind_list_.end() && found->second.contains(item) ? 1 : 0;
    }
    default:
      return 0;
  }
}

}  // namespace ostrel
