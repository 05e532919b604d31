#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/NumberedList.h"

// System 139: the experience dungeon, the monster tower, personal bosses, the checkpoint challenge, and the
// rankings of the world boss and the faction battle.
namespace ostrel {

// The operations of the experience dungeon.
enum class EXP_FB_QEQ_TYPE : uint8_t { BUY_MAGE = 0, SUMMON_MAGE = 1, FLUSH_MONSTER = 3 };

// The operations of the monster tower; the last two answer the dialog after a won floor.
enum class TowerOption : uint8_t { EnterTower = 1, QuickPassTower, ResetTower, ContinueTower, CancelTower };

// How a run of the checkpoint challenge ended.
enum class STRENFTH_FB_STATE : uint8_t { DEATH_FAIL, OVERTIME_FAIL, ONE_SUCCESS, ALL_SUCCESS };

// The mage summons left.
struct SCExpFbSummonCount : ServerMessage<SCExpFbSummonCount, 139, 47> {
  uint8_t remain_count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(remain_count);
  }
};

// An operation of the experience dungeon.
struct CSExpFbReq : ClientMessage<CSExpFbReq, 139, 48> {
  EXP_FB_QEQ_TYPE request_type{};
  uint8_t index = 1;

  template <class IO>
  void Fields(IO& io) {
    io(request_type, index);
  }
};

// One row of the damage ranking.
struct WorldBossAttacker {
  uint32_t hurt = 0;
  std::string name;
  int index = 0;  // Not on the wire: the rank, from 1.

  template <class IO>
  void Fields(IO& io) {
    io(hurt, name);
  }
};

// The damage ranking of the world boss.
struct SCWorldBossHurtInfo : ServerMessage<SCWorldBossHurtInfo, 139, 66> {
  uint8_t myIndex = 0;  // The player's rank.
  uint32_t myHurt = 0;
  // Seconds from the message's arrival, which the handler notes on the device clock.
  uint32_t remainTime = 0;
  std::vector<WorldBossAttacker> hurt_info;

  template <class IO>
  void Fields(IO& io) {
    io(myIndex, myHurt, remainTime);
    NumberedList<uint8_t>(io, hurt_info, &WorldBossAttacker::index);
  }
};

// Asks for the state of the tower.
struct CSGetTowerInfo : ClientMessage<CSGetTowerInfo, 139, 71> {};

// An operation of the tower.
struct CSGetTowerOption : ClientMessage<CSGetTowerOption, 139, 72> {
  TowerOption opType{};

  template <class IO>
  void Fields(IO& io) {
    io(opType);
  }
};

// The state of the tower.
struct SCTowerInfo : ServerMessage<SCTowerInfo, 139, 72> {
  int32_t leaveTimes = 0;
  int32_t currTowerFloor = 0;  // The floors cleared in this climb.
  int32_t maxTowerFloor = 0;
  int32_t leaveRefreshTimes = 0;  // The resets left.

  template <class IO>
  void Fields(IO& io) {
    io(leaveTimes, currTowerFloor, maxTowerFloor, leaveRefreshTimes);
  }
};

// The result of the fight on one floor.
struct SCTowerFightWin : ServerMessage<SCTowerFightWin, 139, 74> {
  uint8_t currTowerFloor = 0;
  uint8_t isWin = 0;
  int32_t isFirstWin = 0;

  template <class IO>
  void Fields(IO& io) {
    io(currTowerFloor, isWin, isFirstWin);
  }
};

// Asks for the ranking of the faction battle.
struct CSFactionBattleList : ClientMessage<CSFactionBattleList, 139, 76> {};

// One row of the faction battle's ranking.
struct FactionBattleRow {
  uint16_t rank = 0;
  int32_t point = 0;
  uint8_t camp = 0;
  std::string name;

  // The row as the rank list shows it, given the name of its camp.
  std::array<std::string, 4> Columns(const std::string& camp_name) const {
    return {std::to_string(rank), name, camp_name, std::to_string(point)};
  }

  template <class IO>
  void Fields(IO& io) {
    io(rank, point, camp, name);
  }
};

// The ranking of the faction battle.
struct SCFactionBattleList : ServerMessage<SCFactionBattleList, 139, 78> {
  uint16_t my_rank = 0;
  int32_t my_point = 0;
  std::vector<FactionBattleRow> faction_battle_list;

  template <class IO>
  void Fields(IO& io) {
    io(my_rank, my_point);
    List<uint16_t>(io, faction_battle_list);
  }
};

// Travels to a boss.
struct CSGetInBossSceneReq : ClientMessage<CSGetInBossSceneReq, 139, 121> {
  uint8_t boss_type = 0;  // A BOSS_TYPE.
  uint16_t boss_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(boss_type, boss_id);
  }
};

