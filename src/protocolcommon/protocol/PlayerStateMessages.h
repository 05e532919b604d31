#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/records/FubenType.h"

// System 26: the server's days, the options and the tutorial kept on the server, renaming, links and dungeon
// counters.
namespace ostrel {

// One slot of the game options.
struct GameOption {
  uint8_t index = 0;  // The slot; the same as its key in a GameOptions table.
  int32_t value = 0;
  int type = 1;  // Not on the wire.

  template <class IO>
  void Fields(IO& io) {
    io(value);
  }
};

using GameOptions = std::map<uint8_t, GameOption>;
inline constexpr int GAME_OPTION_SLOTS = 18;

// The progress in the checkpoint challenge.
struct StrengthFubenInfo {
  int Level = 1;  // Counted from 1 here, from 0 on the wire.
  uint32_t left_award_num = 0;

  template <class IO>
  void Fields(IO& io) {
    const int wire_level = Value<uint16_t>(io, static_cast<uint16_t>(Level - 1));
    if (io.IsReading()) Level = wire_level + 1;
    io(left_award_num);
  }
};

// A boss and when it returns.
struct BossRefreshEntry {
  int32_t boss_id = 0;
  uint32_t refresh_time = 0;
  uint8_t boss_type = 0;
  int32_t scene_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(boss_id, refresh_time, boss_type, scene_id);
  }
};

// When the server opened.
struct SCServerTime : ServerMessage<SCServerTime, 26, 8> {
  uint32_t logic_short_time = 0;
  uint32_t open_server_time = 0;  // Seconds since MINI_TIME_BASE.
  uint8_t gm_level = 0;

  int64_t OpenServerUnixTime() const { return MINI_TIME_BASE + open_server_time; }

  template <class IO>
  void Fields(IO& io) {
    io(logic_short_time, open_server_time, gm_level);
  }
};

// The monsters killed in the current dungeon.
struct SCKillMonsterNum : ServerMessage<SCKillMonsterNum, 26, 22> {
  int32_t kill_num = 0;

  template <class IO>
  void Fields(IO& io) {
    Skip<uint8_t, int32_t>(io);
    io(kill_num);
  }
};

// The days since the server opened and since it was merged, with the two moments.
struct SCOpenServerDays : ServerMessage<SCOpenServerDays, 26, 28> {
  uint16_t open_server_day = 0;
  ServerUnixTime open_server_time;
  uint16_t combined_server_day = 0;
  ServerUnixTime combined_server_time;

  template <class IO>
  void Fields(IO& io) {
    io(open_server_day, open_server_time, combined_server_day, combined_server_time);
  }
};

// Signs in for a day.
struct CSEveryDaySignReq : ClientMessage<CSEveryDaySignReq, 26, 29> {
  uint8_t sign_which_day = 0;

  template <class IO>
  void Fields(IO& io) {
    io(sign_which_day);
  }
};

// Stores the game options.
struct CSGameOptionsSaveReq : ClientMessage<CSGameOptionsSaveReq, 26, 30> {
  GameOptions save_list;  // Only slots below GAME_OPTION_SLOTS are sent.

  void Fields(MsgAdapter& io);
};

// The stored game options.
struct SCGameSetData : ServerMessage<SCGameSetData, 26, 31> {
  GameOptions save_list;

  void Fields(MsgAdapter& io);
};

// Renames the role.
struct CSRenameReq : ClientMessage<CSRenameReq, 26, 40> {
  Identity item_series;  // The rename card to use.
  std::string rename_name;

  template <class IO>
  void Fields(IO& io) {
    io(item_series, rename_name);
  }
};

// The player tapped a function link.
struct CSOnClickFuncLink : ClientMessage<CSOnClickFuncLink, 26, 43> {
  int32_t param = 0;
  std::string funcName;

  // From a link's text "funcName|param". Without a bar, or a number after it, `param` is 0.
  static CSOnClickFuncLink FromLink(std::string_view link);

  template <class IO>
  void Fields(IO& io) {
    io(param, funcName);
  }
};

// Asks for the tutorial's state, or saves one value of it.
struct CSGetGuideInfo : ClientMessage<CSGetGuideInfo, 26, 61> {
  uint8_t op_type = 0;  // 0 asks, 1 saves.
  uint8_t flag = 0;     // What is saved: 0 the guide started, 1 the next function preview.
  int32_t value = 0;

  template <class IO>
  void Fields(IO& io) {
    io(op_type, flag, value);
  }
};

// Shows a guide arrow in a window.
struct SCOpenGuideArrowPromote : ServerMessage<SCOpenGuideArrowPromote, 26, 62> {
  uint16_t view_id = 0;
  float interface_x = 0;
  float interface_y = 0;
  uint8_t direction = 0;

  template <class IO>
  void Fields(IO& io) {
    io(view_id, interface_x, interface_y, direction);
  }
};

// Asks for a newcomer's help.
struct CSGetHelpNewcomerProcessBoxReq : ClientMessage<CSGetHelpNewcomerProcessBoxReq, 26, 63> {
  std::string help_name;

  template <class IO>
  void Fields(IO& io) {
    io(help_name);
  }
};

// Removes the guide arrow.
struct SCCloseGuideArrowPromote : ServerMessage<SCCloseGuideArrowPromote, 26, 63> {
  uint16_t view_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(view_id);
  }
};

