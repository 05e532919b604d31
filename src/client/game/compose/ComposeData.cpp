/*
 * Answers what the compose pages and their reminders need by joining tables_ with the role's live
 * attributes and worn equipment. The four slot pages turn on SlotOrdinal, whose ordinal, 1 to 4,
 * picks the currency, shop strip, chain and activation level. GetNum ties these together: the worn
 * item gives its row in the chain, and the next row's cost is held against the currency. Row and
 * list pointers lead into tables_, so they hold only as long as this object.
 */
#include "client/game/compose/ComposeData.h"

#include <algorithm>
#include <span>

#include "client/game/common/EquipIndex.h"
#include "client/game/common/TabIndex.h"
#include "client/ports/EquipPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {
namespace {

constexpr int PAGE_PER_ORDINAL = 10;

// By slot ordinal − 1: the currency, and the item ids of the shop strip.
constexpr std::array<int, ComposeTables::SLOT_COUNT> STUFF_ATTRS{OBJ_ATTR::ACTOR_CHING_DRAGON, OBJ_ATTR::ACTOR_WHITE_TIGER,
                                                                OBJ_ATTR::ACTOR_RED_SPARROW, OBJ_ATTR::ACTOR_XUAN_WU};
constexpr int LINGYU_SHOP_ID[] = {964, 965, 966};
constexpr int LINGDUN_SHOP_ID[] = {967, 968, 969};
constexpr int LINGZHU_SHOP_ID[] = {973, 974, 975};
constexpr int LINGFU_SHOP_ID[] = {970, 971, 972};
// Entries are in ordinal order, so the item ids run out of sequence: LINGZHU, ordinal 3, has 973
// to 975 and LINGFU, ordinal 4, has 970 to 972.
constexpr std::array<std::span<const int>, ComposeTables::SLOT_COUNT> SHOP_STRIPS{LINGYU_SHOP_ID, LINGDUN_SHOP_ID,
                                                                                 LINGZHU_SHOP_ID, LINGFU_SHOP_ID};

int RoleInt(int slot) {
  return static_cast<int>(RolePort::Get().GetAttr(slot));
}

}  // namespace

