#pragma once

#include <map>

#include "client/gameui/FlushParams.h"

namespace ostrel {

// The kinds of whole-body bonus that the older intro page's icons explain.
enum class RuleTipType { QiangHua = 1, Gem = 2, EquipSuit = 3 };

// What an icon hands to the rule tips window: the tier reached and the worn pieces counted for it and the
// next. The flags are 1 or 0 by worn slot.
struct RuleTipRecord {
  RuleTipType tiptype = RuleTipType::QiangHua;
  int level = 0;
  int qianghua_level = 0;  // Strengthening: the total strengthen level of all slots.
  // Gems.
  int next_level = 0;
  int min_num = 0;
  int max_num = 0;
  int next_num = 0;
  std::map<int, int> gem_tab;
  // Equipment suits.
  int min_count = 0;
  int max_count = 0;
  int next_count = 0;
  std::map<int, int> tab;
  std::map<int, int> tab_1;

  bool operator==(const RuleTipRecord&) const = default;
};

// The record travels to the rule tips window under this field of its page 0.
inline constexpr FlushField<RuleTipRecord> RULE_TIP_RECORD{"rule_tip"};

// The tier a bonus icon stands for; the icon is grey at 0.
int RuleTipTier(RuleTipType type);
RuleTipRecord BuildRuleTipRecord(RuleTipType type);
// Opens the rule tips window on the page that explains the bonus and hands it the record.
void OpenRuleTips(RuleTipType type);

}  // namespace ostrel
