#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "testserver/game/scene/Tile.h"

namespace ostrel::testserver {

// A line a bot says on a channel (near: those who see it; scene; world): first `first_ms` after it comes into
// the world, then every `every_ms` (0 for once).
struct BotLine {
  int channel = 0;
  std::string content;
  int64_t first_ms = 0;
  int64_t every_ms = 0;
};

// What a bot of the world file does, from its entry's "script":
//   route [[x, y], ...]  tiles it walks to in turn, a step every step_ms, and back to the first
//   lines [{channel, content, first_ms, every_ms}]
//   answer_ms            how long it takes to answer a player's request
//   friend, team, trade  "accept" (the default) or "refuse" a friend request or an invitation
//   reply                its answer to a private line, "{}" standing for the player's own words
//   befriend {after_ms, level}  asks each player of at least that level who comes within its sight, and is
//                        neither its friend nor holds it on the blacklist, to be friends, that long after
//                        (once a visit)
//   propose {after_ms, grade}   proposes at that wedding grade (1 or 2) to each unmarried player whose friend
//                        it is, that long after the player enters or they became friends
struct BotScript {
  // A request a bot makes of a player by itself: that long after the player's arrival; never when negative.
  struct Approach {
    int64_t after_ms = -1;
    int value = 0;  // The least level of a friend request, the wedding grade of a proposal.
  };

  static constexpr int64_t STEP_MS = 1000;
  static constexpr int64_t LEAST_EVERY_MS =
      1000;  // A line repeats no faster than this, whatever the file says.

  std::vector<Tile> route;
  int64_t step_ms = STEP_MS;
  std::vector<BotLine> lines;
  int64_t answer_ms = 0;
  bool accepts_friend = true;
  bool accepts_team = true;
  bool accepts_trade = true;
  std::string reply = "收到：{}";
  Approach befriend;
  Approach propose;

  // Entries that make no sense are logged and left out.
  static BotScript Parse(std::string_view bot_name, const Json& script);
  // Sets the answers that `answers` names ({answer_ms, friend, team, trade, reply}) and keeps the others.
  void ReadAnswers(std::string_view bot_name, const Json& answers);
  // The reply to a private line.
  std::string ReplyTo(std::string_view words) const;
};

// When a bot steps and speaks, by the server's clock: the next step towards its route's next tile and the
// next time of each line. Nothing here allocates once it is made, so the game's turns can ask every bot.
class BotSchedule {
 public:
  BotSchedule(const BotScript& script, Tile start, int64_t now_ms);

  // The tile of the step that is due at `now_ms`, if one is; the bot is there from then on. A late turn
  // takes one step and counts the next interval from now, so that a stalled server does not make it run.
  std::optional<Tile> StepDue(int64_t now_ms);
  // The index of a line that is due, the next time counted from now; call again until there is none.
  std::optional<size_t> LineDue(int64_t now_ms);

  Tile At() const { return at_; }
  // The bot stands at `tile` again (a step it took was taken back): its next step sets out from there.
  void StandAt(Tile tile) { at_ = tile; }

 private:
  const BotScript& script_;
  Tile at_;
  size_t target_ = 0;  // The route tile it walks to.
  int64_t next_step_ms_ = 0;
  std::vector<int64_t> next_line_ms_;  // -1 for a line said once already.
};

}  // namespace ostrel::testserver
