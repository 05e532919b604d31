/*
 * Stores what the server reports of the hero and derives from it the attribute lines, equipment
 * slots, next-level increases and reminders. The attribute message creates the hero record, and
 * its presence is what counts as activation. Its entries have a fixed order that CalcuFutiAttrs
 * and the window read by position. Equipment goes first into a list as received, then into slots
 * once each item's configuration is known. Levels and currencies come from a separate message and
 * drive the table lookups.
 */
#include "client/game/zhanjiang/ZhanjiangData.h"

#include <algorithm>
#include <cmath>

#include "client/game/common/AttributeMath.h"
#include "client/game/zhanjiang/HeroTables.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/GameAttributeType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {
namespace {

namespace GA = GAME_ATTRIBUTE_TYPE;

constexpr int FIRST_ATTACK = 1;  // Entries 2 to 7 of the nine: the six attack bounds.
constexpr int ATTACKS = 6;

// None of these types is among the entries SetHeroAttrData builds, so the next level's list drops
// them before it is compared with the hero's own. CalcuFutiAttrs reads that list by position, so
// what is dropped here also decides which entries it counts.
bool IsLeftOut(int type) {
  return type == GA::MAX_MP_ADD || type == GA::PHYSICAL_DEFENCE_MIN_ADD ||
         type == GA::PHYSICAL_DEFENCE_MAX_ADD || type == GA::MAGIC_DEFENCE_MIN_ADD ||
         type == GA::MAGIC_DEFENCE_MAX_ADD;
}

std::vector<AttrEntry> Entries(const std::vector<HeroAttr>& list) {
  std::vector<AttrEntry> entries;
  for (const HeroAttr& attr : list)
    entries.push_back({.type = attr.type, .value = static_cast<double>(attr.value)});
  return entries;
}

std::vector<AttrRow> Format(const std::vector<AttrEntry>& entries) {
  std::vector<AttrBonus> bonuses;
  for (const AttrEntry& entry : entries) bonuses.push_back({.type = entry.type, .value = entry.value});
  return RoleData::FormatRoleAttrStr(bonuses);
}

}  // namespace

ZhanjiangData::ZhanjiangData()
    : Singleton(this, "ZhanjiangData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !") {
  // Until the first SCIssueHeroData the two needs come from the rows of level 1; a missing table
  // leaves them at 0.
  const HeroExerciseCfg exercise = HeroExerciseCfg::Load();
  const HeroListConfig levels = HeroListConfig::Load();
  if (const auto row = exercise.At(1)) hero_data_.need_spirit = row->mana;
  if (const auto row = levels.At(1)) hero_data_.need_bindGold = row->value;
}

void ZhanjiangData::SetHeroAttrData(const SCHeroAttrChange& m) {
  // A double holds every uint32_t exactly, so no value is rounded here.
  const auto at = [](int type, uint32_t value) {
    return AttrEntry{.type = type, .value = static_cast<double>(value)};
  };
  // The whole record is replaced, and from the first message on hero_ has a value, which
  // IsActivatedSucc tests. The order of attrs must stay: positions 1 to 6 are the attacks that
  // CalcuFutiAttrs takes, and position 8 is the critical rate the window shows.
  hero_ = HeroRecord{
      .hero_id = m.hero_id,
      .hero_type = m.hero_type,
      .hero_name = m.hero_name,
      .model_id = static_cast<int>(m.model_id),
      .monster_id = static_cast<int>(m.monster_id),
      .wing_id = static_cast<int>(m.wing_id),
      .weapon_id = static_cast<int>(m.weapon_id),
      .level = m.hero_level,
      .attrs = {at(GA::MAX_HP_ADD, m.max_hp), at(GA::PHYSICAL_ATTACK_MIN_ADD, m.min_phy_atk),
                at(GA::PHYSICAL_ATTACK_MAX_ADD, m.max_phy_atk), at(GA::MAGIC_ATTACK_MIN_ADD, m.min_magic_atk),
                at(GA::MAGIC_ATTACK_MAX_ADD, m.max_magic_atk),
                at(GA::WIZARD_ATTACK_MIN_ADD, m.min_daoshu_atk),
                at(GA::WIZARD_ATTACK_MAX_ADD, m.max_daoshu_atk), at(GA::DIZZY_RATE_ADD, m.paralyze_rate),
                at(GA::ATTACK_BOSS_CRIT_RATE, m.critical_chance)},
      .critical_value = static_cast<int>(m.critical_value)};
}

