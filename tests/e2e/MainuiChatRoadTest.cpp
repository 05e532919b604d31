// The chat strip of the whole client against the real server, with a second player on a raw connection.

#include <gmock/gmock.h>

#include <algorithm>

#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/protocolcommon/protocol/ChatMessages.h"
#include "client/protocolcommon/protocol/LoginMessages.h"
#include "client/protocolcommon/protocol/MainRoleMessages.h"
#include "engine/Director.h"
#include "engine/base/Files.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "native/net/SocketNetManager.h"
#include "support/ServerLogin.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MainuiChatRoadTest : public testing::Test {
 protected:
  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the chat road got stuck");
  }
  void Await(const std::function<bool()>& done) {
    Require(client->RunUntil([&] {
      if (other) other->Poll();
      return done();
    }));
  }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  }

  // A second player enters the world and says these lines, in order.
  void OtherSays(const std::vector<CSChatReq>& lines) {
    const uint32_t role_id =
        server.Control("game/add_role", Json::Object({{"account", "bob"}, {"name", "Bob"}}))["role_id"]
            .AsInt();
    // Bob has a horn left for each of his horn lines.
    const auto horn_lines = std::count_if(lines.begin(), lines.end(), [](const CSChatReq& line) {
      return line.channel_type == CHANNEL_TYPE::SPEAKER;
    });
    server.Control("game/chat/horn_count",
                   Json::Object({{"role", "Bob"}, {"count", static_cast<int>(horn_lines)}}));
    other.emplace();  // After the client's own, which stays the one the client uses.
    other->setConnectHandler([this, role_id, lines](bool, int, NetId net_id) {
      const auto send = [&](const auto& message) {
        std::string body;
        message.Encode(body);
        other->send(net_id, std::remove_cvref_t<decltype(message)>::MSG_TYPE, body);
      };
      send(test::Login("bob"));
      send(CSLoginRoleReq{.role_id = role_id});
      for (CSChatReq line : lines) {
        if (line.content_type == CHAT_CONTENT_TYPE::AUDIO && line.content.empty()) {
          line.content = "sound_1700000000_" + std::to_string(role_id) + "_85.amr";
        }
        send(line);
      }
    });
    other->connectAsyn("127.0.0.1", server.GamePort(), 60'000);
  }

  static std::vector<std::string> StripLines() {
    const auto& strip = static_cast<MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
    std::vector<std::string> texts;
    for (const auto& row : strip.GetList().GetAllItems()) {
      std::string text = row->GetRichText() != nullptr ? row->GetRichText()->getString() : "";
      if (row->GetVoiceBubble() != nullptr && row->GetVoiceBubble()->isVisible())
        text += row->GetVoiceBubble()->getString();
      texts.push_back(text);
    }
    return texts;
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
  std::optional<SocketNetManager> other;
};

TEST_F(MainuiChatRoadTest, AnotherPlayersWorldHornAndVoiceLinesReachTheStripAndTheBanner) {
  EnterWithNewRole();
  auto& strip = static_cast<MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
  OtherSays({
      {.channel_type = CHANNEL_TYPE::WORLD, .content = "hello {openview;1}"},
      {.channel_type = CHANNEL_TYPE::SPEAKER, .content = "buying swords"},
      {.channel_type = CHANNEL_TYPE::GUILD, .content = "heard by nobody else"},
      {.channel_type = CHANNEL_TYPE::WORLD,
       .content = "sound_1700000000_1_85.amr",
       .content_type = CHAT_CONTENT_TYPE::AUDIO},  // Someone else's file: refused by the server.
      {.channel_type = CHANNEL_TYPE::WORLD, .content_type = CHAT_CONTENT_TYPE::AUDIO},
      {.channel_type = CHANNEL_TYPE::WORLD, .content = "last"},
  });
  Await([] { return StripLines().size() == 3 && StripLines().back() == "[世界] Bob：last"; });
  EXPECT_THAT(StripLines(),
              ElementsAre("[世界] Bob：hello {openview;1}", "[世界] Bob：[语音 8.5秒]", "[世界] Bob：last"));
  EXPECT_TRUE(strip.IsHornShown());
  EXPECT_EQ(strip.GetHornText()->getString(), "Bob:buying swords");
  EXPECT_THAT(server.Output(), testing::HasSubstr("not a voice file name of the speaker"));
  client->RunFor(5.3);
  EXPECT_FALSE(strip.IsHornShown());
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(MainuiChatRoadTest, AVoiceMessageHeldOnTheWorldButtonIsUploadedAndComesBackAsAStripLine) {
  EnterWithNewRole();
  auto& strip = static_cast<MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
  const std::string recorded = client->data_dir.path() + "recorded.amr";
  Require(WriteFileAtomic(recorded, "amr bytes"));
  client->binder.answers = {{"call_start_media_record", "true"}, {"call_stop_media_record", recorded}};

  const Vec2 button = test::ScreenCenterOf(*strip.GetRecordButton(CHANNEL_TYPE::WORLD));
  // The login screen is gone once nothing covers the button.
  XButton* world = strip.GetRecordButton(CHANNEL_TYPE::WORLD);
  Await([&] { return Director::Instance->getInput().WidgetAt(button).get() == world; });
  test::Press(button);
  EXPECT_EQ(strip.GetRecorder().GetState(), RecordState::Recording);
  EXPECT_TRUE(strip.GetRecordPanel()->IsVisible());
  client->RunFor(1.5);
  test::Release(button);
  Await([] {
    return StripLines().size() == 1 && StripLines()[0].size() > std::string("[世界] Hero：").size();
  });
  EXPECT_THAT(StripLines()[0], testing::StartsWith("[世界] Hero：[语音 1."));
  EXPECT_EQ(strip.GetRecorder().GetState(), RecordState::Free);
  EXPECT_FALSE(strip.GetRecordPanel()->IsVisible());
  EXPECT_THAT(server.Requests("/upload/upVoice.php"), testing::SizeIs(1));
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(MainuiChatRoadTest, TheBagIconOpensTheBagWindow) {
  EnterWithNewRole();
  auto& strip = static_cast<MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
  const Vec2 icon = test::ScreenCenterOf(*strip.GetBagIcon()->GetIconImage());
  // Taps until nothing of the login screen covers the icon any more.
  Await([&] {
    if (!ViewManager::Instance->IsOpen(ViewName::Bag)) test::Tap(icon);
    return ViewManager::Instance->IsOpen(ViewName::Bag);
  });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
