#pragma once

#include <optional>

namespace ostrel {

// What the revive window reads of the server's tables: the gold that stands in for each missing revive item,
// and the scenes of the warfare field and the camp war with the camp war's price of an in-place revive.
struct FuhuoTables {
  int yuanbao = 0;                       // relive/ReliveConfig
  std::optional<int> warfare_scene_id;   // warfare/WarfareFieldCfg
  std::optional<int> camp_war_scene_id;  // camp/CampWarConfig
  int camp_war_relive_need_yb = 0;       // camp/CampWarConfig

  // Missing tables or columns read as none (and 0).
  static FuhuoTables Load();
};

}  // namespace ostrel
