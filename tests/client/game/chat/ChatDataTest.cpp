// The chat's histories, recent names, cooldowns, tip bits and the links of a typed text.

#include "client/game/chat/ChatData.h"

#include <gmock/gmock.h>

#include "protocolcommon/protocol/ChatMessages.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ChatDataTest : public testing::Test {
 protected:
  ChatLine Line(int channel, std::string name, std::string content = "hi") {
    return {.channel_type = channel, .name = std::move(name), .content = std::move(content)};
  }
  // Every line is added on behalf of the player "me", the name against which the data tells the
  // player's own lines from those of others.
  void Add(ChatLine line) { data.AddChannelMsg(line, "me"); }

  test::TestUi ui;
  test::Notices notices;
  ChatData data;
};

TEST_F(ChatDataTest, TheHundredAndFirstLinePushesTheOldestOutAndUnreadStaysCapped) {
  // Ids count from 1 and contents from "0", so of 130 lines the kept hundred run from "30" to
  // "129" and the last has id 130.
  for (int i = 0; i < 130; ++i) Add(Line(CHANNEL_TYPE::WORLD, "", std::to_string(i)));
  const ChatData::Channel& world = *data.GetChannel(CHANNEL_TYPE::WORLD);
  ASSERT_EQ(world.msg_list.size(), 100u);
  EXPECT_EQ(world.msg_list.front().content, "30");
  EXPECT_EQ(world.msg_list.back().id, 130u);
  // The unread count stops at the number of lines kept; the thirty that fell out can no longer be
  // read.
  EXPECT_EQ(world.unread_num, 100);
  EXPECT_EQ(data.GetChannel(CHANNEL_TYPE::ALL)->msg_list.size(), 100u);
}

TEST_F(ChatDataTest, AHornLineStaysOutOfAllAndAnUnknownChannelOnlyEntersAll) {
  Add(Line(CHANNEL_TYPE::SPEAKER, "a"));
  // 77 is no known channel, so the line has no list of its own and shows up only in the combined
  // one.
  Add(Line(77, "b"));
  EXPECT_EQ(data.GetChannel(CHANNEL_TYPE::SPEAKER)->msg_list.size(), 1u);
  ASSERT_EQ(data.GetChannel(CHANNEL_TYPE::ALL)->msg_list.size(), 1u);
  EXPECT_EQ(data.GetChannel(CHANNEL_TYPE::ALL)->msg_list.front().name, "b");
  EXPECT_EQ(data.GetChannel(77), nullptr);
  EXPECT_EQ(data.GetChannelCdEndTime(77), 0);
  // An unknown channel reports its cooldown as not ended, even though its end time reads 0 and the
  // time asked about is 0 too.
  EXPECT_FALSE(data.GetChannelCdIsEnd(77, 0));
}

TEST_F(ChatDataTest, RecentNamesKeepTheNewestFifteenAndSkipThePlayer) {
  Add(Line(CHANNEL_TYPE::NEAR, "me"));
  EXPECT_THAT(data.GetChatRoleList(CHANNEL_TYPE::NEAR), IsEmpty());
  ChatLine own = Line(CHANNEL_TYPE::PRIVATE, "me");
  // On a private line sent by the player, the other side's name is in to_name, and that is the one
  // remembered.
  own.to_name = "friend";
  data.AddChannelMsg(own, "me");
  EXPECT_THAT(data.GetChatRoleList(CHANNEL_TYPE::PRIVATE), ElementsAre("friend"));
  // Sixteen names for fifteen places: n0 drops out, the newest is in front.
  for (int i = 0; i < 16; ++i) Add(Line(CHANNEL_TYPE::NEAR, "n" + std::to_string(i)));
  // A name already in the list is neither added twice nor moved to the front, so n15 stays first.
  Add(Line(CHANNEL_TYPE::NEAR, "n10"));
  const auto& names = data.GetChatRoleList(CHANNEL_TYPE::NEAR);
  ASSERT_EQ(names.size(), 15u);
  EXPECT_EQ(names.front(), "n15");
  EXPECT_EQ(names.back(), "n1");
}

