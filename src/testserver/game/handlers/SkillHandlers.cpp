#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/PackageRoots.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/SkillStore.h"
#include "testserver/game/handlers/SkillHandlers.h"
#include "testserver/game/handlers/SkillSights.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

// How the skill tables are named and how they name their conditions.
constexpr std::string_view SKILL_PREFIX = "Skill_";
constexpr int MAX_SKILL_LEVEL = 5;
constexpr int COND_DISTANCE = 13;
constexpr int COND_SLD = 21;
// A cast gains this much proficiency, and hurts a monster this much per skill level.
constexpr int EXP_PER_CAST = 10;
constexpr int HURT_PER_LEVEL = 20;
// The attribute type of a skill's buff unless its table names one.
constexpr int BUFF_TYPE = 1;
constexpr int PROF_BASE = 10;

// What the skill rules keep while the server runs, beside what the store holds.
struct SkillState {
  SkillState(Game& game, std::shared_ptr<SceneRules> rules)
      : game(game), rules(std::move(rules)), store(game.world) {}

  Json SkillTable(int skill_id) {
    return FirstRow(game.world.Table(fmt::format("server/config/skill/skillData/Skill_{}.json", skill_id)));
  }
  Json LevelTable(int skill_id, int level) {
    return FirstRow(
        game.world.Table(fmt::format("server/config/skill/skillData/Skill_{}_{}.json", skill_id, level)));
  }
  static Json FirstRow(const Json& table) { return table.IsArray() ? table.At(0) : table; }
  static int Cond(const Json& conds, int code, int fallback) {
    for (const Json& cond : conds.Items())
      if (cond["cond"].AsInt() == code) fallback = cond["value"].AsInt();
    return fallback;
  }

