// The chat of the whole client against the real server and its bot players: the channels, links, private
// talk, horns and server tips.

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/ChatMsgInput.h"
#include "client/game/chat/view/ChatView.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/mainui/MainuiView.h"
#include "client/gameui/XuiBaseView.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ScenePort.h"
#include "e2e/PlayerControls.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::HasSubstr;

constexpr const char* BOT = "风清扬";

class ChatRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, const std::string& step = "") {
    if (!holds) throw std::runtime_error("the chat road got stuck " + step);
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));
    // Old enough to speak on every channel.
    test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, ChannelLv(CHANNEL_TYPE::WORLD)}});
    input.emplace();
  }

  void Say(int channel, const std::string& text) {
    input->SetChannel(channel);
    input->GetInputEdit().setText(text);
    input->SendTextMsg();
  }

  // The strip's rows as they read once drawn.
  static std::vector<std::string> StripLines() {
    auto& strip = static_cast<MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
    std::vector<std::string> texts;
    for (const auto& row : strip.GetList().GetAllItems()) {
      texts.push_back(row->GetRichText() != nullptr ? row->GetRichText()->getString() : "");
    }
    return texts;
  }
  static bool StripShows(const std::string& text) {
    const std::vector<std::string> lines = StripLines();
    return std::ranges::find(lines, text) != lines.end();
  }
  static std::vector<std::string> WindowRows(const ChatView& window) {
    std::vector<std::string> texts;
    const ChatListView* list = window.GetList(window.GetShowIndex());
    if (list == nullptr) return texts;
    for (const auto& row : list->GetAllItems())
      texts.push_back(row->GetRichText() != nullptr ? row->GetRichText()->getString() : "");
    return texts;
  }
  // Where a finger taps the main screen's chat strip: near its corner, clear of its lines and icons.
  static Vec2 StripCorner() {
    auto& strip = static_cast<MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
    const NodePtr background = strip.GetNeedAnimUiLayout()->TextureLayout().getChildren().front();
    return test::ScreenCenterOf(*background) +
           Vec2{background->getContentSize().width / 2 - 15, background->getContentSize().height / 2 - 10};
  }
  static const std::deque<ChatLine>& Lines(int channel) {
    return ChatCtrl::Instance->GetChannelLines(channel);
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
  std::optional<ChatMsgInput> input;
};

TEST_F(ChatRoadTest, ThePlayerTalksWithABotOnTheChannelsWithLinks) {
  EnterWithNewRole();
  ChatData& data = ChatCtrl::Instance->Data();

  Say(CHANNEL_TYPE::WORLD, "大家好");
  Await([] { return StripShows("[世界] Hero：大家好"); });

  // A position link picked into the box goes out as its mark and comes back as a link.
  const int scene = ScenePort::Get().GetSceneId();
  data.InsertPointTab("这里", 10, 12, scene);
  Say(CHANNEL_TYPE::NEAR, "来 这里(10,12)");
  Await([] { return StripShows("[附近] Hero：来 这里(10,12)"); });
  EXPECT_THAT(Lines(CHANNEL_TYPE::NEAR).back().content,
              HasSubstr("{point;这里;10;12;" + std::to_string(scene)));

  // The bot speaks with an item link, a face and a mark that a player may not send, which stays text.
  const std::string item = "{i;6;屠龙刀;1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16}";
  server.Control("game/chat/bot_say", Json::Object({{"name", BOT},
                                                    {"channel", CHANNEL_TYPE::WORLD},
                                                    {"content", "看" + item + "{face;05}{openview;1}"}}));
  Await([] { return !Lines(CHANNEL_TYPE::WORLD).empty() && Lines(CHANNEL_TYPE::WORLD).back().name == BOT; });
  client->RunFor(0.1);
  const std::vector<std::string> lines = StripLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.back(), HasSubstr(std::string("[世界] ") + BOT + "：看"));
  EXPECT_THAT(lines.back(), HasSubstr("屠龙刀"));
  EXPECT_THAT(lines.back(), HasSubstr("{openview;1}"));

  // A server tip for the chat window lands in the system channel and in the strip.
  server.Control("game/chat/tip", Json::Object({{"tips_type", 128}, {"content", "服务器将在五分钟后维护"}}));
  Await([] { return StripShows("[系统] 服务器将在五分钟后维护"); });

  // A tap on the strip, once the scene's loading screen has gone, opens the chat window on the tab last
  // shown; on its World tab the player answers through its input bar.
  ChatView& window = test::OpenChatByItsStrip(*client);
  window.ChangeToIndex(ChatViewIndex::World);
  client->RunFor(0.1);
  const std::vector<std::string> world = WindowRows(window);
  ASSERT_GE(world.size(), 2u);
  EXPECT_EQ(world.front(), "[世界] Hero：大家好");
  window.GetInputEdit()->setText("好刀");
  client->RunFor(11);  // The world channel's cooldown.
  test::Tap(window.GetSendButton());
  Await([&] { return WindowRows(window).back() == "[世界] Hero：好刀"; });
}

