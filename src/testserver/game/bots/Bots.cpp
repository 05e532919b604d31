/*
 * Makes the bot roles once from the world's config and drives them from the game's turns. Lookups
 * of a bot run Make first, so ids_, online_ and plays_ are filled before they are read. Tick moves
 * the clock now_ms_, from which Start and After count, then handles steps and lines bot by bot and
 * after them the pending answers. A bot has a schedule only between Start and Stop, and without
 * one Tick passes it over. The stage has to be set before the first Tick, the turn that shows the
 * bots already online.
 */
#include "testserver/game/bots/Bots.h"

#include <fmt/core.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {

std::vector<Role*> Bots::All() {
  Make();
  std::vector<Role*> roles;
  for (const uint32_t id : ids_)
    if (Role* role = world_.FindRole(id)) roles.push_back(role);
  return roles;
}

std::vector<Role*> Bots::Online() {
  std::vector<Role*> roles = All();
  std::erase_if(roles, [this](const Role* role) { return !online_[role->id]; });
  return roles;
}

Role* Bots::Find(std::string_view name) {
  Make();
  Role* role = world_.FindRole(name);
  return role != nullptr && IsBot(role->id) ? role : nullptr;
}

// online_ has a key for each bot made, offline ones too: the key tells a bot, the value whether it
// is online.
bool Bots::IsBot(uint32_t role_id) {
  Make();
  return online_.contains(role_id);
}

bool Bots::IsOnline(uint32_t role_id) {
  Make();
  const auto found = online_.find(role_id);
  return found != online_.end() && found->second;
}

bool Bots::SetOnline(uint32_t role_id, bool online) {
  if (!IsBot(role_id)) return false;
  if (online_[role_id] == online) return true;
  // Set before Start, Stop and the signal, so that a listener asking IsOnline gets the new state.
  online_[role_id] = online;
  Role* role = world_.FindRole(role_id);
  if (online) {
    Start(*role);
  } else {
    Stop(role_id);
  }
  online_changed.Emit(role, online);
  return true;
}

const BotScript* Bots::ScriptOf(uint32_t role_id) {
  Make();
  const auto found = plays_.find(role_id);
  return found != plays_.end() ? &found->second.script : nullptr;
}

bool Bots::SetAnswers(uint32_t role_id, const Json& answers) {
  Make();
  const auto found = plays_.find(role_id);
  if (found == plays_.end()) return false;
  const Role* role = world_.FindRole(role_id);
  found->second.script.ReadAnswers(role != nullptr ? role->name : "", answers);
  return true;
}

void Bots::Start(const Role& bot) {
  // Before the first turn now_ms_ is still 0 and would give the schedule a wrong start; that turn
  // starts the online bots itself.
  if (!is_started_ || stage_ == nullptr) return;
  Play& play = plays_.at(bot.id);
  stage_->Show(bot);
  play.schedule.emplace(play.script,
                        Tile{static_cast<int>(bot.attr.GetInt(OBJ_ATTR::ENTITY_X)),
                             static_cast<int>(bot.attr.GetInt(OBJ_ATTR::ENTITY_Y))},
                        now_ms_);
}

void Bots::Stop(uint32_t role_id) {
  // Comes before the schedule check, since a bot online without a stage has no schedule but may
  // have answers waiting.
  std::erase_if(pending_, [role_id](const Pending& pending) { return pending.bot_id == role_id; });
  Play& play = plays_.at(role_id);
  if (!play.schedule) return;
  play.schedule.reset();
  if (stage_ != nullptr) stage_->Hide(role_id);
}

void Bots::Tick(int64_t now_ms) {
  now_ms_ = now_ms;
  if (!is_started_) {
    is_started_ = true;
    for (const Role* bot : Online()) Start(*bot);
  }
  for (auto& [role_id, play] : plays_) {
    if (!play.schedule) continue;
    Role* bot = world_.FindRole(role_id);
    if (bot == nullptr) continue;
    if (const std::optional<Tile> to = play.is_walking ? play.schedule->StepDue(now_ms) : std::nullopt; to) {
      const Tile from{static_cast<int>(bot->attr.GetInt(OBJ_ATTR::ENTITY_X)),
                      static_cast<int>(bot->attr.GetInt(OBJ_ATTR::ENTITY_Y))};
      if (!stage_->Walk(*bot, *to)) {
        ErrorLog(fmt::format("bot {} stops walking: its scene refuses a step onto {}, {}", bot->name, to->x,
                             to->y));
        play.is_walking = false;
      } else {
        // A step whose place the store does not keep (refused, or its turn undone) is taken back, so that the
        // bot stands where the store has it; its next step sets out from there, as after a restart. The place
        // is kept from the tile it stood on, which an undo of the turn gives back to it.
        bot->attr.Set(OBJ_ATTR::ENTITY_X, from.x);
        bot->attr.Set(OBJ_ATTR::ENTITY_Y, from.y);
        if (world_.SetPlace(*bot, bot->scene_id, to->x, to->y))
          world_.Store().OnUndo([this, role_id, from, to = *to] { StepBack(role_id, from, to); });
        else
          StepBack(role_id, from, *to);
      }
    }
    // LineDue counts a line's next time from now, so the loop ends once each due line is said.
    while (const std::optional<size_t> line = play.schedule->LineDue(now_ms))
      stage_->Say(*bot, play.script.lines[*line]);
  }
  while (!pending_.empty() && pending_.front().at_ms <= now_ms) {
    // Taken out of the queue before it runs, because an answer may itself call After or SetOnline,
    // which change pending_.
    const std::function<void()> answer = std::move(pending_.front().answer);
    pending_.pop_front();
    answer();
  }
}