TEST_F(ChatDataTest, CooldownEndsTenSecondsAfterTheSend) {
  EXPECT_TRUE(data.GetChannelCdIsEnd(CHANNEL_TYPE::WORLD, 5));
  EXPECT_EQ(data.SetChannelCdEndTime(CHANNEL_TYPE::WORLD, 5), 15);
  // Set at 5, the cooldown ends at 15: still running at 14.9, over at exactly 15.
  EXPECT_FALSE(data.GetChannelCdIsEnd(CHANNEL_TYPE::WORLD, 14.9));
  EXPECT_TRUE(data.GetChannelCdIsEnd(CHANNEL_TYPE::WORLD, 15));
}

TEST(ChatDataBitsTest, ATipTypeSplitsIntoItsBitsHighestFirst) {
  EXPECT_THAT(ChatData::FormattingMsgType(1024 + 1), ElementsAre(1024, 1));
  EXPECT_THAT(ChatData::FormattingMsgType(128 + 16), ElementsAre(128, 16));
  EXPECT_THAT(ChatData::FormattingMsgType(0), IsEmpty());
  // All sixteen low bits are set, so there is one entry for each.
  EXPECT_THAT(ChatData::FormattingMsgType(65535).size(), 16u);
}

TEST_F(ChatDataTest, TypedTextBecomesTheContentToSend) {
  data.InsertFaceTab("07");
  data.InsertPointTab("王城", 10, 20, 3);
  // Two fields are given; the mark sent is padded with zeros to sixteen.
  data.InsertItemTab("6", "屠龙", {1001, 2});
  // A slash takes exactly two digits from 01 to 32, so /123 is face 12 and a "3", while /00 and
  // /33 stay text. Faces need no earlier insert, but a position or an item is linked only when its
  // text matches an inserted one exactly; one insert serves every occurrence.
  const struct {
    std::string typed;
    std::string sent;
  } cases[] = {
      {"  {face;01}  ", "(face;01)"},
      {"a/05b/00/33/123", "a{face;05}b/00/33{face;12}3"},
      {"/07", "{face;07}"},
      {"at 王城(10,20)", "at {point;王城;10;20;3}"},
      {"王城(10,21)", "王城(10,21)"},
      {"[屠龙][屠龙]",
       "{i;6;屠龙;1001:2:0:0:0:0:0:0:0:0:0:0:0:0:0:0}{i;6;屠龙;1001:2:0:0:0:0:0:0:0:0:0:0:0:0:0:0}"},
      {"[x[屠龙]", "[x{i;6;屠龙;1001:2:0:0:0:0:0:0:0:0:0:0:0:0:0:0}"},
      {"[屠 龙]", "[屠 龙]"},
  };
  for (const auto& c : cases) EXPECT_EQ(data.FormattingMsg(c.typed), c.sent) << c.typed;
}

TEST_F(ChatDataTest, LinkLimitsCountWhatTheTextStillShows) {
  data.InsertItemTab("6", "剑", {});
  data.InsertItemTab("6", "剑", {});
  data.InsertItemTab("6", "盾", {});
  // Counts the links standing in the text, so the sword inserted twice and shown twice counts as
  // two.
  EXPECT_EQ(data.ExamineListByEditText("[剑] [剑] [盾]", 2), 3);
  EXPECT_TRUE(data.ExamineEditText("[剑] [剑]", 2));  // the shield's text is gone: dropped
  // The check also prunes: the shield no longer stands in the text, so two of the three inserts
  // remain.
  EXPECT_EQ(data.PendingOf(2).size(), 2u);
  data.InsertItemTab("6", "甲", {});
  data.InsertItemTab("6", "盔", {});
  // Four items exceed the three that a message may show, and the notice says so.
  EXPECT_FALSE(data.ExamineEditText("[剑][剑][甲][盔]", 2));
  EXPECT_THAT(notices.Shown(), ElementsAre("每条消息最多展示3件物品"));
  data.InsertPointTab("城", 1, 2, 3);
  // For positions a single one already gives false.
  EXPECT_FALSE(data.ExamineEditText("城(1,2)", 1));
  for (int i = 1; i <= 5; ++i) data.InsertFaceTab("0" + std::to_string(i));
  EXPECT_FALSE(data.ExamineEditText("/01/02/03/04/05", 3));
  // The five faces that kind 3 refuses pass under kind 0.
  EXPECT_TRUE(data.ExamineEditText("/01/02/03/04/05", 0));
  data.ClearInput();
  EXPECT_THAT(data.PendingOf(3), IsEmpty());
}

}  // namespace
}  // namespace ostrel
