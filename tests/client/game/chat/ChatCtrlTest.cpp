// The chat controller against a fake server: channel lines, server tips, private lines and the input box.

#include "client/game/chat/ChatCtrl.h"

#include <gmock/gmock.h>

#include "client/events/MainUIEventType.h"
#include "client/game/chat/ChatMsgInput.h"
#include "client/ports/SettingPort.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "engine/widgets/EditBox.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

struct FakeSetting : SettingPort {
  // Answers for the private chat box alone; any other type reads as unticked. The flag is read on
  // each call, so a test can flip it midway.
  bool GetCheckBoxState(int type) const override { return type == CHECK_BOX_TYPE::SHIELD_PRI_CHAT && shield; }
  bool shield = false;
  Binding binding{*this};
};

class ChatCtrlTest : public testing::Test {
 protected:
  ChatCtrlTest() { role.name = "me"; }
  // Reads through the port, as other parts of the game would, and not through the controller's own
  // data.
  const std::deque<ChatLine>& Lines(int channel) { return ChatPort::Get().GetChannelLines(channel); }

  test::TestUi ui;
  test::Notices notices;
  test::ConnectedGameServer server;
  test::FakeRole role;
  FakeSetting setting;
  ChatCtrl ctrl;
  std::vector<uint64_t> changes;
  // Keeps the id of each announced line in order. Declared after the vector it writes to, so the
  // subscription goes first on destruction.
  Subscription watch =
      GlobalEventSystem->Bind(MainUIEventType::CHAT_CHANGE, [this](uint64_t id) { changes.push_back(id); });
};

TEST_F(ChatCtrlTest, AChannelLineIsFilteredKeptAndAnnounced) {
  // Carries a level and a code that the next message lacks, to show that neither value is carried
  // over into the next line.
  server.Push(SCChannelChatAck{.channel_type = CHANNEL_TYPE::SYSTEM,
                               .name = "",
                               .content = "s",
                               .fengshen_lv = 5,
                               .identifying_code = 9});
  server.Push(SCChannelChatAck{.channel_type = CHANNEL_TYPE::WORLD, .name = "bot", .content = "hello"});
  ASSERT_EQ(Lines(CHANNEL_TYPE::WORLD).size(), 1u);
  const ChatLine& world = Lines(CHANNEL_TYPE::WORLD).front();
  EXPECT_EQ(world.fengshen_lv, 0);
  EXPECT_EQ(world.identifying_code, 0u);
  // The combined channel holds the system line and the world line.
  EXPECT_EQ(Lines(CHANNEL_TYPE::ALL).size(), 2u);
  // One announcement per message, even though each line enters two channels.
  EXPECT_THAT(changes, ElementsAre(1u, 2u));
  EXPECT_THAT(ctrl.Data().GetChatRoleList(CHANNEL_TYPE::WORLD), ElementsAre("bot"));
}

TEST_F(ChatCtrlTest, ThePortsCombinedChannelTakesEveryLineButTheHornsAndKeepsTheLatestHundred) {
  server.Push(SCChannelChatAck{.channel_type = CHANNEL_TYPE::SPEAKER, .name = "Ann", .content = "horn"});
  // With 101 world lines the first, "0", falls out and "1" becomes the oldest. Had the horn been
  // counted, it would not show here, as it came first; its own channel is checked above.
  for (int i = 0; i < 101; ++i) {
    server.Push(
        SCChannelChatAck{.channel_type = CHANNEL_TYPE::WORLD, .name = "Bo", .content = std::to_string(i)});
  }
  EXPECT_EQ(Lines(CHANNEL_TYPE::SPEAKER).size(), 1u);
  const auto& all = Lines(CHANNEL_TYPE::ALL);
  ASSERT_EQ(all.size(), 100u);
  EXPECT_EQ(all.front().content, "1");
  EXPECT_LT(all.front().id, all.back().id);
  // A channel that received nothing gives an empty list.
  EXPECT_THAT(Lines(CHANNEL_TYPE::GUILD), IsEmpty());
}