void Bots::StepBack(uint32_t role_id, Tile from, Tile to) {
  Role* bot = world_.FindRole(role_id);
  Play& play = plays_.at(role_id);
  // An undo can come after the bot went offline; with no schedule there is nothing to take back.
  if (bot == nullptr || !play.schedule || stage_ == nullptr) return;
  play.schedule->StandAt(from);
  // Where its scene has it, for the step back.
  bot->attr.Set(OBJ_ATTR::ENTITY_X, to.x);
  bot->attr.Set(OBJ_ATTR::ENTITY_Y, to.y);
  ErrorLog("bot", bot->name, "steps back: the store did not keep its place");
  if (!stage_->Walk(*bot, from)) {
    ErrorLog("bot", bot->name, "stops walking: its scene refuses the step back");
    play.is_walking = false;
  }
}

void Bots::Answer(uint32_t bot_id, std::function<void()> answer) {
  const BotScript* script = ScriptOf(bot_id);
  if (script == nullptr || !IsOnline(bot_id)) return;
  After(bot_id, script->answer_ms, std::move(answer));
}

void Bots::After(uint32_t bot_id, int64_t delay_ms, std::function<void()> act) {
  if (ScriptOf(bot_id) == nullptr || !IsOnline(bot_id)) return;
  // Runs inside the caller's own call, not on the next turn. A negative delay also acts at once,
  // so a caller must itself check for an Approach whose negative after_ms means never.
  if (delay_ms <= 0) return act();
  const int64_t at_ms = now_ms_ + delay_ms;
  // Keeps pending_ sorted, equal times in the order asked: at 1000 with a delay of 500, the new
  // 1500 goes into 1200, 1500, 1800 just before 1800.
  const auto later = std::ranges::upper_bound(pending_, at_ms, {}, &Pending::at_ms);
  pending_.insert(later, {.at_ms = at_ms, .bot_id = bot_id, .answer = std::move(act)});
}

void Bots::Make() {
  if (made_) return;
  // Set before the work, so a refused account or role is not tried again by later calls.
  made_ = true;
  const Json& list = world_.Config()["bots"];
  if (list.Size() == 0) return;
  const auto account_id = world_.AccountId(std::string(ACCOUNT));
  if (!account_id) return Log("bots not made: the store refused their account");
  for (const Json& entry : list.Items()) {
    const std::string name = entry["name"].AsString();
    Role* role = world_.FindRole(name);
    if (role != nullptr && role->account_id != *account_id) {
      Log(fmt::format("bot skipped: another role is named {}", name));
      continue;
    }
    // Sex, profession, level and place are read from the list only for a new role; a bot the store
    // already has keeps its own, while its online flag and script are read anew.
    if (role == nullptr) {
      role = world_.AddRole(*account_id,
                            {.name = name, .sex = entry["sex"].AsInt(), .prof = entry["prof"].AsInt(1)});
      if (role == nullptr) {
        Log(fmt::format("bot {} not made: the store refused it", name));
        continue;
      }
      const int scene_id = entry["scene_id"].AsInt(role->scene_id);
      if (!world_.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, entry["level"].AsDouble(1)}}) ||
          !world_.SetPlace(*role, scene_id, entry["x"].AsInt(), entry["y"].AsInt()))
        Log(fmt::format("bot {}: its level or place was not kept", name));
    }
    ids_.push_back(role->id);
    online_[role->id] = TableFlag(entry["online"], true);
    // The schedule refers to this script in place; a std::map does not move its elements, so the
    // reference holds and SetAnswers changes the same object.
    plays_[role->id].script = BotScript::Parse(name, entry["script"]);
  }
}

}  // namespace ostrel::testserver
