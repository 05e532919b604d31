#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ostrel {

class Json;

// One award of a dungeon table.
struct FubenAward {
  int type = 0;
  int id = 0;
  int count = 0;
  int bind = 0;
};

// The awards of a table's list of {type, id, count, bind} rows, in order.
std::vector<FubenAward> ReadFubenAwards(const Json& list);

// A row of the material dungeons (FubenAwardCfg).
struct FubenAwardRow {
  int fubenId = 0;
  int fbTime = 0;
  std::string fbname;
  int Number = 0;                 // The monsters of the dungeon.
  int double_price = 0;           // `doubleConsume.count`: the price of the doubled reward.
  std::vector<FubenAward> award;  // The experience first, then the material.
};

// A row of the personal-boss dungeons (GameFubenCfg.fubenList).
struct GameFubenRow {
  int fubenId = 0;
  int bossId = 0;
  std::string fubenName;
  int Number = 0;
  int need_item_id = 0;  // `needItem`: the entry cost, shown when its count is above 0.
  int need_item_count = 0;
  int needLevel = 0;  // 0 for none.
  int circle = 0;     // The reincarnation needed; 0 for none.
  int double_price = 0;
  std::vector<FubenAward> award;
  std::vector<FubenAward> drops;
};

// A placeable item of the tower defence, and a tile of the placements.
struct TafangOptItem {
  int item_id = 0;
  std::string icon;
};
struct TafangPlace {
  int x = 0;
  int y = 0;
};
struct TafangGuide {
  int item_id = 0;
  int times = 0;
};

// The tower-defence dungeon (TafangFubenCfg).
struct TafangFubenCfg {
  int fubenId = 0;
  double totalExp = 0;
  int totalMonsterNum = 0;
  double finishTime = 0;  // Seconds from the start of the waves to the finish.
  std::vector<TafangOptItem> optItems;
  std::vector<TafangGuide> guide;
  std::vector<TafangPlace> placePosT;
};

// The battlefield activity (WarfareFieldCfg); the client reads its scene only.
struct WarfareFieldCfg {
  int sceneId = 0;
};

// One checkpoint of the brave checkpoint challenge, and one of its chests.
struct ChallengeRound {
  int monsterCount = 0;
  int awardItemCount = 0;
  int saodangItemCount = 0;  // The sweep reward items this checkpoint adds.
};
struct ChallengeBox {
  std::vector<FubenAward> award;
};

// The brave checkpoint challenge (challenge_fuben_cfg).
struct ChallengeFubenCfg {
  int fubenId = 0;
  int sceneId = 0;
  int awardItemId = 0;
  std::vector<ChallengeRound> RoundList;
  std::vector<ChallengeBox> BoxAwards;
};

// A row of the dungeon table (FuBen), by dungeon id: its scene and what passing it gives.
struct FuBenRow {
  int sceneID = 0;
  std::string fbname;
  int getAwardsType = 0;
  int pass_monster_count = 0;      // `passCfg.passConds[0].count`: the kills that pass it.
  std::vector<int> pass_counts;    // The counts of every pass condition.
  std::vector<FubenAward> awards;  // `passCfg.awards`.
  // `passCfg.getAwardsType[2].consumes[1].count`: the ingots of the gold draw; 0 without one.
  int gold_draw_price = 0;
  int minLevel = 0;
  // `enterCfg`: the cost of an entry, the paid entries, and the extra paid entries of the three VIP cards.
  std::vector<FubenAward> enter_consumes;
  int consumeTimes = 0;
  std::vector<int> ConcVipTimes;

  // The largest count among the pass conditions; 0 without any.
  int RequiredKills() const;
};

// The dungeon tables the client reads. A row without a dungeon id is logged and left out.
struct FubenTables {
  std::vector<FubenAwardRow> material;
  std::vector<GameFubenRow> personal_boss;
  std::optional<TafangFubenCfg> tafang;
  std::optional<WarfareFieldCfg> warfare;
  std::optional<ChallengeFubenCfg> challenge;
  std::map<int, FuBenRow> fuben;

  // The tables under fuben/ and warfare/ of the server's tables; empty without a configuration manager.
  static FubenTables Load();
  static FubenTables FromJson(const Json& material, const Json& personal_boss, const Json& tafang,
                              const Json& warfare, const Json& challenge);
  // The dungeon table, an object by decimal dungeon id; a key that is no positive id is logged and left out.
  static std::map<int, FuBenRow> ReadFuBen(const Json& table);
};

}  // namespace ostrel