// Takes the reward of a finished material dungeon.
struct CSRecMaterialFubenReward : ClientMessage<CSRecMaterialFubenReward, 26, 64> {
  uint8_t reward_type = 1;  // 1 normal, 2 double.

  template <class IO>
  void Fields(IO& io) {
    io(reward_type);
  }
};

// The bosses and their refresh times.
struct SCBossInfo : ServerMessage<SCBossInfo, 26, 64> {
  std::vector<BossRefreshEntry> boss_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint16_t>(io, boss_list);
  }
};

// Renames the role without a card.
struct CSForceRenameReq : ClientMessage<CSForceRenameReq, 26, 68> {
  std::string rename_name;

  template <class IO>
  void Fields(IO& io) {
    io(rename_name);
  }
};

// Offers help on a function.
struct SCNewcomerHelp : ServerMessage<SCNewcomerHelp, 26, 68> {
  std::string function_name;

  template <class IO>
  void Fields(IO& io) {
    io(function_name);
  }
};

// The player entered a dungeon.
struct SCEnterFubenInit : ServerMessage<SCEnterFubenInit, 26, 69> {
  int32_t fuben_id = 0;
  uint8_t fuben_type = 0;  // A FubenType.
  std::string fuben_name;
  uint32_t fuben_left_time = 0;                 // Seconds.
  std::optional<StrengthFubenInfo> fuben_info;  // Only in the checkpoint challenge.

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id, fuben_type, fuben_name, fuben_left_time);
    io.Optional(fuben_info, fuben_type == FubenType::Strength);
  }
};

// A hint at auto-battle.
struct SCOpenOnHookGuide : ServerMessage<SCOpenOnHookGuide, 26, 72> {
  uint8_t on_hook_type = 0;  // 1 highlights its button, anything else starts it.

  template <class IO>
  void Fields(IO& io) {
    io(on_hook_type);
  }
};

// Starts the waves of a tower defence.
struct CSTafangStartReq : ClientMessage<CSTafangStartReq, 26, 73> {};

// The experience that the tower defence under way has paid so far, told with each kill's share of it: the
// dungeon rows and the result window show it.
struct SCFubenCumulativeExp : ServerMessage<SCFubenCumulativeExp, 26, 75> {
  uint32_t cumulative_exp = 0;

  template <class IO>
  void Fields(IO& io) {
    io(cumulative_exp);
  }
};

// The keys of the two head pictures the player uploaded for the role; 0 and 0 go back to the profession's
// default head.
struct CSSetAvatarTimeStamp : ClientMessage<CSSetAvatarTimeStamp, 26, 75> {
  int32_t avatar_key_big = 0;
  int32_t avatar_key_small = 0;

  template <class IO>
  void Fields(IO& io) {
    io(avatar_key_big, avatar_key_small);
  }
};

// A boss has a new owner.
struct SCBossAscriptionChange : ServerMessage<SCBossAscriptionChange, 26, 77> {
  int64_t obj_id = 0;
  std::string ascription;  // The owner's name.

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, ascription);
  }
};

// The saved state of the tutorial.
struct SCGuideInfoMsg : ServerMessage<SCGuideInfoMsg, 26, 79> {
  int32_t guideInfo = 0;

  int GuideId() const { return guideInfo & 0xFFFF; }  // 0 for none.
  int PreviewEntry() const { return guideInfo >> 16; }

  template <class IO>
  void Fields(IO& io) {
    io(guideInfo);
  }
};

// The role was renamed.
struct SCChangeRoleNameInfo : ServerMessage<SCChangeRoleNameInfo, 26, 80> {};

// The result of signing in.
struct SCGetEveryDaySignResult : ServerMessage<SCGetEveryDaySignResult, 26, 83> {
  uint8_t get_reward_result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(get_reward_result);
  }
};

// The head picture keys of one role.
struct AvatarKeyEntry {
  uint32_t role_id = 0;
  int32_t avatar_key_big = 0;  // Both 0: the profession's default head.
  int32_t avatar_key_small = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, avatar_key_big, avatar_key_small);
  }
};

// The head picture keys of roles: of every role with an uploaded head when the player enters, and of a role
// whose head changed since.
struct SCRoleAvatarKeys : ServerMessage<SCRoleAvatarKeys, 26, 84> {
  std::vector<AvatarKeyEntry> avatar_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint16_t>(io, avatar_list);
  }
};

using PlayerStateMessages =
    MessageList<SCServerTime, SCKillMonsterNum, SCOpenServerDays, CSEveryDaySignReq, CSGameOptionsSaveReq,
                SCGameSetData, CSRenameReq, CSOnClickFuncLink, CSGetGuideInfo, SCOpenGuideArrowPromote,
                CSGetHelpNewcomerProcessBoxReq, SCCloseGuideArrowPromote, CSRecMaterialFubenReward,
                SCBossInfo, CSForceRenameReq, SCNewcomerHelp, SCEnterFubenInit, SCOpenOnHookGuide,
                CSTafangStartReq, SCFubenCumulativeExp, SCBossAscriptionChange, SCGuideInfoMsg,
                SCChangeRoleNameInfo, SCGetEveryDaySignResult, CSSetAvatarTimeStamp, SCRoleAvatarKeys>;

}  // namespace ostrel
