/*
 * Runs scripted bot players inside the game and lets control commands inspect and steer them. One
 * function builds the bot set over the game's world, drives it from the game's tick signal and
 * registers the commands; its result is then passed to the other, which gives the bots a stage.
 * Through that stage, showing, hiding and walking go to the scene rules, while spoken lines become
 * chat messages sent to player sessions.
 */
#include <memory>

#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

// Profession and level are read from the role's attributes, but the online state comes from the
// bot set, so both must be passed in.
Json Describe(Bots& bots, const Role& role) {
  return Json::Object({{"role_id", static_cast<int64_t>(role.id)},
                       {"name", role.name},
                       {"prof", static_cast<int64_t>(role.attr.Get(OBJ_ATTR::ACTOR_PROF))},
                       {"level", static_cast<int64_t>(role.attr.Get(OBJ_ATTR::CREATURE_LEVEL))},
                       {"online", bots.IsOnline(role.id)}});
}

// The bots stand and walk in the scenes of the game; a near line reaches those who see the bot, a scene
// line its scene and a world line everybody in the world.
class SceneBotStage : public BotStage {
 public:
  SceneBotStage(Game& game, std::shared_ptr<SceneRules> scenes) : game_(game), scenes_(std::move(scenes)) {}

  void Show(const Role& bot) override { scenes_->ShowBot(bot); }
  void Hide(uint32_t role_id) override { scenes_->HideBot(role_id); }
  bool Walk(Role& bot, Tile to) override { return scenes_->WalkBot(bot, to); }

  // One message is built and sent unchanged to each listener. Any channel other than NEAR or WORLD
  // falls through to the scene test: a bot in scene 5 is then heard only by sessions whose role
  // has scene_id 5.
  void Say(const Role& bot, const BotLine& line) override {
    const SCChannelChatAck said{.channel_type = static_cast<uint8_t>(line.channel),
                                .name = bot.name,
                                .content = line.content,
                                .sex = static_cast<uint8_t>(bot.attr.Get(OBJ_ATTR::ACTOR_SEX))};
    if (line.channel == CHANNEL_TYPE::NEAR) {
      for (Session* session : scenes_->Watchers(bot.id)) session->Send(said);
      return;
    }
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      // A session whose role is not found in the world is skipped, even for a world line.
      const Role* listener = game_.world.FindRole(session->role_id);
      if (listener != nullptr && (line.channel == CHANNEL_TYPE::WORLD || listener->scene_id == bot.scene_id))
        session->Send(said);
    }
  }

 private:
  // Held by reference, so the game must outlive this stage; the scene rules are kept alive by
  // shared ownership.
  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
};

}  // namespace

std::shared_ptr<Bots> AddBotHandlers(Game& game, ControlRegistry& control) {
  auto bots = std::make_shared<Bots>(game.world);
  // The handler captures the shared pointer by value, so the bots stay alive while it exists, even
  // if the caller drops the returned pointer.
  game.ticked.Connect([bots](int64_t now_ms) { bots->Tick(now_ms); }).Detach();
  control.Add("game/bots/list", [bots](const Json&) {
    Json list = Json::Array();
    for (const Role* role : bots->All()) list.Push(Describe(*bots, *role));
    return list;
  });
  control.Add("game/bots/online", [bots](const Json& args) {
    Role* role = bots->Find(args["name"].AsString());
    if (role == nullptr) throw ControlError("no bot has that name");
    bots->SetOnline(role->id, TableFlag(args["online"], true));
    // Described after the switch, so the reply carries the resulting state.
    return Describe(*bots, *role);
  });
  control.Add("game/bots/answers", [bots](const Json& args) {
    const Role* role = bots->Find(args["name"].AsString());
    if (role == nullptr) throw ControlError("no bot has that name");
    bots->SetAnswers(role->id, args);
    const BotScript& script = *bots->ScriptOf(role->id);
    return Json::Object({{"answer_ms", script.answer_ms},
                         {"friend", script.accepts_friend},
                         {"team", script.accepts_team},
                         {"trade", script.accepts_trade},
                         {"reply", script.reply}});
  });
  return bots;
}

void PlayBotsInScenes(Game& game, Bots& bots, std::shared_ptr<SceneRules> scenes) {
  bots.SetStage(std::make_shared<SceneBotStage>(game, std::move(scenes)));
}

}  // namespace ostrel::testserver
