#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/ports/ShopPort.h"

namespace ostrel {

class Json;

// One drop or cost of a boss row.
struct BossItem {
  int id = 0;
  int count = 0;
  int bind = 0;
  int job = 0;   // 0: every profession.
  int sex = -1;  // -1: both.
};

// A boss of the challenge table.
struct BossCfgRow {
  int bossId = 0;
  int sortIndex = 0;
  std::optional<std::pair<int, int>> nCircleInterval;  // Lowest and highest circle, both inclusive.
  std::optional<std::pair<int, int>> noticeLevel;      // The circle and level the boss asks of the player.
  int monthCardVip = 0;                                // 1 to 3, the month card needed; 0 for none.
  int teleSceneId = 0;
  std::pair<int, int> teleScenePos;
  int bossSceneId = 0;
  std::vector<BossItem> consumes;
  std::vector<BossItem> award;
  int fubenID = 0;
};

// A kind's bosses in table order.
struct BossGroup {
  int bossType = 0;
  std::vector<BossCfgRow> bosses;
};

// Where a boss stands.
struct BossPoint {
  int sceneId = 0;
  std::pair<int, int> pos;
};

// A kind's boss positions by boss id.
struct BossPoints {
  bool clientNoUse = false;  // Left out of the search for the current scene's kind.
  std::map<int, BossPoint> points;
};

// A monster's row (StdMonster).
struct MonsterRow {
  std::string name;
  int level = 0;
  int modelid = 0;
};

// An attribute a soul point adds.
struct SoulAttr {
  int type = 0;
  double value = 0;
};

// A point of a soul grade: what it asks of the role and what it adds, by profession 1 to 3.
struct SoulPointRow {
  int level = 0;   // 0: none.
  int circle = 0;  // 0: none.
  int consumeEnergy = 0;
  std::vector<std::vector<SoulAttr>> addAttrs;
};

// What an exchange of role levels gives at a role level.
struct BossSoulExchangeRow {
  int level = 0;
  int giveEnery = 0;
};

// The soul table (SavvySysCfg).
struct SavvySysCfg {
  std::vector<std::vector<SoulPointRow>> soulLayers;  // By grade, then by point.
  int everyDayTims = 0;
  int consumeLevel = 0;
  std::vector<BossSoulExchangeRow> DataConfig;  // By ascending level.
};

// A row of the field-boss table (ModBossConfig): one boss of a field-boss kind, in one scene. The first row
// of a kind also describes the kind.
struct ModBossRow {
  int type = 0;
  int BossId = 0;
  std::string BossName;
  int Time = 0;                             // Seconds between two refreshes.
  std::vector<BossItem> award;              // The first count is the points a kill gives.
  std::vector<std::vector<BossItem>> drop;  // By profession 1 to 3.
  int cs_index = 0;                         // The quick-transport point near the boss.
  int npc_id = 0;                           // Above 0: the boss is reached through that NPC's transport.
  int scene_id = 0;
  std::string scene_name;
};

// The boss tables: the challenge groups, the positions by kind and the monsters. Rows without an id are
// logged and left out.
struct BossTables {
  std::vector<BossGroup> BossChallengeConfig;
  std::map<int, BossPoints> BossMapPoint;
  std::map<int, MonsterRow> StdMonster;
  SavvySysCfg soul;
  std::vector<ModBossRow> ModBossConfig;
  std::vector<ShopItemRow>
      ShopCommon;  // The mall's common class, whose soul-energy rows the soul page sells.

  // "boss/BossChallengeConfig" (which holds both the groups and the positions), "monster/StdMonster",
  // "soul/SavvySysCfg", "boss/ModBossConfig" and "store/classes/common" of the server's tables; empty without
  // a configuration manager.
  static BossTables Load();
  static BossTables FromJson(const Json& challenge, const Json& monsters);
  static BossTables FromJson(const Json& challenge, const Json& monsters, const Json& soul);
  // The rows of the field-boss table's list `ModBossConfig`; a row without a BossId is logged and left out.
  static std::vector<ModBossRow> ReadModBossConfig(const Json& table);
};

}  // namespace ostrel