// The monster count of the current dungeon.
struct SCFubenMonsterNum : ServerMessage<SCFubenMonsterNum, 139, 125> {
  uint8_t fuben_id = 0;
  uint8_t cur_monster_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id, cur_monster_num);
  }
};

// The entries into the Zeta Tauri event left today.
struct SCTodayRemainZetaTauriTimes : ServerMessage<SCTodayRemainZetaTauriTimes, 139, 127> {
  uint8_t remain_times = 0;

  template <class IO>
  void Fields(IO& io) {
    io(remain_times);
  }
};

// A dungeon is finished.
struct SCFinishFuBen : ServerMessage<SCFinishFuBen, 139, 139> {
  uint8_t fuben_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id);
  }
};

// The answer to CSRecFubenReward.
struct SCRecFuBenRewardRes : ServerMessage<SCRecFuBenRewardRes, 139, 140> {
  uint8_t fuben_id = 0;
  uint8_t result = 0;  // 1 when it was granted, and the dungeon may be left.

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id, result);
  }
};

// Takes the reward of the personal boss just beaten.
struct CSRecFubenReward : ClientMessage<CSRecFubenReward, 139, 142> {
  uint8_t reward_type = 0;  // 1 normal, 2 double.

  template <class IO>
  void Fields(IO& io) {
    io(reward_type);
  }
};

// Leaves a dungeon.
struct CSOutFubenReq : ClientMessage<CSOutFubenReq, 139, 143> {
  uint8_t fuben_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id);
  }
};

// The miasma of the royal tombs.
struct SCRoyalTombsMiasma : ServerMessage<SCRoyalTombsMiasma, 139, 160> {
  uint8_t Miasma_value = 0;

  template <class IO>
  void Fields(IO& io) {
    io(Miasma_value);
  }
};

// The entries into the royal tombs.
struct SCRoyalTombsData : ServerMessage<SCRoyalTombsData, 139, 161> {
  uint8_t enter_royaltombs_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(enter_royaltombs_time);
  }
};

// The state of the checkpoint challenge, or the result of a run, which leaves the state as it was.
struct SCBraveCheckpoints : ServerMessage<SCBraveCheckpoints, 139, 170> {
  uint8_t checkpoint_data = 0;          // 1 the state, 2 a result.
  uint8_t checkpoint_count = 0;         // The checkpoints cleared.
  int64_t main_checkpoint_rewards = 0;  // One bit per claimed chest, the lowest first.
  uint8_t remain_times_sweep = 0;       // Despite its name, the sweeps used.
  STRENFTH_FB_STATE result{};

  template <class IO>
  void Fields(IO& io) {
    io(checkpoint_data);
    if (checkpoint_data == 1) io(checkpoint_count, main_checkpoint_rewards, remain_times_sweep);
    if (checkpoint_data == 2) io(result);
  }
};

// Which bosses were killed, and which of their rewards claimed.
struct SCGetBossMsg : ServerMessage<SCGetBossMsg, 139, 175> {
  uint32_t kill_boss_mark = 0;
  uint32_t get_reward_mark = 0;

  template <class IO>
  void Fields(IO& io) {
    io(kill_boss_mark, get_reward_mark);
  }
};

// An operation of the checkpoint challenge.
struct CSBraveMakingBreakthroughReq : ClientMessage<CSBraveMakingBreakthroughReq, 139, 177> {
  uint8_t information_id = 0;   // 2 enters, 3 leaves, 4 claims a chest, 5 sweeps.
  uint8_t treasure_box_id = 0;  // The chest, from 1.

  template <class IO>
  void Fields(IO& io) {
    io(information_id);
    if (information_id == 4) io(treasure_box_id);
  }
};

// Asks for SCGetBossMsg.
struct CSGetBossMsgReq : ClientMessage<CSGetBossMsgReq, 139, 184> {};

// Claims a boss reward.
struct CSGetBossRewardReq : ClientMessage<CSGetBossRewardReq, 139, 185> {
  uint8_t reward_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(reward_id);
  }
};

using ChallengeMessages =
    MessageList<SCExpFbSummonCount, CSExpFbReq, SCWorldBossHurtInfo, CSGetTowerInfo, CSGetTowerOption,
                SCTowerInfo, SCTowerFightWin, CSFactionBattleList, SCFactionBattleList, CSGetInBossSceneReq,
                SCFubenMonsterNum, SCTodayRemainZetaTauriTimes, SCFinishFuBen, SCRecFuBenRewardRes,
                CSRecFubenReward, CSOutFubenReq, SCRoyalTombsMiasma, SCRoyalTombsData, SCBraveCheckpoints,
                SCGetBossMsg, CSBraveMakingBreakthroughReq, CSGetBossMsgReq, CSGetBossRewardReq>;

}  // namespace ostrel
