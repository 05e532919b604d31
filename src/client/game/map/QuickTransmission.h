#pragma once

#include <string>
#include <vector>

namespace ostrel {

// The kinds of quick teleport: to an NPC or an event place through the server, or by using a bag item.
enum class MapTransmiType { transmi_npc = 1, transmi_act = 2, random_transmi = 3, transmi_TP = 4 };

// The transmit type of a quick teleport's request when its row names none.
inline constexpr int MAP_TRANSMISSION_TYPE = 1;

// One quick teleport of the map window; other features call them by row number (from 1).
struct QuickTransmissionRow {
  bool is_visible_map_view = false;  // The row has a button in the map window.
  std::string btn_name = " ";
  std::string tips;  // The confirmation, rich text.
  MapTransmiType transmi_type = MapTransmiType::transmi_npc;
  int TransmissionType = MAP_TRANSMISSION_TYPE;
  int npc_id = 0;
  int scene_id = 0;
  int user_item_id = 0;
};

std::vector<QuickTransmissionRow> QuickTransmissionRows();

}  // namespace ostrel