void ZhanjiangData::SetOwnedEquipList(const SCIssueOwnedEquipList& protocol) {
  received_equip_ = protocol.equip_data_list;
  SortEquipList(true);
}

void ZhanjiangData::PutOnEquipData(const SCHeroPutOnEquip& protocol) {
  // Added at the end, so if a piece for the same slot is still listed, the new one wins when
  // SortEquipList writes the slots in list order.
  received_equip_.push_back(protocol.item_data);
  SortEquipList(true);
}

void ZhanjiangData::PutOffEquipData(const SCHeroPutOffEquip& protocol) {
  // Pieces are told apart by series, so two with the same item_id are not confused. An unknown
  // series leaves the list and the slots as they were.
  const auto found = std::ranges::find_if(
      received_equip_, [&](const ItemRecord& item) { return item.series.bits == protocol.series.bits; });
  if (found == received_equip_.end()) return;
  received_equip_.erase(found);
  SortEquipList(true);
}

void ZhanjiangData::SetHeroNextLevAttr(const SCHeroNextLevAttr& protocol) {
  next_lev_attr_.clear();
  for (const AttrEntry& entry : Entries(protocol.attr_info_list)) {
    if (!IsLeftOut(entry.type)) next_lev_attr_.push_back(entry);
  }
}

void ZhanjiangData::SetHeroNextLiantiAttr(const SCIssueHeroNextLiantiAttr& protocol) {
  next_lev_lianti_attr_ = Entries(protocol.attr_info_list);
}

void ZhanjiangData::SetHeroData(const SCIssueHeroData& m) {
  hero_data_ = {.level = m.hero_level,
                .exer_ener_lev = m.exercise_energy_lv,
                .spirit_value = m.cur_spirit_value,
                .need_spirit = m.need_spirit,
                .need_bindGold = m.need_bindGold,
                .bind_gold = m.cur_bindGold};
}

int ZhanjiangData::GetHeroState() {
  if (Instance == nullptr) return REST;
  return Instance->hero_state_.value_or(REST);
}

bool ZhanjiangData::IsActivatedSucc() {
  return Instance != nullptr && Instance->hero_.has_value();
}

std::optional<std::vector<AttrEntry>> ZhanjiangData::GetHeroAttrList() const {
  if (!hero_) return std::nullopt;
  return hero_->attrs;
}

std::optional<ZhanjiangData::AttrLines> ZhanjiangData::GetHeroAttrData() {
  if (Instance == nullptr || !Instance->hero_) return std::nullopt;
  const std::vector<AttrEntry>& attrs = Instance->hero_->attrs;
  return AttrLines{Format(attrs), CalcuFutiAttrs(attrs)};
}

std::vector<ZhanjiangData::MergeLine> ZhanjiangData::CalcuFutiAttrs(const std::vector<AttrEntry>& attrs) {
  std::vector<AttrEntry> reduced;
  // The first entry and those after the attacks are skipped, and a short list simply gives fewer
  // lines. Each share is rounded down by itself: an attack of 57 gives 5.7 and becomes 5.
  for (size_t i = FIRST_ATTACK; i < attrs.size() && i < FIRST_ATTACK + ATTACKS; ++i) {
    reduced.push_back({.type = attrs[i].type, .value = std::floor(attrs[i].value / MERGE_SHARE)});
  }
  // The power is scored from the shares already rounded down, so it matches the lines below it.
  // Its line is there even for an empty list, and SetHeroNextAttrsAdd relies on that.
  const double score = std::floor(CommonDataManager::GetAttrSetScore(reduced));
  std::vector<MergeLine> lines{
      {.type = "fight_power",
       .row = {.value_str = std::to_string(static_cast<int64_t>(score)), .value = score}}};
  // Braced initializers are evaluated left to right, so the type is read before the row is moved.
  for (AttrRow& row : Format(reduced))
    lines.push_back({.type = std::to_string(row.type), .row = std::move(row)});
  return lines;
}

