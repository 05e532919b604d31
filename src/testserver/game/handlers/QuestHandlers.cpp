#include "testserver/game/handlers/QuestHandlers.h"

#include <algorithm>
#include <memory>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/QuestRules.h"
#include "testserver/game/scene/Scene.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using quests::QuestRules;

Session& RoleSession(Game& game, const Json& args) {
  const Role* role = game.world.FindRole(args["role"].AsString());
  if (role == nullptr) throw ControlError("no such role");
  Session* session = SessionOf(game, role->id);
  if (session == nullptr) throw ControlError("the role is not in the world");
  return *session;
}

}  // namespace

// The NPC a talk request names, by its scene object in the role's scene; 0 for none.
int NpcOf(Game& game, SceneRules& scenes, const Session& session, int64_t obj_id) {
  const Role* role = game.world.FindRole(session.role_id);
  Scene* scene = role != nullptr ? scenes.FindScene(role->scene_id) : nullptr;
  const SceneObject* object = scene != nullptr ? scene->Find(obj_id) : nullptr;
  return object != nullptr && object->entity_type == EntityType::Npc ? object->npc_id : 0;
}

void AddQuestHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
  auto rules = std::make_shared<QuestRules>(game);
  game.npc_task_state = [rules](uint32_t role_id, int npc_id) { return rules->MarkOf(role_id, npc_id); };
  // Whatever changes a role's quests is followed by the marks of the NPCs it sees.
  const auto tell_marks = [&game, scenes](uint32_t role_id) {
    if (Session* session = SessionOf(game, role_id)) scenes->TellNpcMarks(*session);
  };
  game.role_entered.Connect([rules](Session* session, Role*) { rules->Enter(*session); }).Detach();
  game.day_began
      .Connect([&game, rules, tell_marks](int64_t) {
        rules->NewDay();
        for (const Session& session : game.sessions)
          if (session.GetStage() >= Stage::IN_WORLD) tell_marks(session.role_id);
      })
      .Detach();
  game.On<CSTaskListReq>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSTaskListReq&) { rules->SendList(session); });
  game.On<CSTaskCanAccept>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSTaskCanAccept&) {
    rules->SendAcceptable(session);
  });
  // The sub-quest commit and the entrust operation share one type: the entrust operation is the longer body.
  auto entrust_body = std::make_shared<bool>(false);
  game.received
      .Connect([&game, rules, entrust_body, tell_marks](const Session* seen, uint16_t msg_type,
                                                        std::string_view body) {
        *entrust_body = msg_type == CSBookTaskOp::MSG_TYPE && body.size() >= 4;
        if (!*entrust_body) return;
        CSBookTaskOp request;
        Session* session = SessionOf(game, seen->role_id);
        if (session != nullptr && session->GetStage() >= Stage::IN_WORLD && request.Decode(body)) {
          rules->EntrustOp(*session, request);
          tell_marks(session->role_id);
        }
      })
      .Detach();
  game.On<CSConmitSubTaskReq>(
      Stage::IN_WORLD,
      [rules, entrust_body, tell_marks](Game&, Session& session, const CSConmitSubTaskReq& request) {
        if (*entrust_body) return;
        rules->Finish(session, request.task_id);
        tell_marks(session.role_id);
      });
  game.On<CSBookTaskRefreshStar>(
      Stage::IN_WORLD,
      [rules](Game&, Session& session, const CSBookTaskRefreshStar& r) { rules->EntrustStars(session, r); });
  game.On<CSTaskQuickFinish>(Stage::IN_WORLD,
                             [rules, tell_marks](Game&, Session& session, const CSTaskQuickFinish& request) {
                               rules->EntrustQuickFinish(session, request);
                               tell_marks(session.role_id);
                             });
  game.On<CSNpcTalkReq>(Stage::IN_WORLD, [rules, scenes, tell_marks](Game& game, Session& session,
                                                                     const CSNpcTalkReq& request) {
    rules->Talk(session, request.obj_id, NpcOf(game, *scenes, session, request.obj_id), request.func_name);
    tell_marks(session.role_id);
  });
  game.monster_killed
      .Connect([&game, rules, tell_marks](uint32_t role_id, int monster_id, int64_t) {
        if (Session* session = SessionOf(game, role_id)) rules->Killed(*session, monster_id);
        tell_marks(role_id);
      })
      .Detach();
  const auto count_level = [&game, rules, tell_marks](uint32_t role_id) {
    if (Session* session = SessionOf(game, role_id)) rules->CountLevel(*session);
    tell_marks(role_id);
  };
  game.levelled_up.Connect([count_level](uint32_t role_id, int, int) { count_level(role_id); }).Detach();
  game.attrs_changed
      .Connect([count_level](Role* role, const std::vector<AttrChange>& changes) {
        if (std::ranges::any_of(changes,
                                [](const AttrChange& c) { return c.index == OBJ_ATTR::CREATURE_LEVEL; }))
          count_level(role->id);
      })
      .Detach();
  game.On<CSTaskGiveup>(Stage::IN_WORLD,
                        [rules, tell_marks](Game&, Session& session, const CSTaskGiveup& request) {
                          rules->GiveUp(session, request.task_id);
                          tell_marks(session.role_id);
                        });

  const auto command = [&game, &control, rules, tell_marks](std::string name, auto act) {
    control.Add(std::move(name), [&game, rules, act, tell_marks](const Json& args) {
      Session& session = RoleSession(game, args);
      act(*rules, session, args);
      tell_marks(session.role_id);
      return Json::Object();
    });
  };
  command("game/quest/accept",
          [](QuestRules& r, Session& s, const Json& a) { r.Accept(s, a["task_id"].AsInt()); });
  command("game/quest/add", [](QuestRules& r, Session& s, const Json& a) { r.Add(s, a["task_id"].AsInt()); });
  command("game/quest/offer",
          [](QuestRules& r, Session& s, const Json& a) { r.Offer(s, a["task_id"].AsInt()); });
  // A quest's counters grow and it is handed in only by play: monsters killed, NPCs talked to, levels
  // reached.
  // The next star refresh adds a star ({gains: true}) or not, whatever the table's chance.
  command("game/quest/entrust_star",
          [](QuestRules& r, Session& s, const Json& a) { r.ScriptStar(s.role_id, a["gains"].AsBool()); });
}

}  // namespace ostrel::testserver
