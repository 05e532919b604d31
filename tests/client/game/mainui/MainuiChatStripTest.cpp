/*
 * Drives the chat strip on a bare layout, without the main window around it. FakeChat holds the
 * lines, and the fixture's Say stores a line there before it tells the strip, so the rows can be
 * compared with the chat by id. Horn lines and notification icons take separate paths, through
 * OpenHorn and the tip row, and leave the list of rows alone. Time passes only through ui.RunFor,
 * which the banner's five seconds depend on.
 */
#include "client/game/mainui/MainuiChatStrip.h"

#include <gmock/gmock.h>

#include <set>

#include "client/game/chat/ChatData.h"
#include "client/game/common/ResPath.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "support/ManifestLabel.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// The chat's lines as a test sets them.
class FakeChat : public ChatPort {
 public:
  // Both results are references to members, so a channel other than ALL gets the empty deque
  // instead of a temporary.
  const std::deque<ChatLine>& GetChannelLines(int channel_type) const override {
    return channel_type == CHANNEL_TYPE::ALL ? lines : none;
  }
  void Say(std::string name, std::string content) {
    lines.push_back({.id = next_id++,
                     .channel_type = CHANNEL_TYPE::WORLD,
                     .name = std::move(name),
                     .content = std::move(content)});
    // Drops the oldest line past the limit as the ids keep rising, so an id never comes back for
    // another line.
    if (lines.size() > ChatData::MAX_CHANNEL_MSG_NUM) lines.pop_front();
  }

  std::deque<ChatLine> lines;
  std::deque<ChatLine> none;
  uint64_t next_id = 1;
  // Declared last, so the lines exist before the binding is made and are destroyed after it.
  Binding binding{*this};
};

class MainuiChatStripTest : public testing::Test {
 protected:
  // The size has to be set before Init, which derives the strip's width from it.
  void Build(double screen_width = 1136) {
    root->SetContentSize({screen_width, 640});
    strip.Init(*root);
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& row : strip.GetList().GetAllItems()) texts.push_back(row->GetRichText()->getString());
    return texts;
  }
  void Say(std::string name, std::string content) {
    chat.Say(std::move(name), std::move(content));
    strip.UpdateWorldChatContent(chat.lines.back());
  }
  static ChatLine Horn(std::string name, std::string content) {
    return {.channel_type = CHANNEL_TYPE::SPEAKER, .name = std::move(name), .content = std::move(content)};
  }

  test::TestUi ui;
  FakeChat chat;
  NodePtr holder = Node::create();
  std::shared_ptr<MainuiMultiLayout> root = MainuiMultiLayout::CreateByParent(*holder);
  MainuiChatStrip strip;
};

TEST_F(MainuiChatStripTest, TheStripTakesWhatTheScreenLeavesUpTo450Points) {
  // Up to the limit the width is the screen's less 750 points: 960 gives 210 and 1136 gives 386.
  // For 1400 that would be 650, which is cut to 450.
  for (const auto& [screen, width] : {std::pair{960.0, 210.0}, {1136.0, 386.0}, {1400.0, 450.0}}) {
    MainuiChatStrip part;
    root->SetContentSize({screen, 640});
    part.Init(*root);
    EXPECT_EQ(part.GetWidth(), width) << screen;
    EXPECT_EQ(part.GetNeedAnimUiLayout()->GetContentSize(), (Size{width, MainuiChatStrip::HEIGHT}));
  }
}

TEST_F(MainuiChatStripTest, NewLinesShowAtTheBottomAndEachDrawsOneRowEvenWhenTheOldestIsDropped) {
  Build();
  Say("Ann", "one");
  Say("Bo", "two");
  ui.RunFor(0.1);
  ChatListView& list = strip.GetList();
  EXPECT_THAT(Shown(), ElementsAre("[世界] Ann：one", "[世界] Bo：two"));
  EXPECT_EQ(list.GetView()->getItems().back(), list.GetItemAt(2)->GetView());

  // Two lines and 120 more make 122 rows given, one for each line. The chat keeps 100, so 22 go:
  // Ann's, Bo's and Cy's 0 to 19, which leaves 20 at the front. Redrawing the whole list at each
  // drop would push the count of given rows far higher.
  for (int i = 0; i < 120; ++i) Say("Cy", std::to_string(i));
  ui.RunFor(0.2);
  EXPECT_EQ(list.GetGivenRows(), 122);
  ASSERT_EQ(list.GetCount(), 100);
  EXPECT_EQ(Shown().front(), "[世界] Cy：20");
  EXPECT_EQ(Shown().back(), "[世界] Cy：119");
  // List items count from 1 and the chat's lines from 0.
  for (int i = 1; i <= list.GetCount(); ++i) EXPECT_EQ(list.GetItemAt(i)->GetMsgId(), chat.lines[i - 1].id);

  strip.UpdateWorldChatContent({});  // Nothing new: nothing drawn.
  EXPECT_EQ(list.GetGivenRows(), 122);
  EXPECT_FALSE(list.GetView()->isTouchEnabled());
}

