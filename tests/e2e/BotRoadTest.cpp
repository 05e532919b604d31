// The bot players of the real server as a new player meets them: one walks its route within sight and says
// its line to those near, and answers a private line through the chat bar after its answer time.

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/ChatMsgInput.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/SceneObj.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/widgets/EditBox.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* WALKER = "林诗音";  // Walks the path north of the village gate, and talks.

class BotRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, const std::string& step) {
    if (!holds) throw std::runtime_error("the bot road got stuck waiting for " + step);
  }

  // The bot's object in the client's scene, by name.
  static SceneObj* Seen(const std::string& name) {
    for (const auto& [obj_id, role] : Scene::Instance->GetRoleList())
      if (role->GetVo().name == name) return role;
    return nullptr;
  }
  static bool Heard(int channel, const std::string& name, const std::string& content) {
    for (const ChatLine& line : ChatCtrl::Instance->GetChannelLines(channel))
      if (line.name == name && line.content == content) return true;
    return false;
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(BotRoadTest, ThePlayerSeesABotWalkHearsItAndGetsItsAnswer) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"), "the world");
  // From the village's start the path is out of sight; on the path the bots come into it.
  EXPECT_EQ(Seen(WALKER), nullptr);
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 1}, {"x", 61}, {"y", 40}}));
  Require(client->RunUntil([] { return Seen(WALKER) != nullptr; }), "the bot in sight");
  const int64_t obj_id = Seen(WALKER)->GetObjId();
  const TilePoint first = Seen(WALKER)->GetLogicPos();
  Require(client->RunUntil([&] {
    const SceneObj* bot = Scene::Instance->GetObjectByObjId(obj_id);
    return bot != nullptr && !(bot->GetLogicPos() == first);
  }),
          "the bot to walk");
  EXPECT_EQ(Scene::Instance->GetObjectByObjId(obj_id)->GetLogicPos().x, first.x) << "its path runs north";

  Require(client->RunUntil([] { return Heard(CHANNEL_TYPE::NEAR, WALKER, "有人一起去打野狗吗？"); }),
          "the bot's near line");

  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, ChannelLv(CHANNEL_TYPE::PRIVATE)}});
  ChatMsgInput input;
  input.SetChannel(CHANNEL_TYPE::PRIVATE);
  input.SetPrivateRoleName(WALKER);
  input.GetInputEdit().setText("一起去");
  input.SendTextMsg();
  Require(client->RunUntil([] { return Heard(CHANNEL_TYPE::PRIVATE, WALKER, "好呀，一起去"); }),
          "the bot's private answer");
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
