#pragma once

#include <cstdint>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/CommonReader.h"

// System 5: the main role's skills and attacks. Positions are tiles and directions 0 to 7;
// CommonReader::ReadMsCD turns a cooldown into the time at which it ends.
namespace ostrel {

// One skill of the main role.
struct SkillEntry {
  uint16_t skill_id = 0;
  uint8_t skill_level = 0;
  uint16_t book_stuff_id = 0;  // The item id of the fitted skill book; 0 for none.
  MsCountdown skill_cd;
  int32_t skill_exp = 0;
  uint32_t book_limit_time = 0;
  uint8_t is_disable = 0;  // Not 0 when the skill is switched off.

  template <class IO>
  void Fields(IO& io) {
    io(skill_id, skill_level, book_stuff_id, skill_cd, skill_exp, book_limit_time, is_disable);
  }
};

// Asks for the skill list.
struct CSSkillInfoReq : ClientMessage<CSSkillInfoReq, 5, 1> {};

// All skills of the main role.
struct SCSkillListInfoAck : ServerMessage<SCSkillListInfoAck, 5, 1> {
  std::vector<SkillEntry> skill_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, skill_list);
  }
};

// Casts a skill at an object or a tile.
struct CSUseSkillReq : ClientMessage<CSUseSkillReq, 5, 2> {
  uint16_t skill_id = 0;
  int64_t obj_id = 0;  // COMMON_CONSTS::INVALID_OBJID when there is no target.
  uint16_t pos_x = 0;
  uint16_t pos_y = 0;
  uint8_t dir = 0;  // The role's facing.

  template <class IO>
  void Fields(IO& io) {
    io(skill_id, obj_id, pos_x, pos_y, dir);
  }
};

// A skill's new level; the skill may be new to the list.
struct SCUpSkillResult : ServerMessage<SCUpSkillResult, 5, 2> {
  uint16_t skill_id = 0;
  uint8_t skill_level = 0;

  template <class IO>
  void Fields(IO& io) {
    io(skill_id, skill_level);
  }
};

// Asks to raise a skill's level.
struct CSUpSkillReq : ClientMessage<CSUpSkillReq, 5, 3> {
  uint16_t skill_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(skill_id);
  }
};

// A skill book was fitted.
struct SCLearnSkillResult : ServerMessage<SCLearnSkillResult, 5, 3> {
  uint16_t skill_id = 0;
  uint16_t book_id = 0;
  uint32_t end_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(skill_id, book_id, end_time);
  }
};

// Asks for a skill's cooldown.
struct CSSynSkillCDReq : ClientMessage<CSSynSkillCDReq, 5, 4> {
  uint16_t skill_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(skill_id);
  }
};

// A skill's new experience.
struct SCSkillExpChange : ServerMessage<SCSkillExpChange, 5, 4> {
  uint16_t skill_id = 0;
  uint32_t skill_exp = 0;

  template <class IO>
  void Fields(IO& io) {
    io(skill_id, skill_exp);
  }
};

// A passing change of a skill's cooldown.
struct SCTemporaryDelSkillCD : ServerMessage<SCTemporaryDelSkillCD, 5, 5> {
  uint16_t skill_id = 0;
  MsCountdown skill_cd;

  template <class IO>
  void Fields(IO& io) {
    io(skill_id, skill_cd);
  }
};

// A melee strike on an object.
struct CSNearAttackReq : ClientMessage<CSNearAttackReq, 5, 6> {
  int64_t obj_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id);
  }
};

// A notice that the role is under attack.
struct SCBeAttacked : ServerMessage<SCBeAttacked, 5, 6> {
  int64_t target_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(target_id);
  }
};

// Starts a channelled skill.
struct CSSkillReadingReq : ClientMessage<CSSkillReadingReq, 5, 7> {
  uint16_t skill_id = 0;
  int64_t target_id = 0;
  uint16_t pos_x = 0;
  uint16_t pos_y = 0;
  uint8_t dir = 0;

