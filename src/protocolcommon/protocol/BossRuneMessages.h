#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/KeyedList.h"

// System 49: the boss lists and the rune vessels.
namespace ostrel {

// The kinds of boss.
namespace BOSS_TYPE {
inline constexpr int CAN_KILL = 0;
inline constexpr int WILD = 1;
inline constexpr int PERSON = 2;
inline constexpr int VIP = 3;
inline constexpr int SPECIAL = 4;
inline constexpr int NEWHOME = 5;
inline constexpr int CIRCLE = 6;
inline constexpr int ELITE = 7;
inline constexpr int MAX = 7;
}  // namespace BOSS_TYPE

struct BossRecord {
  uint16_t bossId = 0;
  uint8_t boss_type = 0;
  uint32_t refresh_time = 0;  // Seconds from the arrival of its kind until it returns; 0 while it lives.
  uint8_t remain_count = 0;   // The challenges left; only of personal bosses.
};

// The bosses of one kind, as they travel.
struct BossKind {
  uint8_t boss_type = 0;
  int16_t scene_id = 0;
  std::vector<BossRecord> bosses;

  template <class IO>
  void Fields(IO& io) {
    io(boss_type, scene_id);
    List<uint8_t>(io, bosses, [&](BossRecord& boss) {
      io(boss.bossId, boss.refresh_time);
      if (boss_type == BOSS_TYPE::PERSON) io(boss.remain_count);
      if (io.IsReading()) boss.boss_type = boss_type;
    });
  }
};

// The bosses of some kinds.
struct SCBossInfoNew : ServerMessage<SCBossInfoNew, 49, 1> {
  // Those of this message: the handler notes their arrival on the device clock.
  std::vector<BossKind> kinds;
  std::map<int, int16_t> curScene;  // By kind, gathered from every message read so far.
  std::map<int, std::vector<BossRecord>> boss_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, kinds);
    if (!io.IsReading() || io.Failed()) return;
    for (const BossKind& kind : kinds) {
      curScene[kind.boss_type] = kind.scene_id;
      boss_list[kind.boss_type] = kind.bosses;
    }
  }
};

// Travels to a boss.
struct CSFlyBossScene : ClientMessage<CSFlyBossScene, 49, 14> {
  uint8_t boss_type = 0;
  uint16_t boss_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(boss_type, boss_id);
  }
};

// Asks for the bosses of a kind.
struct CSBossInfoReq : ClientMessage<CSBossInfoReq, 49, 20> {
  uint8_t boss_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(boss_type);
  }
};

// Wears a rune from the bag.
struct CSRuneWear : ClientMessage<CSRuneWear, 49, 21> {
  Identity seriesNum;

  template <class IO>
  void Fields(IO& io) {
    io(seriesNum);
  }
};

// One personal boss.
struct PersonalBossRemind {
  uint16_t bossId = 0;
  uint8_t flag = 0;  // 1 when the player may be reminded of it.

  template <class IO>
  void Fields(IO& io) {
    io(bossId, flag);
  }
};

// The personal bosses that are worth a reminder.
struct SCPsBossRemind : ServerMessage<SCPsBossRemind, 49, 21> {
  std::vector<PersonalBossRemind> remind_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, remind_list);
  }
};

// Upgrades a vessel.
struct CSRuneUpgrade : ClientMessage<CSRuneUpgrade, 49, 22> {
  uint8_t opType = 0;  // 2 is the one-click upgrade.
  uint8_t index = 0;   // The vessel, from 0.

  template <class IO>
  void Fields(IO& io) {
    io(opType, index);
  }
};

// A vessel after a rune was put into it.
struct SCRuneWear : ServerMessage<SCRuneWear, 49, 22> {
  Identity seriesNum;
  uint8_t index = 0;                       // The vessel, from 0.
  std::map<uint8_t, uint16_t> runeVessel;  // The rune's item id by hole, 0 to 7.
  uint8_t runeVesselLevel = 0;
  int32_t runePithyCount = 0;  // The essence gathered towards the next level.

  template <class IO>
  void Fields(IO& io) {
    io(seriesNum, index);
    KeyedList<uint8_t>(io, runeVessel);
    io(runeVesselLevel, runePithyCount);
  }
};

// Cuts a rune into essence.
struct CSRuneChangePithy : ClientMessage<CSRuneChangePithy, 49, 23> {
  Identity seriesNum;

  template <class IO>
  void Fields(IO& io) {
    io(seriesNum);
  }
};

// A vessel after an upgrade.
struct SCUpGradeRuneVessel : ServerMessage<SCUpGradeRuneVessel, 49, 23> {
  int8_t runeVesselIndex = 0;
  int8_t runeVesselLevel = 0;
  int32_t runePithyCount = 0;
  int32_t rolePithy = 0;  // The role's own essence.

  template <class IO>
  void Fields(IO& io) {
    io(runeVesselIndex, runeVesselLevel, runePithyCount, rolePithy);
  }
};

// Asks for every vessel.
struct CSRuneInfo : ClientMessage<CSRuneInfo, 49, 24> {};

// A rune was cut; the role's essence afterwards.
struct SCChangePithyResponse : ServerMessage<SCChangePithyResponse, 49, 24> {
  Identity seriesNum;
  int32_t rolePithy = 0;

  template <class IO>
  void Fields(IO& io) {
    io(seriesNum, rolePithy);
  }
};

// One vessel.
struct RuneVessel {
  std::map<uint8_t, uint16_t> holeList;  // The rune's item id by hole, 0 to 7.
  uint8_t vesselLevel = 0;
  int32_t runePithyCount = 0;  // The essence gathered towards the next level.

  template <class IO>
  void Fields(IO& io) {
    KeyedList<uint8_t>(io, holeList);
    io(vesselLevel, runePithyCount);
  }
};

// Every vessel.
struct SCGetRuneInfo : ServerMessage<SCGetRuneInfo, 49, 25> {
  std::map<uint8_t, RuneVessel> runeInfo;  // By vessel, from 0.

  template <class IO>
  void Fields(IO& io) {
    KeyedList<uint8_t>(io, runeInfo);
  }
};

// Plays an effect in the rune window.
struct SCShowrRuneEffect : ServerMessage<SCShowrRuneEffect, 49, 26> {
  uint8_t runeType = 0;  // 1 activation, 2 upgrade.

  template <class IO>
  void Fields(IO& io) {
    io(runeType);
  }
};

using BossRuneMessages = MessageList<SCBossInfoNew, CSFlyBossScene, CSBossInfoReq, CSRuneWear, SCPsBossRemind,
                                     CSRuneUpgrade, SCRuneWear, CSRuneChangePithy, SCUpGradeRuneVessel,
                                     CSRuneInfo, SCChangePithyResponse, SCGetRuneInfo, SCShowrRuneEffect>;

}  // namespace ostrel
