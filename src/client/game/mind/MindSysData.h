#pragma once

#include <array>
#include <map>
#include <optional>

#include "client/game/mind/MindTables.h"
#include "protocolcommon/records/ItemRecord.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCMindWearInfo;

enum MindType { AttackMind = 1, DenfenseMind = 2 };

// The two minds of the main role: which is worn (the item in its equipment slot), its level row in the chain of
// the role's profession and sex, the activation material the bag holds and the wear flags the server reports.
class MindSysData : public Singleton<MindSysData> {
 public:
  static constexpr int ATTACK_NEED = 1;   // Activation materials.
  static constexpr int DEFENCE_NEED = 5;

  explicit MindSysData(MindTables tables = MindTables::Load());

  const MindTables& Tables() const { return tables_; }

  // The record worn in the type's slot; nothing while the mind is not activated, or for another type.
  static std::optional<ItemRecord> GetMindIsActivityByType(int type);
  const std::vector<MindLevelRow>* GetMindCfg(int type) const;
  // The item whose bonuses activation shows: the first row's `firstID` of the role's chain.
  int GetMindFirstId(int type) const;
  // The worn item's row: its next level's item (below 0 at the top, and for an item outside the chain), level
  // and the row itself.
  int GetMindNextId(int type);
  int GetMindLevel(int type);
  const MindLevelRow* GetCosumeValue(int type);
  static int GetWuqiResId(int type) { return type == AttackMind ? 501 : 500; }
  // The activation material the bag holds: for the attack mind the count of the first of its three items that
  // the bag holds at all, for the defence mind the count of its one item.
  static int64_t GetCosumeItemId(int type);
  static int ActivationNeed(int type) { return type == AttackMind ? ATTACK_NEED : DEFENCE_NEED; }

  void SetWearInfo(const SCMindWearInfo& msg);
  // 1 while worn; 0 before the server has told.
  int GetWearInfo(int type) const;
  bool HasWearInfo() const { return wear_info_.has_value(); }

 private:
  // The worn item's level row, from the chain filed by item id on first use.
  const MindLevelRow* WornRow(int type);

  MindTables tables_;
  std::map<int, std::map<int, MindLevelRow>> cur_config_;  // By type, then nowId.
  std::optional<std::array<int, 2>> wear_info_;
};

}  // namespace ostrel
