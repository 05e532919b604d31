/*
 * Turns the worn records in grid_data_list_ into three whole-body tiers, for gems, equipment suits
 * and link-pal suits, and judges whether an item beats what is worn. RecomputeTiers rebuilds the
 * tiers from nothing, so it has to run after the worn list changes or levels and counts go stale.
 * Each tier is the highest level whose piece count is met, with pieces of higher levels counting
 * towards lower ones. The comparisons read the worn list directly and use none of the tier
 * results.
 */
#include <algorithm>
#include <array>

#include "client/game/bag/ItemData.h"
#include "client/game/bag/ItemEnums.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/game/role/EquipData.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"

// The whole-body tiers of the worn equipment and the better-equipment tests.
namespace ostrel {
namespace {

constexpr int GEM_FIELDS = 5;
constexpr int32_t GEM_POSITION_MASK = 127;

// The slots whose gems count towards the gem tier: the ordinary pieces up to the first link-pal piece,
// without the decoration.
bool CountsForGems(int slot) {
  return slot >= EquipIndex::Weapon && slot <= EquipIndex::Lingyu && slot != EquipIndex::Decoration;
}

// Keeps the order of the record's fields: the array index plus one is the row that GemLevelOfField
// expects.
std::array<int32_t, GEM_FIELDS> GemFields(const ItemRecord& record) {
  return {record.slot_1, record.slot_2, record.slot_3, record.slot_4, record.slot_5};
}

// The sum of the pieces of every id from `from` up.
int PiecesFrom(const std::map<int, int>& pieces, int from) {
  int sum = 0;
  for (auto at = pieces.lower_bound(from); at != pieces.end(); ++at) sum += at->second;
  return sum;
}

double ItemScore(const ItemRecord& record) {
  return ItemData::Instance != nullptr ? ItemData::Instance->GetItemScore(&record) : 0;
}

}  // namespace

// The low seven bits of a field hold the gem's position in its row and the higher bits are
// dropped, so 130 gives position 2. An empty position, an unknown gem or no EquipmentData gives
// level 0.
int EquipData::GemLevelOfField(int row, int32_t field) {
  const int position = field & GEM_POSITION_MASK;
  if (position <= 0 || EquipmentData::Instance == nullptr) return 0;
  const std::optional<int> gem = EquipmentData::Instance->GetStoneSlotitem(row, position);
  if (!gem || *gem <= 0) return 0;
  const EquipmentData::GemSlot slot = EquipmentData::Instance->GetStoneSlot(*gem);
  return slot.position > 0 ? EquipmentData::GemLevelOf(slot.position) : 0;
}

void EquipData::RecomputeTiers() {
  SetGemLevel();
  SetSuitEquipCount();
  SetSuitLinkPalCount();
}

void EquipData::SetGemLevel() {
  gem_level_ = 0;
  level_data_.clear();
  max_stone_data_.clear();
  for (const auto& [slot, record] : grid_data_list_) {
    if (!CountsForGems(slot)) continue;
    int best = 0;
    const std::array<int32_t, GEM_FIELDS> fields = GemFields(*record);
    for (int row = 1; row <= GEM_FIELDS; ++row) {
      best = std::max(best, GemLevelOfField(row, fields[static_cast<size_t>(row - 1)]));
    }
    // Each piece counts once, by its best gem. A piece without gems is kept with 0 and reaches no
    // level.
    max_stone_data_[slot] = best;
  }
  const std::vector<PlusRow>& rows = tables_.StonePlus();
  int top = 1;
  for (const PlusRow& row : rows) top = std::max(top, row.level);
  // With best gems of 3, 3 and 1, level 1 is reached by three pieces and levels 2 and 3 by two
  // each. A level whose count is not met does not end the loop, so a higher one can still set the
  // tier.
  for (int level = 1; level <= top; ++level) {
    GemLevelData reached;
    for (const auto& [slot, best] : max_stone_data_) {
      if (best < level) continue;
      ++reached.num;
      reached.equips.push_back(slot);
    }
    if (reached.num == 0) continue;
    // A level without a row of its own still gets its level_data_ entry but cannot become the
    // tier.
    const auto row = std::ranges::find(rows, level, &PlusRow::level);
    if (row != rows.end() && reached.num >= row->count) gem_level_ = level;
    level_data_[level] = std::move(reached);
  }
}

void EquipData::SetSuitEquipCount() {
  suit_level_ = 0;
  suit_level_t_.clear();
  index_t_.clear();
  level_t_.clear();
  const std::vector<SuitRow>& suits = tables_.Suits();
  for (const auto& [slot, record] : grid_data_list_) {
    for (const SuitRow& row : suits) {
      if (row.suitType != SUIT_TYPE_EQUIP) continue;
      for (const int item_id : row.items) {
        if (item_id != record->item_id) continue;
        // An item listed by several suits counts for each of them, while index_t_ keeps the last
        // one found.
        ++suit_level_t_[row.suitId];
        index_t_[slot] = row.suitId;
      }
    }
  }
  int last = 0;
  for (size_t at = 0; at < suits.size(); ++at) {
    if (suits[at].suitType == SUIT_TYPE_EQUIP) last = static_cast<int>(at) + 1;
  }
  // The bound is a row position but is compared with suit ids, so equipment suits must be numbered
  // from 1 in table order.
  for (int level = 1; level <= last; ++level) {
    if (!suit_level_t_.contains(level)) continue;
    // Three pieces of suit 1 and four of suit 2 give 7 for level 1 and 4 for level 2. A level
    // skipped for having no piece of its own would have had the same sum as the next one present.
    level_t_[level] = PiecesFrom(suit_level_t_, level);
    if (level_t_[level] >= SUIT_PIECES) suit_level_ = level;
  }
}

void EquipData::SetSuitLinkPalCount() {
  linkPal_level_ = 0;
  linkPal_level_t_.clear();
  linkPal_index_t_.clear();
  lp_level_t_.clear();
  const std::vector<SuitRow>& suits = tables_.Suits();
  int link_pal_rows = 0;
  for (const SuitRow& row : suits) {
    if (row.suitType == SUIT_TYPE_LINK_PAL) ++link_pal_rows;
  }
  for (const int slot : {EquipIndex::Lingzhu, EquipIndex::Lingfu}) {
    const Record record = GetEquip(slot);
    if (!record) continue;
    for (const SuitRow& row : suits) {
      if (row.suitType != SUIT_TYPE_LINK_PAL || std::ranges::count(row.items, record->item_id) == 0) continue;
      ++linkPal_level_t_[row.suitId];
      linkPal_index_t_[slot] = row.suitId;
    }
  }
  for (int level = FIRST_LINK_PAL_SUIT; level <= FIRST_LINK_PAL_SUIT + link_pal_rows; ++level) {
    if (!linkPal_level_t_.contains(level)) continue;
    lp_level_t_[level] = PiecesFrom(linkPal_level_t_, level);
    if (lp_level_t_[level] >= LINK_PAL_PIECES) linkPal_level_ = level;
  }
}

// Better equipment.

bool EquipData::PassesConds(const ItemConfigRecord& config, bool ignore_level) const {
  const RolePort& role = RolePort::Get();
  for (const ItemCondition& condition : config.conds) {
    const double value = condition.value;
    switch (condition.cond) {
      case UseCondition::ucLevel:
        // ignore_level waives the circle condition along with the level; gender and job are still
        // tested.
        if (!ignore_level && role.GetAttr(OBJ_ATTR::CREATURE_LEVEL) < value) return false;
        break;
      case UseCondition::ucMinCircle:
        if (!ignore_level && value > role.GetAttr(OBJ_ATTR::ACTOR_CIRCLE)) return false;
        break;
      case UseCondition::ucGender:
        if (value != role.GetAttr(OBJ_ATTR::ACTOR_SEX)) return false;
        break;
      case UseCondition::ucJob:
        // A job of 0 admits every profession. Gender has no such value and must match exactly.
        if (value != 0 && value != role.GetAttr(OBJ_ATTR::ACTOR_PROF)) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

BetterEquip EquipData::CompareWithWorn(const ItemRecord& item, const ItemConfigRecord& config,
                                       bool with_wash) {
  const auto score = [with_wash](const ItemRecord& record) {
    return ItemScore(record) + (with_wash ? CommonDataManager::GetOneEquipWashAttrScore(record) : 0);
  };
  // Each worn piece of the same type and use type takes one place. If none is outscored, a place
  // left over still makes the item better, with no beaten piece: for a two-handed type, an item of
  // 90 beside a single worn 100 is better, but beside two worn 100s it is not.
  int free_slots = HasTwoHands(config.type) ? 2 : 1;
  const double item_score = score(item);
  for (const auto& [slot, worn] : grid_data_list_) {
    const ItemConfigRecord* worn_config = ConfigOf(worn->item_id);
    if (worn_config == nullptr || worn_config->type != config.type ||
        worn_config->useType != config.useType) {
      continue;
    }
    --free_slots;
    // A tie does not win. The piece reported is the first one outscored in slot order, not
    // necessarily the weakest.
    if (item_score > score(*worn)) return {.is_better = true, .beaten_config = worn_config, .beaten = worn};
  }
  return {.is_better = free_slots > 0};
}

BetterEquip EquipData::GetIsBetterEquip(const ItemRecord* item, bool use_conds, bool ignore_level) {
  if (item == nullptr) return {};
  const ItemConfigRecord* config = ConfigOf(item->item_id);
  if (config == nullptr || config->type < itWeapon || config->type > itMindDefense) return {};
  if (use_conds && !PassesConds(*config, ignore_level)) return {};
  return CompareWithWorn(*item, *config, true);
}

BetterEquip EquipData::GetIsBetterEquipByCompare(const ItemRecord* item) {
  if (item == nullptr) return {};
  const ItemConfigRecord* config = ConfigOf(item->item_id);
  if (config == nullptr || config->type < itWeapon || config->type > itMindDefense) return {};
  BetterEquip answer = CompareWithWorn(*item, *config, false);
  // This variant leaves wash attributes and use conditions out, and hands back only the config of
  // the beaten piece, not its record.
  answer.beaten = nullptr;
  return answer;
}

bool EquipData::GetEquipHasStone(const ItemRecord* record) {
  if (record == nullptr) return false;
  const ItemConfigRecord* config = ConfigOf(record->item_id);
  if (config == nullptr || config->type < itWeapon || config->type > itMindDefense) return false;
  const std::array<int32_t, GEM_FIELDS> fields = GemFields(*record);
  return std::ranges::any_of(fields, [](int32_t field) { return (field & GEM_POSITION_MASK) > 0; });
}

int EquipData::GetEquipHandPos(int item_type, int use_type) {
  if (HasTwoHands(item_type)) {
    const int left_slot = GetEquipIndexByType(item_type, 0);
    const int right_slot = GetEquipIndexByType(item_type, 1);
    // A worn piece also meets itself in the comparison, which is a tie. It can therefore come out
    // better only by outscoring the other hand's piece or because a place is still free, and the
    // answer then names the other hand.
    const auto is_better = [this](int slot) {
      const Record worn = GetEquip(slot);
      return worn && GetIsBetterEquip(worn.get()).is_better;
    };
    if (is_better(left_slot)) return 1;
    if (is_better(right_slot)) return 0;
    const auto strength = [](int slot) {
      const std::optional<STRENGTH_INDEX> index = EquipmentData::GetStrengthIndex(slot);
      if (!index || EquipmentData::Instance == nullptr) return 0;
      return EquipmentData::Instance->GetOneStrengthList(*index).strengthen_level;
    };
    // With neither hand decided, the more strengthened slot is taken: levels 5 left and 8 right
    // give 1, and equal levels give 0.
    return strength(left_slot) < strength(right_slot) ? 1 : 0;
  }
  return use_type == FH ? 1 : 0;
}

}  // namespace ostrel
