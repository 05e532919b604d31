/*
 * Works out the tier of each whole-body bonus and packs what the rule tips window needs to explain
 * it. RuleTipTier serves both the icons' grey state and the record, so the two follow one rule.
 * OpenRuleTips opens the window on the bonus's page and then sends it the record. Without the data
 * singletons the tiers and table sizes count as 0.
 */
#include "client/game/roleold/OlderRuleTips.h"

#include <algorithm>

#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleRuleData.h"
#include "client/game/role/view/RoleRuleTips.h"
#include "client/manager/ViewManager.h"

namespace ostrel {
namespace {

int TotalStrengthLevel() {
  return EquipmentData::Instance != nullptr ? EquipmentData::Instance->GetAllStrengthLevel() : 0;
}

// The highest gem tier: the rows of the gem bonus table.
int GemTiers() {
  return EquipData::Instance != nullptr ? static_cast<int>(EquipData::Instance->Tables().StonePlus().size())
                                        : 0;
}

// The highest suit tier: the equipment suits of the suit table.
int SuitTiers() {
  if (EquipData::Instance == nullptr) return 0;
  const std::vector<SuitRow>& suits = EquipData::Instance->Tables().Suits();
  // Counts rows, so every equipment row of the suit table stands for one tier.
  return static_cast<int>(
      std::ranges::count_if(suits, [](const SuitRow& row) { return row.suitType == SUIT_TYPE_EQUIP; }));
}

// The page of the rule tips window that explains the bonus.
int TipsPage(RuleTipType type) {
  switch (type) {
    case RuleTipType::QiangHua:
      return RoleRuleTipsView::EquipUp;
    case RuleTipType::Gem:
      return RoleRuleTipsView::StoneSuit;
    case RuleTipType::EquipSuit:
      return RoleRuleTipsView::EquipSuit;
  }
  // Reached only by a value outside the enum; such a value gets the strengthening page.
  return RoleRuleTipsView::EquipUp;
}

}  // namespace

int RuleTipTier(RuleTipType type) {
  switch (type) {
    case RuleTipType::QiangHua:
      return StrengthTierOf(TotalStrengthLevel());
    case RuleTipType::Gem:
      return EquipData::Instance != nullptr ? EquipData::Instance->GetCurrentLevel() : 0;
    case RuleTipType::EquipSuit:
      return EquipData::Instance != nullptr ? EquipData::Instance->GetSuitEquipLevel() : 0;
  }
  return 0;
}

RuleTipRecord BuildRuleTipRecord(RuleTipType type) {
  // Only the fields of the given kind are filled below; those of the other kinds keep 0 or an
  // empty map.
  RuleTipRecord record{.tiptype = type, .level = RuleTipTier(type)};
  const int level = record.level;
  switch (type) {
    case RuleTipType::QiangHua:
      record.qianghua_level = TotalStrengthLevel();
      break;
    case RuleTipType::Gem: {
      record.next_level = level + 1;
      record.min_num = RoleRuleData::GetALLGemNum(1);
      record.max_num = RoleRuleData::GetALLGemNum(level);
      record.next_num = RoleRuleData::GetALLGemNum(level + 1);
      // Past the last tier there is no next one: the last tier's pieces are shown.
      const int last = GemTiers();
      // With 5 tiers, level 0 shows tier 1, level 2 shows tier 3 and level 5 stays at tier 5.
      // Level 0 is tested first, so an empty table, where last is also 0, still asks for tier 1.
      const int shown = level == 0 ? 1 : level == last ? last : level + 1;
      record.gem_tab = RoleRuleData::GetData(shown);
      break;
    }
    case RuleTipType::EquipSuit:
      record.min_count = RoleRuleData::GetSuitNum(1);
      record.max_count = RoleRuleData::GetSuitNum(SuitTiers());
      record.next_count = RoleRuleData::GetSuitNum(level + 1);
      record.tab = RoleRuleData::GetSuitData(level);
      record.tab_1 = RoleRuleData::GetSuitData(level + 1);
      break;
  }
  return record;
}

void OpenRuleTips(RuleTipType type) {
  if (ViewManager::Instance == nullptr) return;
  ViewManager::Instance->Open(ViewName::RoleRule, TipsPage(type));
  // The record goes to page index 0 whichever page TipsPage chose; the record's tiptype tells
  // which bonus it describes.
  ViewManager::Instance->FlushView(ViewName::RoleRule, 0, FLUSH_ALL,
                                   {RULE_TIP_RECORD(BuildRuleTipRecord(type))});
}

}  // namespace ostrel