void ZhanjiangData::SortEquipList(bool force) {
  // Calls from arriving configurations are unforced and end here once a sort has finished.
  if (!force && sort_finished_) return;
  // Built aside, so the early return below leaves the slots in use untouched.
  std::map<int, ItemRecord> sorted;
  for (const ItemRecord& item : received_equip_) {
    const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item.item_id);
    if (config == nullptr) {
      sort_finished_ = false;
      // One subscription serves the whole wait; a later attempt that still lacks a configuration
      // does not add another.
      if (!config_arrivals_.IsActive()) {
        config_arrivals_ = ItemPort::Get().NotifyItemConfigCallBack(
            [this](const std::vector<ItemConfigRecord>&) { SortEquipList(false); });
      }
      return;
    }
    switch (config->type) {
      case itHeroCuff:
        sorted[1] = item;
        break;
      case itHeroNecklace:
        sorted[2] = item;
        break;
      case itHeroHolyFlute:
        sorted[3] = item;
        break;
      default:
        break;
    }
  }
  owned_equip_ = std::move(sorted);
  sort_finished_ = true;
  config_arrivals_.Reset();
}

std::pair<ZhanjiangData::Increases, ZhanjiangData::Increases> ZhanjiangData::SetHeroNextAttrsAdd() const {
  // The level is that of SCIssueHeroData, not the one in the hero record. A table that did not
  // load has maxlev 0, so a hero at level 1 gets no increases.
  if (!hero_ || hero_data_.level >= HeroListConfig::Load().maxlev) return {};
  const auto by_type = [](const std::vector<MergeLine>& lines) {
    std::vector<AttrEntry> entries;
    for (const MergeLine& line : lines) {
      // The power line has no attribute number to be matched by, so it is compared separately.
      if (line.type != "fight_power") entries.push_back({.type = line.row.type, .value = line.row.value});
    }
    return entries;
  };
  std::vector<AttrEntry> now_main;
  for (const AttrRow& row : Format(hero_->attrs)) now_main.push_back({.type = row.type, .value = row.value});
  const std::vector<MergeLine> now_merge = CalcuFutiAttrs(hero_->attrs);
  const std::vector<MergeLine> next_merge = CalcuFutiAttrs(next_lev_attr_);
  Increases main;
  // The keys are attribute numbers as text, the same form as the window's line types, which is how
  // a gain finds its line.
  for (const AttrEntry& gain : CommonDataManager::LerpAttributeAttr(now_main, next_lev_attr_))
    main[std::to_string(gain.type)] = gain.value;
  Increases merge;
  // Both lists begin with the power line. A rise from 120 to 135 stores 15; an equal or lower
  // power stores nothing, so no arrow appears.
  const double power_gain = next_merge.front().row.value - now_merge.front().row.value;
  if (power_gain > 0) merge["fight_power"] = power_gain;
  for (const AttrEntry& gain : CommonDataManager::LerpAttributeAttr(by_type(now_merge), by_type(next_merge)))
    merge[std::to_string(gain.type)] = gain.value;
  return {main, merge};
}

std::optional<AttrTable> ZhanjiangData::GetHeroModelIdData() const {
  if (!hero_) return std::nullopt;
  AttrTable model;
  model.Set(OBJ_ATTR::ENTITY_MODEL_ID, hero_->model_id);
  model.Set(OBJ_ATTR::ACTOR_WING_APPEARANCE, hero_->wing_id);
  model.Set(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE, hero_->weapon_id);
  return model;
}

int ZhanjiangData::GetHeroRemindNum() const {
  const HeroListConfig table = HeroListConfig::Load();
  // Below the table's role level the reminder stays off, whatever the role can pay.
  if (RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) < table.actorLV) return 0;
  if (hero_data_.level >= table.maxlev) return 0;
  const auto row = table.At(hero_data_.level);
  // The coins are the role's own attribute, not the bind_gold of the hero message. The conditional
  // covers the whole && test, so a missing row gives 0.
  return row && static_cast<double>(row->value) <= RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) ? 1 : 0;
}

bool ZhanjiangData::IsShowExerciseRemindIcon() const {
  const HeroExerciseCfg table = HeroExerciseCfg::Load();
  if (hero_data_.exer_ener_lev >= table.maxlev) return false;
  // An exercise row holds the cost of reaching its level, whereas a hero row holds the cost of
  // leaving it. At exercise level 4 this reads row 5; GetHeroRemindNum at hero level 4 reads row
  // 4.
  const auto row = table.At(hero_data_.exer_ener_lev + 1);
  return row && row->mana <= hero_data_.spirit_value;
}

}  // namespace ostrel
