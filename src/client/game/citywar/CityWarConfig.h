#pragma once

#include <optional>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

// The award posts: the positions, counted from 1, of the award lists of HcCityWarConfig.
namespace GONGCHENG_AWARD {
inline constexpr int WIN = 1;            // The members of the winning guild.
inline constexpr int LEADER = 2;         // Its leader, the castellan.
inline constexpr int DEPUTY_LEADER = 3;  // Its assistant leader.
inline constexpr int ZHANGLAO = 4;       // Its elders.
inline constexpr int FAIL = 5;           // The members of the guilds that lost.
inline constexpr int COUNT = 5;
}  // namespace GONGCHENG_AWARD

// The server's table of the castle war.
struct HcCityWarConfig {
  int huangGongId = 0;            // The palace scene.
  int shachengId = 0;             // The city scene.
  int now_hour = -1;              // The hour whose start text says the war is on.
  int starHour = 0;               // The hour at which the war starts on its days.
  std::vector<int> starWeek;      // The war's weekdays, 0 Sunday to 6 Saturday, in the table's order.
  int openServerDay = 0;          // The first days after the opening of the server...
  int combineServerDay = 0;       // ...and after a merge, with a war every day and the first awards.
  std::vector<Json> firstawards;  // Five award lists, of GONGCHENG_AWARD.
  std::vector<Json> afterawards;

  static HcCityWarConfig Read(const Json& table);
  // "guild/HcCityWarConfig", read once and kept for the run; none when it cannot be loaded.
  static const HcCityWarConfig* Get();
  // Replaces the kept table (tests; none makes the next Get load it again).
  static void Set(std::optional<HcCityWarConfig> config);
};

}  // namespace ostrel
