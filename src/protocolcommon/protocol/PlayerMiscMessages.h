#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// System 26: the requests and notices that the server knows and no feature uses.
namespace ostrel {

// One buff of SCReturnBuffData.
struct BuffDataEntry {
  uint8_t buff_type = 0;
  uint8_t buff_group = 0;
  int32_t buff_remain_time = 0;
  std::string buff_name;
  uint8_t buff_value_type = 0;
  uint16_t buff_value = 0;
  uint16_t buff_action_cycle = 0;
  uint8_t buff_icon = 0;

  template <class IO>
  void Fields(IO& io) {
    io(buff_type, buff_group, buff_remain_time, buff_name, buff_value_type, buff_value, buff_action_cycle,
       buff_icon);
  }
};

// Asks about a player.
struct CSGetPlayerInformationReq : ClientMessage<CSGetPlayerInformationReq, 26, 1> {
  std::string player_name;
  uint8_t player_icon = 0;
  uint8_t player_grade = 0;
  uint8_t player_profession = 0;
  uint32_t player_id = 0;
  std::string player_society_name;
  uint8_t player_society_position = 0;
  std::string player_master_name;
  uint8_t player_troops_id = 0;
  uint8_t player_sex = 0;
  uint8_t player_camp_id = 0;
  uint8_t player_camp_position = 0;
  std::vector<std::string> blood_brother_number;  // Role names.

  template <class IO>
  void Fields(IO& io) {
    io(player_name, player_icon, player_grade, player_profession, player_id, player_society_name,
       player_society_position, player_master_name, player_troops_id, player_sex, player_camp_id,
       player_camp_position);
    List<uint8_t>(io, blood_brother_number);
  }
};

// The answer about a player.
struct SCPlayerInformation : ServerMessage<SCPlayerInformation, 26, 1> {
  std::string player_name;
  uint8_t player_icon_id = 0;
  uint8_t player_grade = 0;
  uint8_t player_profession = 0;
  uint32_t player_id = 0;
  std::string player_society_name;
  uint8_t player_society_position = 0;

  template <class IO>
  void Fields(IO& io) {
    io(player_name, player_icon_id, player_grade, player_profession, player_id, player_society_name,
       player_society_position);
  }
};

// The player confirmed leaving the game.
struct CSClickSureQuitGameReq : ClientMessage<CSClickSureQuitGameReq, 26, 2> {};

// Starts a countdown.
struct SCSendCountDown : ServerMessage<SCSendCountDown, 26, 11> {
  uint32_t count_down_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(count_down_time);
  }
};

// The role gained a subordinate.
struct SCAddSubordinate : ServerMessage<SCAddSubordinate, 26, 16> {
  int64_t subordinate_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(subordinate_type);
  }
};

// The role lost a subordinate.
struct SCDeleteSubordinate : ServerMessage<SCDeleteSubordinate, 26, 17> {
  int64_t subordinate_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(subordinate_type);
  }
};

// Plays an effect over the whole screen.
struct SCPlayFullScreenEffect : ServerMessage<SCPlayFullScreenEffect, 26, 18> {
  uint16_t effect_id = 0;
  int32_t play_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(effect_id, play_time);
  }
};

// Plays a built-in screen effect at a position.
struct SCCodeRealizePlayFullScreenEffect : ServerMessage<SCCodeRealizePlayFullScreenEffect, 26, 19> {
  uint16_t effect_id = 0;
  int32_t play_time = 0;
  int32_t pos_x = 0;
  int32_t pos_y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(effect_id, play_time, pos_x, pos_y);
  }
};

// A player gained experience.
struct SCPlayerChangeExperience : ServerMessage<SCPlayerChangeExperience, 26, 20> {
  std::string player_name;
  int32_t add_experience_value = 0;

  template <class IO>
  void Fields(IO& io) {
    io(player_name, add_experience_value);
  }
};

// An object takes another model.
struct SCChangeEntityModel : ServerMessage<SCChangeEntityModel, 26, 26> {
  int64_t model_item = 0;
  int32_t model_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(model_item, model_id);
  }
};

// Tells whether the game was started through the launcher.
struct CSBoolUseLanderLoadingReq : ClientMessage<CSBoolUseLanderLoadingReq, 26, 31> {
  uint8_t bool_use = 0;

  template <class IO>
  void Fields(IO& io) {
    io(bool_use);
  }
};

// Stops a screen effect.
struct SCDeleteFullScreenEffect : ServerMessage<SCDeleteFullScreenEffect, 26, 32> {
  uint16_t effect_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(effect_id);
  }
};

// Asks for a list of buffs.
struct CSGetBuffDataReq : ClientMessage<CSGetBuffDataReq, 26, 33> {
  int64_t buff_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(buff_type);
  }
};

// The buffs that were asked for.
struct SCReturnBuffData : ServerMessage<SCReturnBuffData, 26, 33> {
  std::vector<BuffDataEntry> buff_count;  // The buffs themselves, despite the name.

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, buff_count);
  }
};

// A VIP pays off PK points.
struct CSVipCleanUpRedNameReq : ClientMessage<CSVipCleanUpRedNameReq, 26, 41> {
  uint16_t pk_value = 0;

  template <class IO>
  void Fields(IO& io) {
    io(pk_value);
  }
};

// Raises a proficiency.
struct CSUpgradeProficiencyReq : ClientMessage<CSUpgradeProficiencyReq, 26, 70> {
  uint8_t proficiency_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(proficiency_type);
  }
};

// Asks for the own place in a ranking list.
struct CSMyselfRankingListDataReq : ClientMessage<CSMyselfRankingListDataReq, 26, 71> {
  uint8_t rankinglist_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(rankinglist_type);
  }
};

// Shows or hides the artifact weapon and clothes.
struct CSShenqiShowState : ClientMessage<CSShenqiShowState, 26, 74> {
  uint8_t show_wuqi = 0;
  uint8_t show_cloth = 0;

  template <class IO>
  void Fields(IO& io) {
    io(show_wuqi, show_cloth);
  }
};

// The own place in a ranking list.
struct SCReturnMyRankinglistData : ServerMessage<SCReturnMyRankinglistData, 26, 81> {
  uint8_t rankinglist_type = 0;
  int32_t myself_ranking = 0;

  template <class IO>
  void Fields(IO& io) {
    io(rankinglist_type, myself_ranking);
  }
};

using PlayerMiscMessages =
    MessageList<CSGetPlayerInformationReq, SCPlayerInformation, CSClickSureQuitGameReq, SCSendCountDown,
                SCAddSubordinate, SCDeleteSubordinate, SCPlayFullScreenEffect,
                SCCodeRealizePlayFullScreenEffect, SCPlayerChangeExperience, SCChangeEntityModel,
                CSBoolUseLanderLoadingReq, SCDeleteFullScreenEffect, CSGetBuffDataReq, SCReturnBuffData,
                CSVipCleanUpRedNameReq, CSUpgradeProficiencyReq, CSMyselfRankingListDataReq,
                CSShenqiShowState, SCReturnMyRankinglistData>;

}  // namespace ostrel
