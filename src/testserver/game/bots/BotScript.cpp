#include "testserver/game/bots/BotScript.h"

#include <algorithm>

#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/base/Log.h"

namespace ostrel::testserver {
namespace {

// How far one route tile may lie from the next: a route is a walk, not a jump across the map.
constexpr int MAX_LEG_STEPS = 64;
constexpr std::string_view WORDS = "{}";

// A bot speaks to those near it, its scene or the world.
bool IsBotChannel(int channel) {
  return channel == CHANNEL_TYPE::NEAR || channel == CHANNEL_TYPE::SCENE || channel == CHANNEL_TYPE::WORLD;
}

std::optional<bool> AnswerOf(std::string_view bot_name, const Json& value, std::string_view what) {
  if (value.IsNull()) return std::nullopt;
  const std::string answer = value.AsString();
  if (answer == "accept") return true;
  if (answer == "refuse") return false;
  ErrorLog("bot", bot_name, "has an answer to", what, "that is neither accept nor refuse");
  return std::nullopt;
}

}  // namespace

BotScript BotScript::Parse(std::string_view bot_name, const Json& script) {
  BotScript parsed;
  parsed.step_ms = std::max<int64_t>(script["step_ms"].AsInt64(STEP_MS), 1);
  for (const Json& point : script["route"].Items()) {
    const Tile tile{point.At(0).AsInt(-1), point.At(1).AsInt(-1)};
    if (tile.x < 0 || tile.y < 0 ||
        (!parsed.route.empty() && StepsApart(parsed.route.back(), tile) > MAX_LEG_STEPS)) {
      ErrorLog("bot", bot_name, "has a route tile that is off the map or too far:", tile.x, tile.y);
      parsed.route.clear();
      break;
    }
    parsed.route.push_back(tile);
  }
  for (const Json& line : script["lines"].Items()) {
    BotLine read{.channel = line["channel"].AsInt(-1),
                 .content = line["content"].AsString(),
                 .first_ms = std::max<int64_t>(line["first_ms"].AsInt64(), 0),
                 .every_ms = line["every_ms"].AsInt64()};
    if (read.content.empty() || !IsBotChannel(read.channel)) {
      ErrorLog("bot", bot_name, "has a line without words or on a channel that is not near, scene or world");
      continue;
    }
    if (read.every_ms != 0) read.every_ms = std::max(read.every_ms, LEAST_EVERY_MS);
    parsed.lines.push_back(std::move(read));
  }
  if (script.Has("befriend")) {
    parsed.befriend = {.after_ms = std::max<int64_t>(script["befriend"]["after_ms"].AsInt64(), 0),
                       .value = script["befriend"]["level"].AsInt(1)};
  }
  if (script.Has("propose")) {
    const int grade = script["propose"]["grade"].AsInt(1);
    if (grade == 1 || grade == 2) {
      parsed.propose = {.after_ms = std::max<int64_t>(script["propose"]["after_ms"].AsInt64(), 0),
                        .value = grade};
    } else {
      ErrorLog("bot", bot_name, "proposes at a wedding grade that is neither 1 nor 2");
    }
  }
  parsed.ReadAnswers(bot_name, script);
  return parsed;
}

void BotScript::ReadAnswers(std::string_view bot_name, const Json& answers) {
  answer_ms = std::max<int64_t>(answers["answer_ms"].AsInt64(answer_ms), 0);
  accepts_friend = AnswerOf(bot_name, answers["friend"], "a friend request").value_or(accepts_friend);
  accepts_team = AnswerOf(bot_name, answers["team"], "a team invitation").value_or(accepts_team);
  accepts_trade = AnswerOf(bot_name, answers["trade"], "a trade invitation").value_or(accepts_trade);
  if (answers.Has("reply")) reply = answers["reply"].AsString();
}

std::string BotScript::ReplyTo(std::string_view words) const {
  std::string reply = this->reply;
  if (const size_t at = reply.find(WORDS); at != std::string::npos) reply.replace(at, WORDS.size(), words);
  return reply;
}

namespace {

// The route tile a bot standing at `at` walks to next: the end of the first leg of its route whose steps
// pass there, so that a bot that stopped halfway (the server stopped, say) goes on the way it was going; the
// first tile for a bot off its route.
size_t ResumedTarget(const std::vector<Tile>& route, Tile at) {
  for (size_t leg = 0; leg < route.size(); ++leg) {
    const Tile to = route[(leg + 1) % route.size()];
    for (Tile step = route[leg]; step != to;) {
      const std::optional<int> dir = DirTowards(step, to);
      if (!dir) break;
      step = *StepFrom(step, *dir);
      if (step == at) return (leg + 1) % route.size();
    }
  }
  return 0;
}

}  // namespace

BotSchedule::BotSchedule(const BotScript& script, Tile start, int64_t now_ms)
    : script_(script),
      at_(start),
      target_(ResumedTarget(script.route, start)),
      next_step_ms_(now_ms + script.step_ms) {
  next_line_ms_.reserve(script.lines.size());
  for (const BotLine& line : script.lines) next_line_ms_.push_back(now_ms + line.first_ms);
}

std::optional<Tile> BotSchedule::StepDue(int64_t now_ms) {
  if (script_.route.empty() || now_ms < next_step_ms_) return std::nullopt;
  next_step_ms_ = now_ms + script_.step_ms;
  // A route of one tile, or a bot standing on its target, turns to the next tile first.
  for (size_t tried = 0; tried < script_.route.size() && at_ == script_.route[target_]; ++tried)
    target_ = (target_ + 1) % script_.route.size();
  const std::optional<int> dir = DirTowards(at_, script_.route[target_]);
  if (!dir) return std::nullopt;
  at_ = *StepFrom(at_, *dir);
  return at_;
}

std::optional<size_t> BotSchedule::LineDue(int64_t now_ms) {
  for (size_t i = 0; i < next_line_ms_.size(); ++i) {
    int64_t& next = next_line_ms_[i];
    if (next < 0 || now_ms < next) continue;
    const int64_t every = script_.lines[i].every_ms;
    next = every > 0 ? now_ms + every : -1;
    return i;
  }
  return std::nullopt;
}

}  // namespace ostrel::testserver