  // The ids of the skills that have a table, listed at the first use: the folder stays as it is while the
  // server runs, and a new role's entry does not wait for a listing of it.
  const std::vector<int>& TabledSkillIds() {
    if (!tabled_skill_ids) tabled_skill_ids = ListTabledSkillIds();
    return *tabled_skill_ids;
  }
  static std::vector<int> ListTabledSkillIds() {
    std::vector<int> ids;
    std::error_code error;
    const std::filesystem::path folder = FindPackageRoot() + "data/config/server/config/skill/skillData";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      int skill_id = 0;
      const std::string name = entry.path().filename().string();
      const auto [end, failure] =
          std::from_chars(name.data() + SKILL_PREFIX.size(), name.data() + name.size(), skill_id);
      if (name.starts_with(SKILL_PREFIX) && failure == std::errc() && std::string_view(end) == ".json" &&
          skill_id > 0)
        ids.push_back(skill_id);
    }
    if (error) ErrorLog("skill: cannot list the skill tables", error.message());
    std::ranges::sort(ids);
    return ids;
  }

  // The role's skills: those of the store, or, at its first entry, every skill of its profession at level 1.
  std::map<int, StoredSkill>& SkillsOf(const Role& role) {
    const auto held = skills.find(role.id);
    if (held != skills.end()) return held->second;
    std::map<int, StoredSkill>& own = skills[role.id];
    if (auto stored = store.Skills(role.id)) {
      own = std::move(*stored);
      return own;
    }
    const int prof = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_PROF)) % PROF_BASE;
    for (const int skill_id : TabledSkillIds()) {
      const Json table = SkillTable(skill_id);
      if (table.IsObject() && table["vocation"].AsInt() == prof && !TableFlag(table["isDelete"]))
        own[skill_id] = {1, 0};
    }
    store.SaveSkills(role.id, own);
    return own;
  }

  int32_t LeftMs(uint32_t role_id, int skill_id) {
    const int64_t left = cooldowns[role_id][skill_id] - game.clock.NowMs();
    return left > 0 ? static_cast<int32_t>(left) : 0;
  }

  SCSkillListInfoAck List(const Role& role) {
    SCSkillListInfoAck list;
    for (const auto& [skill_id, skill] : SkillsOf(role)) {
      list.skill_list.push_back({.skill_id = static_cast<uint16_t>(skill_id),
                                 .skill_level = static_cast<uint8_t>(skill.level),
                                 .skill_cd = {LeftMs(role.id, skill_id)},
                                 .skill_exp = skill.exp,
                                 .is_disable = static_cast<uint8_t>(disabled[role.id].contains(skill_id))});
    }
    return list;
  }

  // Every player in the scene sees it.
  template <class M>
  void Broadcast(int scene_id, const M& message) {
    for (Session* session : game.Sessions(Stage::IN_WORLD)) {
      const Role* role = game.world.FindRole(session->role_id);
      if (role != nullptr && role->scene_id == scene_id) session->Send(message);
    }
  }

  // A cast on a target hurts it by its level; a cast on none, or on the caster, hurts nobody.
  void Hurt(const Role& role, int64_t target, int level, int range) {
    if (target == 0 || target == role.ObjId()) return;
    rules->Fight().Strike(role, target, HURT_PER_LEVEL * level, range);
  }

  bool Holds(int64_t obj_id, int group) const {
    const auto object = buffs.find(obj_id);
    if (object == buffs.end()) return false;
    const auto found = object->second.find(group);
    return found != object->second.end() && found->second > game.clock.NowMs();
  }

  // A skill whose table names a buff puts it on the caster ("on": "self") or on its target. A buff that is
  // spent by a cast ("spent_by_cast", the charged strike) is taken off by the next cast of its skill instead:
  // true then.
  bool GiveBuff(const Role& role, int64_t target, const Json& buff) {
    if (!buff.IsObject()) return false;
    const bool on_self = buff["on"].AsString("self") == "self";
    const int64_t obj_id = on_self ? role.ObjId() : target;
    if (obj_id == 0) return false;
    const auto type = static_cast<uint8_t>(buff["type"].AsInt(BUFF_TYPE));
    const auto group = static_cast<uint8_t>(buff["group"].AsInt());
    std::map<int, int64_t>& held = buffs[obj_id];
    if (TableFlag(buff["spent_by_cast"]) && Holds(obj_id, group)) {
      held.erase(group);
      Broadcast(role.scene_id, SCDelBuff{.obj_id = obj_id, .buff_type = type, .buff_group = group});
      return true;
    }
    const int seconds = buff["seconds"].AsInt();
    held[group] = game.clock.NowMs() + int64_t{seconds} * 1000;
    Broadcast(role.scene_id, SCAddBuff{.obj_id = obj_id,
                                       .buff_id = static_cast<uint16_t>(buff["id"].AsInt()),
                                       .buff_type = type,
                                       .buff_group = group,
                                       .buff_time = {seconds},
                                       .buff_name = buff["name"].AsString()});
    return false;
  }

  // A cast gains proficiency; enough of it for the next level's SLD raises the level.
  void Train(Session& session, const Role& role, int skill_id, StoredSkill& skill) {
    skill.exp += EXP_PER_CAST;
    if (skill.level < MAX_SKILL_LEVEL) {
      const Json next = LevelTable(skill_id, skill.level + 1);
      const int needed = Cond(next["trainConds"], COND_SLD, -1);
      if (next.IsObject() && needed >= 0 && skill.exp >= needed) {
        skill.level += 1;
        skill.exp -= needed;
        session.Send(SCUpSkillResult{.skill_id = static_cast<uint16_t>(skill_id),
                                     .skill_level = static_cast<uint8_t>(skill.level)});
      }
    }
    session.Send(SCSkillExpChange{.skill_id = static_cast<uint16_t>(skill_id),
                                  .skill_exp = static_cast<uint32_t>(skill.exp)});
    store.SaveSkill(role.id, skill_id, skill);
  }

  void Use(Session& session, const CSUseSkillReq& request) {
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) return;
    auto& own = SkillsOf(*role);
    const auto found = own.find(request.skill_id);
    if (found == own.end() || found->second.level <= 0 || disabled[role->id].contains(request.skill_id)) {
      Log("skill: a role cast a skill it cannot use", request.skill_id);
      return;
    }
    StoredSkill& skill = found->second;
    const uint8_t level = static_cast<uint8_t>(skill.level);
    const Json table = SkillTable(request.skill_id);
    const Json buff = table["buff"];
    // While the caster carries the buff that a cast of this skill spends, the cast is the charged strike: it
    // neither waits for nor starts a cooldown.
    const bool is_strike = TableFlag(buff["spent_by_cast"]) && Holds(role->ObjId(), buff["group"].AsInt());
    if (const int32_t left = LeftMs(role->id, request.skill_id); left > 0 && !is_strike) {
      session.Send(SCSetSkillCD{.skill_id = request.skill_id, .skill_level = level, .skill_cd = {left}});
      return;
    }
    const Json level_table = LevelTable(request.skill_id, skill.level);
    const int cooldown = level_table["cooldownTime"].AsInt();
    if (!is_strike) cooldowns[role->id][request.skill_id] = game.clock.NowMs() + cooldown;
    Broadcast(
        role->scene_id,
        SCPerformSkill{
            .obj_id = role->ObjId(), .skill_id = request.skill_id, .skill_level = level, .dir = request.dir});
    const int effect_id = level_table["actions"].At(0)["effect"].AsInt();
    const Json show = table["show_effect"];
    if (!is_strike) ShowCastEffect(game, *rules, *role, request, show, effect_id);
    Hurt(*role, request.obj_id, skill.level, Cond(level_table["spellConds"], COND_DISTANCE, 1));
    PushByCast(*rules, *role, request, table["push"]);
    if (GiveBuff(*role, request.obj_id, buff)) HideCastEffect(game, *rules, *role, show, effect_id);
    if (!is_strike)
      session.Send(SCSetSkillCD{.skill_id = request.skill_id, .skill_level = level, .skill_cd = {cooldown}});
    Train(session, *role, request.skill_id, skill);
  }

  SCGameSetData Options(uint32_t role_id) {
    SCGameSetData data;
    for (const auto& [slot, value] : store.Options(role_id))
      data.save_list[static_cast<uint8_t>(slot)] = {.index = static_cast<uint8_t>(slot), .value = value};
    return data;
  }

  void SaveOptions(const Session& session, const CSGameOptionsSaveReq& request) {
    std::map<int, int32_t> options;
    for (const auto& [slot, option] : request.save_list) {
      if (slot >= GAME_OPTION_SLOTS) {
        Log("options: a slot out of range is dropped", static_cast<int>(slot));
        continue;
      }
      options[slot] = option.value;
    }
    store.SaveOptions(session.role_id, options);
  }

  Game& game;
  std::shared_ptr<SceneRules> rules;
  SkillStore store;
  std::map<uint32_t, std::map<int, StoredSkill>> skills;  // By role id, as loaded.
  std::optional<std::vector<int>> tabled_skill_ids;
  std::map<uint32_t, std::map<int, int64_t>> cooldowns;  // By role and skill: ends on the steady clock.
  std::map<uint32_t, std::map<int, bool>> disabled;      // Switched off by a test.
  std::map<int64_t, std::map<int, int64_t>> buffs;  // By object and buff group: ends on the steady clock.
};