  template <class IO>
  void Fields(IO& io) {
    io(skill_id, target_id, pos_x, pos_y, dir);
  }
};

// Kinds of a damage report, the same for the game server and the client: a dodge, a critical hit (on a boss
// its own kind), and a gain, which shows positive; 0 is also what the characters pass for their own heals, so
// a floating number shows no kind image for it.
enum ATK_TYPE : uint8_t { BUFF = 0, NORMAL = 1, SHANBI = 2, BAOJI = 3, BOSS_BAOJI = 4 };

// The damage of a hit in view.
struct SCAttackOutput : ServerMessage<SCAttackOutput, 5, 7> {
  int64_t obj_id = 0;  // Who was hit.
  int64_t atker_obj_id = 0;
  uint8_t atk_type = 0;    // An ATK_TYPE.
  int32_t hurt_value = 0;  // Hit points lost; gained for the buff kind.

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, atker_obj_id, atk_type, hurt_value);
  }
};

// Starts gathering from an object.
struct CSCollectingReq : ClientMessage<CSCollectingReq, 5, 8> {
  int64_t target_id = 0;
  uint16_t pos_x = 0;
  uint16_t pos_y = 0;
  uint8_t dir = 0;

  template <class IO>
  void Fields(IO& io) {
    io(target_id, pos_x, pos_y, dir);
  }
};

// Takes the book off a skill.
struct CSDelSkillBookReq : ClientMessage<CSDelSkillBookReq, 5, 9> {
  uint16_t skill_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(skill_id);
  }
};

// Switches a skill off or on.
struct SCSkillSwitch : ServerMessage<SCSkillSwitch, 5, 9> {
  uint16_t skill_id = 0;
  uint8_t switch_off = 0;  // 0 switches it on.

  template <class IO>
  void Fields(IO& io) {
    io(skill_id, switch_off);
  }
};

// A skill lost its book.
struct SCDelSkillBook : ServerMessage<SCDelSkillBook, 5, 10> {
  uint16_t skill_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(skill_id);
  }
};

// Fits a book to a skill.
struct CSLearnSkillBookReq : ClientMessage<CSLearnSkillBookReq, 5, 11> {
  uint16_t skill_id = 0;
  uint16_t book_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(skill_id, book_id);
  }
};

// A skill leaves the list.
struct SCForgetSkill : ServerMessage<SCForgetSkill, 5, 11> {
  uint16_t skill_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(skill_id);
  }
};

// Sets a skill's cooldown.
struct SCSetSkillCD : ServerMessage<SCSetSkillCD, 5, 12> {
  uint16_t skill_id = 0;
  uint8_t skill_level = 0;
  MsCountdown skill_cd;

  template <class IO>
  void Fields(IO& io) {
    io(skill_id, skill_level, skill_cd);
  }
};

// The progress of gathering.
struct SCCollectingPer : ServerMessage<SCCollectingPer, 5, 14> {
  uint8_t dir = 0;
  int32_t time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(dir, time);
  }
};

// Shows the effect of a channelled skill.
struct SCOpenSkillReadingEff : ServerMessage<SCOpenSkillReadingEff, 5, 15> {
  uint32_t id = 0;
  uint32_t value = 0;

  template <class IO>
  void Fields(IO& io) {
    io(id, value);
  }
};

using SkillMessages =
    MessageList<CSSkillInfoReq, SCSkillListInfoAck, CSUseSkillReq, SCUpSkillResult, CSUpSkillReq,
                SCLearnSkillResult, CSSynSkillCDReq, SCSkillExpChange, SCTemporaryDelSkillCD, CSNearAttackReq,
                SCBeAttacked, CSSkillReadingReq, SCAttackOutput, CSCollectingReq, CSDelSkillBookReq,
                SCSkillSwitch, SCDelSkillBook, CSLearnSkillBookReq, SCForgetSkill, SCSetSkillCD,
                SCCollectingPer, SCOpenSkillReadingEff>;

}  // namespace ostrel
