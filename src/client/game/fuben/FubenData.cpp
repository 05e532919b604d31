/*
 * Holds one dungeon visit, the entry counts and the boss ranking as plain state that messages
 * overwrite and getters read. SetFubenInfo starts a visit by storing the message, deriving the
 * type from the id and then the row from both; InitFubenInfo, which the constructor also runs,
 * wipes it again. Rows are handed out as pointers into tables_, so they last only as long as this
 * object.
 */
#include "client/game/fuben/FubenData.h"

#include <algorithm>

#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/records/FubenType.h"

namespace ostrel {

FubenData::FubenData(FubenTables tables, std::function<double()> server_clock)
    : Singleton(this, "FubenData", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      tables_(std::move(tables)),
      server_clock_(std::move(server_clock)) {
  InitFubenInfo();
}

// Names the same four types that FindRow has a case for; a type added to one belongs in the other
// too.
bool FubenData::HasFubenList(int fuben_type) {
  return fuben_type == FubenType::Material || fuben_type == FubenType::PersonalBoss ||
         fuben_type == FubenType::Strength || fuben_type == FubenType::Tafang;
}

FubenCfgRow FubenData::FindRow(int fuben_type, int fuben_id) const {
  switch (fuben_type) {
    case FubenType::Material:
      for (const FubenAwardRow& row : tables_.material) {
        if (row.fubenId == fuben_id) return &row;
      }
      break;
    case FubenType::PersonalBoss:
      for (const GameFubenRow& row : tables_.personal_boss) {
        if (row.fubenId == fuben_id) return &row;
      }
      break;
    case FubenType::Strength:
      // The checkpoint and tower-defence tables hold at most one dungeon each, so an absent table
      // or a different id falls through to the empty row.
      if (tables_.challenge && tables_.challenge->fubenId == fuben_id) return &*tables_.challenge;
      break;
    case FubenType::Tafang:
      if (tables_.tafang && tables_.tafang->fubenId == fuben_id) return &*tables_.tafang;
      break;
    default:
      break;
  }
  return std::monostate{};
}

int FubenData::GetFubenTypeById(int fuben_id) const {
  // The first list holding the id wins, so an id in both the personal-boss and the material list
  // counts as a personal boss.
  for (const int type :
       {FubenType::PersonalBoss, FubenType::Material, FubenType::Strength, FubenType::Tafang}) {
    if (!std::holds_alternative<std::monostate>(FindRow(type, fuben_id))) return type;
  }
  return 0;
}

double FubenData::GetFubenLeftTime() const {
  // Both readings come from the server clock. A visit told 600 s at clock 1000 has 555 left at
  // 1045 and -10 at 1610.
  return fuben_left_time_ - (server_clock_() - fuben_set_time_);
}

void FubenData::SetFubenInfo(const SCEnterFubenInit& message, int scene_id) {
  fuben_id_ = message.fuben_id;
  fuben_scene_id_ = scene_id;
  fuben_name_ = message.fuben_name;
  fuben_left_time_ = message.fuben_left_time;
  fuben_set_time_ = server_clock_();
  is_finish_ = false;
  // Only these two extras are overwritten, so the count of checkpoints passed survives another
  // start message within the same stay.
  if (message.fuben_info) {
    fuben_other_info_.Level = message.fuben_info->Level;
    fuben_other_info_.left_award_num = message.fuben_info->left_award_num;
  }
  // The type comes from the tables, which know every dungeon id; the message's own type only decides
  // whether the checkpoint extension follows.
  fuben_type_ = GetFubenTypeById(fuben_id_);
  FubenCfgRow row = FindRow(fuben_type_, fuben_id_);
  if (!std::holds_alternative<std::monostate>(row)) fuben_cfg_ = row;
}

void FubenData::SetFubenMonsterNum(const SCFubenMonsterNum& message) {
  fuben_id_ = message.fuben_id;
  cur_monster_num_ = message.cur_monster_num;
}

int FubenData::SetStrengthFbResult(STRENFTH_FB_STATE result) {
  // An absent count starts at 0: a first success stores 1, a second 2, and a failure after that
  // leaves 2 while still replacing the outcome.
  int passed = fuben_other_info_.add_level_num.value_or(0);
  if (result == STRENFTH_FB_STATE::ONE_SUCCESS || result == STRENFTH_FB_STATE::ALL_SUCCESS) ++passed;
  fuben_other_info_.add_level_num = passed;
  fuben_other_info_.result = result;
  return passed;
}

void FubenData::InitFubenInfo() {
  fuben_type_ = -1;
  fuben_id_ = 0;
  fuben_scene_id_ = 0;
  fuben_name_.clear();
  fuben_left_time_ = -1;
  fuben_set_time_ = 0;
  is_finish_ = false;
  cur_monster_num_ = 0;
  fuben_cfg_ = std::monostate{};
  fuben_other_info_ = {};
}

std::vector<FubenEnterEntry> FubenData::GetMaterialFbList() const {
  std::vector<FubenEnterEntry> list;
  std::copy_if(fuben_enter_info_.begin(), fuben_enter_info_.end(), std::back_inserter(list),
               [](const FubenEnterEntry& entry) { return entry.fuben_type == FubenType::Material; });
  return list;
}

void FubenData::ChanegFubenrestTimesById(int fuben_id, int rest_times) {
  for (FubenEnterEntry& entry : fuben_enter_info_) {
    // The clamp comes before the narrowing to a byte; without it 300 would wrap to 44 and -1 to
    // 255.
    if (entry.fuben_id == fuben_id)
      entry.rest_enter_times = static_cast<uint8_t>(std::clamp(rest_times, 0, 255));
  }
}

int FubenData::GetMaterialFbTotalSurplusCount() const {
  int total = 0;
  for (const FubenEnterEntry& entry : fuben_enter_info_) {
    if (entry.fuben_type == FubenType::Material) total += entry.rest_enter_times;
  }
  return total;
}

std::pair<int, int> FubenData::GetFbSurplusCountById(int fuben_id) const {
  for (const FubenEnterEntry& entry : fuben_enter_info_) {
    if (entry.fuben_id == fuben_id) return {entry.rest_enter_times, entry.total_enter_times};
  }
  return {0, 0};
}

void FubenData::SetWorldBossHurtData(const SCWorldBossHurtInfo& message, double device_now) {
  // The ranking is replaced whole, in the message's order, so nobody from the previous one
  // lingers.
  world_boss_hurt_rank_.clear();
  for (const WorldBossAttacker& row : message.hurt_info) {
    world_boss_hurt_rank_.push_back({.index = row.index, .hurt = row.hurt, .name = row.name});
  }
  // remainTime is stored as received together with the device time, so a reader can take off the
  // seconds passed since by the same device clock.
  world_boss_info_ = {.myIndex = message.myIndex,
                      .myHurt = message.myHurt,
                      .remainTime = message.remainTime,
                      .scTime = device_now};
}

}  // namespace ostrel