Role& NamedRole(Game& game, const Json& args) {
  Role* role = game.world.FindRole(args["role"].AsString());
  if (role == nullptr) throw ControlError("no such role");
  return *role;
}

void AddSkillCommands(Game& game, const std::shared_ptr<SkillState>& state, ControlRegistry& control) {
  control.Add("game/skill/list", [&game, state](const Json& args) {
    Json list = Json::Array();
    for (const auto& [skill_id, skill] : state->SkillsOf(NamedRole(game, args)))
      list.Push(Json::Object({{"skill_id", skill_id}, {"level", skill.level}, {"exp", skill.exp}}));
    return list;
  });
  control.Add("game/skill/forget", [&game, state](const Json& args) {
    const Role& role = NamedRole(game, args);
    const int skill_id = args["skill_id"].AsInt();
    if (state->SkillsOf(role).erase(skill_id) == 0) throw ControlError("the role has no such skill");
    if (!state->store.ForgetSkill(role.id, skill_id)) throw ControlError("the store cannot take it");
    if (Session* session = game.SessionOf(role.id))
      session->Send(SCForgetSkill{.skill_id = static_cast<uint16_t>(skill_id)});
    return Json::Object();
  });
  control.Add("game/skill/switch", [&game, state](const Json& args) {
    const Role& role = NamedRole(game, args);
    const int skill_id = args["skill_id"].AsInt();
    if (!state->SkillsOf(role).contains(skill_id)) throw ControlError("the role has no such skill");
    const bool off = args["off"].AsBool(true);
    if (off)
      state->disabled[role.id][skill_id] = true;
    else
      state->disabled[role.id].erase(skill_id);
    if (Session* session = game.SessionOf(role.id))
      session->Send(SCSkillSwitch{.skill_id = static_cast<uint16_t>(skill_id),
                                  .switch_off = static_cast<uint8_t>(off)});
    return Json::Object();
  });
}

}  // namespace

void AddSkillHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> rules) {
  const auto state = std::make_shared<SkillState>(game, std::move(rules));
  game.role_entered
      .Connect([state](Session* session, Role* role) { session->Send(state->Options(role->id)); })
      .Detach();
  game.On<CSSkillInfoReq>(Stage::IN_WORLD, [state](Game& game, Session& session, const CSSkillInfoReq&) {
    if (const Role* role = game.world.FindRole(session.role_id)) session.Send(state->List(*role));
  });
  game.On<CSUseSkillReq>(Stage::IN_WORLD, [state](Game&, Session& session, const CSUseSkillReq& request) {
    state->Use(session, request);
  });
  game.On<CSGameOptionsSaveReq>(Stage::IN_WORLD,
                                [state](Game&, Session& session, const CSGameOptionsSaveReq& request) {
                                  state->SaveOptions(session, request);
                                });
  AddSkillCommands(game, state, control);
}

}  // namespace ostrel::testserver
