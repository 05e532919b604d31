#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ostrel {

// What an entry of the role menu does; also the number of its title in Language's Common.CustomMenuList. An
// entry with any other number does nothing but call back.
enum class MenuAction {
  BROWSE = 0,
  TRADE = 2,
  PRIVATE_CHAT = 3,
  ADD_FRIEND = 4,
  INVITE_TO_TEAM = 5,
  APPLY_TO_TEAM = 6,
  INVITE_TO_GUILD = 10,
  REMOVE_FROM_TEAM = 15,
  MAKE_TEAM_LEADER = 16,
  DELETE_FRIEND = 17,
  REMOVE_FROM_BLACKLIST = 18,
  ADD_TO_BLACKLIST = 19,
  DELETE_ENEMY = 32,
  EXPEL_FROM_GUILD = 35,
  GUILD_APPOINTMENTS = 36,  // Replaces the entries by the positions that the player may give.
  YIELD_GUILD_LEADER = 37,
  APPOINT_ASSIST_LEADER = 38,
  APPOINT_TANGEZHU = 39,
  APPOINT_ELITE = 40,
  APPOINT_TANGZHU_SRC = 41,
  APPOINT_TANGZHU_FOU = 42,
  APPOINT_COMMON = 43,
};

struct MenuEntry {
  MenuAction menu_index = MenuAction::BROWSE;
  std::string btn_text = {};                 // Replaces the standard title.
  std::function<void()> callback_func = {};  // Called after the action.
};

// The player whom the role menu is about.
struct MenuRole {
  std::string name;
  int32_t role_id = 0;
  std::string guild_name = {};  // The menu's title when there is no name.
};

}  // namespace ostrel
