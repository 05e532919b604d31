/*
 * Supplies the table of quick teleports, built afresh at each call. Rows are addressed by their
 * number from 1, so inserting, removing or moving one changes the number of those after it.
 */
#include "client/game/map/QuickTransmission.h"

namespace ostrel {

namespace {
constexpr int RANDOM_STONE = 990;  // A stone that teleports to a random place of the scene.
}  // namespace

// Fields that a row leaves out keep the struct's defaults: the last three rows have no button in
// the map window, and every row uses the default TransmissionType. Only the random teleport names
// an item, and it needs no NPC or scene.
std::vector<QuickTransmissionRow> QuickTransmissionRows() {
  return {
      {.is_visible_map_view = true,
       .btn_name = "新手村",
       .tips = "传送到{wordcolor;00ff00;新手村}村长处？",
       .transmi_type = MapTransmiType::transmi_npc,
       .npc_id = 1,
       .scene_id = 1},
      {.is_visible_map_view = true,
       .btn_name = "青石城",
       .tips = "传送到{wordcolor;00ff00;青石城}城主处？",
       .transmi_type = MapTransmiType::transmi_npc,
       .npc_id = 12,
       .scene_id = 2},
      {.is_visible_map_view = true,
       .btn_name = "随机传送",
       .tips = "使用一个随机传送石？",
       .transmi_type = MapTransmiType::random_transmi,
       .user_item_id = RANDOM_STONE},
      {.btn_name = "王城",
       .tips = "传送到青石城？",
       .transmi_type = MapTransmiType::transmi_act,
       .npc_id = 12,
       .scene_id = 2},
      {.btn_name = "仓库",
       .tips = "传送到{wordcolor;00ff00;仓库管理员}处？",
       .transmi_type = MapTransmiType::transmi_npc,
       .npc_id = 13,
       .scene_id = 2},
      {.btn_name = "合服",
       .tips = "传送到青石城？",
       .transmi_type = MapTransmiType::transmi_act,
       .npc_id = 12,
       .scene_id = 2},
  };
}

}  // namespace ostrel