TEST_F(ChatCtrlTest, ATipIsRoutedByEachOfItsBits) {
  // Both 128 and 16 lead to the system channel, so this one message leaves two lines there.
  server.Push(SCSystemTipsMsg{.tips_type = 128 + 16, .content = "twice"});
  server.Push(SCSystemTipsMsg{.tips_type = 4, .content = "other bit"});
  // No bit is set, so there is no route and the message vanishes.
  server.Push(SCSystemTipsMsg{.tips_type = 0, .content = "dropped"});
  // Bit 1 does not lead to the system channel, so its text must be missing from the list below.
  server.Push(SCSystemTipsMsg{.tips_type = 1, .content = "label"});
  EXPECT_THAT(Lines(CHANNEL_TYPE::SYSTEM),
              ElementsAre(Field(&ChatLine::content, "twice"), Field(&ChatLine::content, "twice"),
                          Field(&ChatLine::content, "other bit")));
}

TEST_F(ChatCtrlTest, AShieldedPrivateLineLeavesNoTrace) {
  setting.shield = true;
  server.Push(SCPrivateChat{.name = "bot", .content = "psst"});
  EXPECT_THAT(Lines(CHANNEL_TYPE::PRIVATE), IsEmpty());
  // Shielding has to stop the announcement too, or listeners would be told of a line that no
  // channel holds.
  EXPECT_THAT(changes, IsEmpty());
  setting.shield = false;
  // The same message is kept once the box is unticked, so the setting is read for each message.
  server.Push(SCPrivateChat{.name = "bot", .content = "psst"});
  EXPECT_EQ(Lines(CHANNEL_TYPE::PRIVATE).size(), 1u);
}

TEST_F(ChatCtrlTest, APrivateLineIsEchoedLocallyAndSent) {
  // The server answers nothing here, so the line found in the private channel was put there by the
  // controller itself.
  ctrl.SendPrivateChatMsg(7, "bot", "hi", CHAT_CONTENT_TYPE::TEXT);
  EXPECT_THAT(server.Take<CSPrivateChatReq>(), ElementsAre(Field(&CSPrivateChatReq::target_name, "bot")));
  ASSERT_EQ(Lines(CHANNEL_TYPE::PRIVATE).size(), 1u);
  EXPECT_EQ(Lines(CHANNEL_TYPE::PRIVATE).front().to_name, "bot");
  // For the player's own line the recent name is the addressee, not "me".
  EXPECT_THAT(ctrl.Data().GetChatRoleList(CHANNEL_TYPE::PRIVATE), ElementsAre("bot"));
}

TEST_F(ChatCtrlTest, HornCountAndMaskedSystemChannel) {
  server.Push(SCSurplusHornCount{.count = 4});
  EXPECT_EQ(ctrl.Data().GetSurplusHorn(), 4u);
  // While masked, a system line is neither announced nor stored: the second call below leaves a
  // single line, not two.
  ctrl.Data().SetPingBiChannel(CHANNEL_TYPE::SYSTEM, true);
  ctrl.AddSystemMsg("x", 0);
  EXPECT_THAT(changes, IsEmpty());
  ctrl.Data().SetPingBiChannel(CHANNEL_TYPE::SYSTEM, false);
  ctrl.AddSystemMsg("x", 0);
  ASSERT_EQ(Lines(CHANNEL_TYPE::SYSTEM).size(), 1u);
  EXPECT_EQ(Lines(CHANNEL_TYPE::SYSTEM).front().send_time_str.size(), 8u);
}

// The input box is a member of the derived fixture, so it is built after the controller and
// destroyed before it.
class ChatInputTest : public ChatCtrlTest {
 protected:
  // Replaces what the box holds; it does not append.
  void Type(const std::string& text) { input.GetInputEdit().setText(text); }
  ChatMsgInput input;
};

TEST_F(ChatInputTest, ALineGoesOutFormattedAndTheWorldCooldownHoldsTheNext) {
  input.SetChannel(CHANNEL_TYPE::WORLD);
  Type(" hi /05 {x} ");
  input.SendTextMsg();
  // The outer blanks are trimmed, /05 becomes a face mark and the typed braces become round ones.
  // The mark's own braces must survive, so typed braces cannot be replaced after it is inserted.
  EXPECT_THAT(server.Take<CSChatReq>(), ElementsAre(Field(&CSChatReq::content, "hi {face;05} (x)")));
  EXPECT_EQ(input.GetInputEdit().getText(), "");
  Type("again");
  input.SendTextMsg();
  EXPECT_THAT(server.Take<CSChatReq>(), IsEmpty());
  // A line held back by the cooldown stays in the box, so the player can send it later without
  // typing it again.
  EXPECT_EQ(input.GetInputEdit().getText(), "again");
  // Ten seconds is the whole cooldown, so this lands exactly on its end, where sending is allowed
  // again.
  Status.NowTime += 10;
  input.SendTextMsg();
  EXPECT_EQ(server.Take<CSChatReq>().size(), 1u);
}