ComposeData::ComposeData(ComposeTables tables)
    : Singleton(this, "ComposeData", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      tables_(std::move(tables)) {}

// Page 30 gives 3. Other pages give 0, even multiples of 10 such as compose_office, 50, so callers
// must test for 0 before using ordinal - 1 as an index.
int ComposeData::SlotOrdinal(int page) {
  using namespace TabIndex;
  const bool slot_page =
      page == compose_lingyu || page == compose_lingdun || page == compose_lingzhu || page == compose_lingfu;
  return slot_page ? page / PAGE_PER_ORDINAL : 0;
}

std::optional<int> ComposeData::GetEquipIndex(int page, std::optional<int> hand_pos) {
  // Needs the four slots to have consecutive equipment positions, in page order, from
  // EquipIndex::Lingyu.
  if (const int ordinal = SlotOrdinal(page); ordinal > 0) return EquipIndex::Lingyu + ordinal - 1;
  // Only hand 0 gives SpecialRing; an omitted hand gives SpecialRingR, as hand 1 does.
  if (page == TabIndex::compose_ring) return hand_pos == 0 ? EquipIndex::SpecialRing : EquipIndex::SpecialRingR;
  return std::nullopt;
}

int ComposeData::GetShenqiType(int page, std::optional<int> /*hand_pos*/) {
  return SlotOrdinal(page);
}

std::optional<int> ComposeData::StuffAttr(int page) {
  const int ordinal = SlotOrdinal(page);
  if (ordinal == 0) return std::nullopt;
  return STUFF_ATTRS[static_cast<size_t>(ordinal - 1)];
}

std::optional<int> ComposeData::PageOfStuffAttr(int attr_slot) {
  const auto* found = std::ranges::find(STUFF_ATTRS, attr_slot);
  if (found == STUFF_ATTRS.end()) return std::nullopt;
  // The reverse of StuffAttr: the third currency has offset 2 and gives (2 + 1) * 10 = 30.
  return static_cast<int>(found - STUFF_ATTRS.begin() + 1) * PAGE_PER_ORDINAL;
}

int64_t ComposeData::GetHasStuff(int page) {
  const std::optional<int> attr = StuffAttr(page);
  return attr ? static_cast<int64_t>(RolePort::Get().GetAttr(*attr)) : 0;
}

// 0 stands for nothing worn, and also for a page without a position; GetNum relies on it.
int ComposeData::WornItemId(int page) {
  const std::optional<int> position = GetEquipIndex(page);
  if (!position) return 0;
  const AnyValue worn = EquipPort::Get().GetGridData(*position);
  const auto* record = worn.As<ItemRecord>();
  return record != nullptr ? record->item_id : 0;
}

const StoveChain* ComposeData::ChainOf(int page) const {
  const int ordinal = SlotOrdinal(page);
  if (ordinal == 0) return nullptr;
  const auto& chains = tables_.slot_chains[static_cast<size_t>(ordinal - 1)];
  if (chains.empty()) return nullptr;
  // A single chain serves every profession. With several, the last digit of the profession counts
  // from 1: 12 gives 2 and the second chain.
  if (chains.size() == 1) return &chains.front();
  const int prof = RoleInt(OBJ_ATTR::ACTOR_PROF) % 10;
  if (prof < 1 || prof > static_cast<int>(chains.size())) return nullptr;
  return &chains[static_cast<size_t>(prof - 1)];
}

// In a chain of three rows, item 0 gives no row and the first as next, the second row's item gives
// the second and third, and the third row's item has a null next. An item outside the chain gives
// nothing.
std::optional<ChainStep> ComposeData::GetComposeConsumeCfg(int item_id, int page) const {
  const StoveChain* chain = ChainOf(page);
  if (chain == nullptr) return std::nullopt;
  if (item_id == 0) {
    if (chain->empty()) return std::nullopt;
    return ChainStep{.row = nullptr, .next = &chain->front()};
  }
  for (size_t k = 0; k < chain->size(); ++k) {
    if ((*chain)[k].award_id != item_id) continue;
    return ChainStep{.row = &(*chain)[k], .next = k + 1 < chain->size() ? &(*chain)[k + 1] : nullptr};
  }
  return std::nullopt;
}

const StoveChain& ComposeData::RingChainOf(int hand_pos) const {
  const int prof = RoleInt(OBJ_ATTR::ACTOR_PROF) % 10;
  // Index 2 is for hand 1; otherwise profession 1 has index 0 and the rest 1. RingShenqiType makes
  // the same choice, so the two must change together.
  return tables_.special_ring[hand_pos == 1 ? 2 : prof == 1 ? 0 : 1];
}

int ComposeData::RingShenqiType(int hand_pos) const {
  if (hand_pos == 1) return FHJZ;
  return RoleInt(OBJ_ATTR::ACTOR_PROF) % 10 == 1 ? MBJZ : HSJZ;
}

std::optional<std::pair<const StoveRow*, int>> ComposeData::GetSpecialRingData(int item_id, int hand_pos) const {
  const StoveChain& rows = RingChainOf(hand_pos);
  for (size_t k = 0; k < rows.size(); ++k) {
    if (rows[k].award_id == item_id) return std::pair{&rows[k], static_cast<int>(k + 1)};
  }
  return std::nullopt;
}

int ComposeData::ActiveLevel(int ordinal) const {
  if (ordinal < 1 || ordinal > static_cast<int>(tables_.active_levels.size())) return 0;
  return tables_.active_levels[static_cast<size_t>(ordinal - 1)];
}

// An empty slot counts 1 when the role's level reaches the activation level, whatever the
// currency. A worn item counts 1 when the currency covers the next row's cost: for a cost of 50,
// 49 gives 0 and 50 gives 1. A missing cost is taken as 0, and the end of the chain gives 0.
int ComposeData::GetNum(int page) const {
  const int ordinal = SlotOrdinal(page);
  if (ordinal == 0) return 0;
  const int worn = WornItemId(page);
  if (worn == 0) return ActiveLevel(ordinal) <= RoleInt(OBJ_ATTR::CREATURE_LEVEL) ? 1 : 0;
  const std::optional<ChainStep> step = GetComposeConsumeCfg(worn, page);
  if (!step || step->next == nullptr) return 0;
  return step->next->cost.value_or(0) <= GetHasStuff(page) ? 1 : 0;
}

int ComposeData::GetLingYuRemind() const {
  return GetNum(TabIndex::compose_lingyu);
}
int ComposeData::GetLingDunRemind() const {
  return GetNum(TabIndex::compose_lingdun);
}
int ComposeData::GetLingZhuRemind() const {
  return GetNum(TabIndex::compose_lingzhu);
}
int ComposeData::GetLingFuRemind() const {
  return GetNum(TabIndex::compose_lingfu);
}

std::vector<ComposeShopRow> ComposeData::GetShopData(int page) const {
  std::vector<ComposeShopRow> rows;
  const int ordinal = SlotOrdinal(page);
  if (ordinal == 0) return rows;
  // Only the first two slots show their daily limits.
  const bool shows_limit = page == TabIndex::compose_lingyu || page == TabIndex::compose_lingdun;
  for (const int item_id : SHOP_STRIPS[static_cast<size_t>(ordinal - 1)]) {
    const auto found =
        std::ranges::find_if(tables_.store_rows, [item_id](const EquipStoreRow& row) { return row.item == item_id; });
    // An item the store table lacks is left out, so the strip may come out shorter.
    if (found == tables_.store_rows.end()) continue;
    rows.push_back({.item_id = item_id,
                    .price = found->price,
                    .key = page,
                    .id = found->id,
                    .limit = shows_limit ? found->dayLimit : 0});
  }
  return rows;
}

// Takes any page by its tens, not only slot pages: 50 gives the fifth list if the table has one.
const std::vector<GotoGetRow>* ComposeData::GetGotoGetStuffCfg(int page) const {
  const int ordinal = page / PAGE_PER_ORDINAL;
  if (ordinal < 1 || ordinal > static_cast<int>(tables_.goto_get.size())) return nullptr;
  return &tables_.goto_get[static_cast<size_t>(ordinal - 1)];
}

const OfficeRow* ComposeData::GetOfficeList(int level) const {
  if (level < 1 || level > static_cast<int>(tables_.office_levels.size())) return nullptr;
  return &tables_.office_levels[static_cast<size_t>(level - 1)];
}

const OfficeJob* ComposeData::GetOfficeItemCfg(int level, std::optional<int> prof) const {
  const OfficeRow* row = GetOfficeList(level);
  if (row == nullptr) return nullptr;
  const auto found = row->jobs.find(prof.value_or(RoleInt(OBJ_ATTR::ACTOR_PROF) % 10));
  return found == row->jobs.end() ? nullptr : &found->second;
}

std::optional<int> ComposeData::GetOfficeProf(int item_id) const {
  for (const auto& [prof, id] : tables_.office_id) {
    if (id == item_id) return prof;
  }
  return std::nullopt;
}

// A later result for the same equipment type replaces the earlier grade.
void ComposeData::SetShenqiGrade(const SCEuipmentUpgradeResult& msg) {
  shengqi_level_[msg.equipment_type] = msg.upgrade_grade;
}

}  // namespace ostrel