TEST_F(ChatRoadTest, PrivateTalkWithABotAndAHornToEveryone) {
  EnterWithNewRole();

  input->SetPrivateRoleName(BOT);
  Say(CHANNEL_TYPE::PRIVATE, "在吗");
  Await([] { return StripShows(std::string("[私聊] ") + BOT + "：收到：在吗"); });
  EXPECT_TRUE(StripShows(std::string("[私聊] 您对") + BOT + "说：在吗"));
  EXPECT_THAT(ChatCtrl::Instance->Data().GetChatRoleList(CHANNEL_TYPE::PRIVATE), Contains(BOT));

  server.Control("game/chat/horn_count", Json::Object({{"role", "Hero"}, {"count", 3}}));
  Await([] { return ChatCtrl::Instance->Data().GetSurplusHorn() == 3; });

  auto& strip = static_cast<MainuiChatStrip&>(*MainuiCtrl::Instance->GetView()->GetChat());
  ChatCtrl::Instance->SendChannelChat(CHANNEL_TYPE::SPEAKER, "收购屠龙刀");
  Await([&] { return strip.IsHornShown(); });
  EXPECT_EQ(strip.GetHornText()->getString(), "Hero:收购屠龙刀");
  EXPECT_EQ(Lines(CHANNEL_TYPE::SPEAKER).back().content, "收购屠龙刀");
  for (const ChatLine& line : Lines(CHANNEL_TYPE::ALL)) EXPECT_NE(line.channel_type, CHANNEL_TYPE::SPEAKER);
}

// The close button slides the window out; the tap that follows it, on the main screen beside the window,
// opens what it taps instead of being taken by the window on its way out.
TEST_F(ChatRoadTest, TheTapAfterTheCloseButtonReachesTheMainScreen) {
  EnterWithNewRole();
  ChatView& window = test::OpenChatByItsStrip(*client);
  const NodePtr close = test::FindByName("btn_close", window.GetRootNode());
  Require(close != nullptr, "without a close button");
  Await([&] { return test::IsReachable(*close); });
  const MainUiIcon* welfare = MainuiCtrl::Instance->GetUiIcon("22");
  Await([&] { return welfare != nullptr && welfare->IsVisible(); });
  const Node& icon = welfare->GetView()->TextureLayout();
  test::Tap(*close);
  client->RunFor(ChatView::SLIDE_TIME / 4);
  ASSERT_TRUE(window.IsOpen());
  EXPECT_FALSE(test::BoxLiesWithin(test::ScreenBox(icon), test::ScreenBox(*window.GetRootNode())));
  test::Tap(icon);
  Await([] { return ViewManager::Instance->IsOpen(ViewName::Welfare); });
  Await([&] { return !window.IsOpen(); });

  // With the welfare window closed by its own button, a tap on the strip while the chat slides out, which
  // lies under the sliding window, brings the window back in.
  XuiBaseView& welfare_window = *ViewManager::Instance->GetView(ViewName::Welfare);
  const NodePtr welfare_close = test::FindByName("btn_close_window", welfare_window.GetRootNode());
  Require(welfare_close != nullptr, "without the welfare window's close button");
  Await([&] { return test::IsReachable(*welfare_close); });
  test::Tap(*welfare_close);
  Await([&] { return !welfare_window.IsOpen(); });
  test::OpenChatByItsStrip(*client);
  client->RunFor(ChatView::SLIDE_TIME * 2);  // Slid in.
  const Vec2 shown = window.GetRootNode()->getPosition();
  test::Tap(*close);
  client->RunFor(ChatView::SLIDE_TIME / 4);
  test::Tap(StripCorner());
  client->RunFor(ChatView::SLIDE_TIME * 2);
  EXPECT_TRUE(window.IsOpen());
  EXPECT_EQ(window.GetRootNode()->getPosition(), shown);
  EXPECT_TRUE(test::IsReachable(*close));
}

}  // namespace
}  // namespace ostrel