TEST_F(ChatInputTest, RefusalsKeepOrEmptyTheBoxAsTheyShould) {
  // Each case is refused and leaves the text in place. Blanks alone count as empty, yet the box
  // keeps them untrimmed.
  const struct {
    int channel;
    std::string text;
    std::string remind;  // empty: no remind
    bool kept;
  } cases[] = {
      {CHANNEL_TYPE::NEAR, "   ", "请输入聊天内容", true},
      {CHANNEL_TYPE::NEAR, "", "请输入聊天内容", true},
      {CHANNEL_TYPE::NEAR, std::string(240, 'a'), "输入的内容过长", true},
      {CHANNEL_TYPE::SYSTEM, "x", "该频道不能发言", true},
      {CHANNEL_TYPE::PRIVATE, "x", "请先选择私聊对象", true},
  };
  for (const auto& c : cases) {
    input.SetChannel(c.channel);
    Type(c.text);
    input.SendTextMsg();
    EXPECT_THAT(server.Take<CSChatReq>(), IsEmpty()) << c.text;
    // Looks for the notice anywhere in the list, as those of earlier cases are still in it.
    EXPECT_THAT(notices.Shown(), testing::Contains(c.remind)) << c.text;
    EXPECT_EQ(input.GetInputEdit().getText(), c.kept ? c.text : "") << c.text;
  }
}

TEST_F(ChatInputTest, ATextThatLinksPushPastTheByteLimitIsRefused) {
  input.SetChannel(CHANNEL_TYPE::NEAR);
  ctrl.Data().InsertItemTab("6", "剑", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  ctrl.Data().InsertItemTab("6", "盾", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  // In UTF-8 each "[剑]" is 5 bytes, so the typed text has 180 + 10 = 190. Each link grows to a
  // 48-byte item mark with its sixteen fields, which makes 180 + 96 = 276.
  Type(std::string(180, 'a') + "[剑][盾]");
  // Makes sure the typed text alone would pass, so the refusal can only come from the length after
  // the links are expanded.
  ASSERT_LT(input.GetInputEdit().getText().size(), ChatMsgInput::MAX_CHAT_MSG_LEN);
  input.SendTextMsg();
  EXPECT_THAT(server.Take<CSChatReq>(), IsEmpty());
  EXPECT_THAT(notices.Shown(), testing::Contains("输入的内容过长"));
}

TEST_F(ChatInputTest, GmCommandsGoOutOnAnyChannel) {
  input.SetChannel(CHANNEL_TYPE::WORLD);
  // Starts the world cooldown, which would hold back an ordinary line. The emptied box below shows
  // that the command was accepted all the same.
  ctrl.Data().SetChannelCdEndTime(CHANNEL_TYPE::WORLD, Status.NowTime);
  Type("/gm level:add 10");
  input.SendTextMsg();
  // A command must not leave as a chat request, where it would be a line for the channel.
  EXPECT_THAT(server.Take<CSChatReq>(), IsEmpty());
  EXPECT_EQ(input.GetInputEdit().getText(), "");
}

TEST_F(ChatInputTest, APrivateLineGoesToTheAddressee) {
  input.SetChannel(CHANNEL_TYPE::PRIVATE);
  input.SetPrivateRoleName("bot");
  // Choosing the addressee also rewrites the hint in the box to name them.
  EXPECT_EQ(input.GetInputEdit().getPlaceHolder(), "对bot说");
  Type("hello");
  input.SendTextMsg();
  // Private lines use their own request, which names the target, in place of the channel request.
  EXPECT_THAT(server.Take<CSPrivateChatReq>(),
              ElementsAre(testing::AllOf(Field(&CSPrivateChatReq::target_name, "bot"),
                                         Field(&CSPrivateChatReq::content, "hello"))));
}

}  // namespace
}  // namespace ostrel