TEST_F(MainuiChatStripTest, EachHornLineReplacesTheLastAndTheBannerHidesFiveSecondsAfterTheLatest) {
  Build();
  EXPECT_FALSE(strip.IsHornShown());
  // An empty value and one of another type are both ignored and do not open the banner.
  strip.OpenHorn({});
  strip.OpenHorn(AnyValue(std::string("not a line")));
  EXPECT_FALSE(strip.IsHornShown());

  strip.OpenHorn(Horn("Ann", "first"));
  EXPECT_TRUE(strip.IsHornShown());
  EXPECT_EQ(strip.GetHornText()->getString(), "Ann:first");
  ui.RunFor(3);
  strip.OpenHorn(Horn("Bo", "second"));
  EXPECT_EQ(strip.GetHornText()->getString(), "Bo:second");
  // This is 7.5 seconds after the first line but 4.5 after the second, so the banner is still up
  // only because the second line restarted the time. Another 0.7 makes 5.2 and it is gone.
  ui.RunFor(4.5);
  EXPECT_TRUE(strip.IsHornShown());
  ui.RunFor(0.7);
  EXPECT_FALSE(strip.IsHornShown());
  EXPECT_EQ(strip.GetList().GetCount(), 0);  // A horn line is never a strip line.

  strip.OpenHorn(Horn("Cy", "again"));
  EXPECT_TRUE(strip.IsHornShown());
  ui.RunFor(5.2);
  EXPECT_FALSE(strip.IsHornShown());
}

TEST_F(MainuiChatStripTest, NotificationIconsKeepTheOrderOfTheirFirstPostAndTheGiftPackStandsApart) {
  Build();
  MainuiTipRow& row = *strip.GetTipRow();
  const auto x = [](MainUiIcon* icon) { return icon->GetView()->GetPosition().x; };
  MainUiIcon* mail = row.InvateTip(MAINUI_TIP_TYPE::MAIL, 3, {});
  MainUiIcon* team = row.InvateTip(MAINUI_TIP_TYPE::TEAM, 1, {});
  EXPECT_EQ(x(mail), 255);
  EXPECT_EQ(x(team), 310);
  // A count of zero hides the icon and closes its gap of 55 points, so the team icon moves from
  // 310 to 255. The mail icon keeps its place in the order and pushes the team back when it is
  // posted again.
  row.InvateTip(MAINUI_TIP_TYPE::MAIL, 0, {});
  EXPECT_FALSE(mail->IsVisible());
  EXPECT_EQ(x(team), 255);
  EXPECT_EQ(row.InvateTip(MAINUI_TIP_TYPE::MAIL, 2, {}), mail);
  EXPECT_EQ(x(mail), 255);
  EXPECT_EQ(x(team), 310);
  MainUiIcon* gift = row.InvateTip(MAINUI_TIP_TYPE::GODPACKET, 1, {}, {}, 23);
  EXPECT_EQ(x(gift), 55);
  EXPECT_EQ(x(mail), 255);
}

// Each notification icon draws a picture that names its kind of notice ("邮件", not the kind's number "4").
TEST_F(MainuiChatStripTest, EachNotificationIconsPictureNamesWhatItTells) {
  Build();
  MainuiTipRow& row = *strip.GetTipRow();
  std::set<std::string> labels;
  // Walks the kinds by number, so a kind added between these two ends needs its own picture and
  // raises the 13 expected below.
  for (int kind = static_cast<int>(MAINUI_TIP_TYPE::TEAM);
       kind <= static_cast<int>(MAINUI_TIP_TYPE::CHAT_GUILDE); ++kind) {
    MainUiIcon* icon = row.InvateTip(static_cast<MAINUI_TIP_TYPE>(kind), 1, {});
    ASSERT_NE(icon, nullptr) << kind;
    ASSERT_NE(icon->GetIconImage(), nullptr) << kind;
    EXPECT_TRUE(icon->GetIconImage()->isVisible()) << kind;
    const std::string picture = icon->GetIconImage()->getTexturePath();
    const std::string label = test::ManifestLabel(picture);
    EXPECT_NE(label, "(no picture)") << kind << " " << picture;
    EXPECT_TRUE(std::ranges::none_of(label, [](char c) { return c >= '0' && c <= '9'; }))
        << kind << " " << label;
    labels.insert(label);
  }
  EXPECT_EQ(labels.size(), 13u);  // No two kinds look alike.
  EXPECT_EQ(test::ManifestLabel(ResPath::GetMainui("tip_4")), "邮件");
  EXPECT_EQ(test::ManifestLabel(ResPath::GetMainui("tip_11")), "礼包");
}

}  // namespace
}  // namespace ostrel
