// The horn marquee, which the chat window never makes: it is made over a bare layout and driven here.

#include "client/game/chat/view/ChatHornMarquee.h"

#include <gmock/gmock.h>

#include "client/game/chat/ChatCtrl.h"
#include "client/gameui/XUI.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/HostileNames.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

TEST(ChatHornMarqueeFormatTest, ACrossServerHornNamesItsServer) {
  test::TestUi ui;
  const struct {
    int speaker_type;
    std::string text;
  } cases[] = {{SPEAKER_TYPE::SPEAKER_TYPE_CROSS, "{wordcolor;ffff00;7服-甲}:你好"},
               {SPEAKER_TYPE::SPEAKER_TYPE_LOCAL, "{wordcolor;ffff00;甲}:你好"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ChatHornMarquee::Format(
                  {.speaker_type = c.speaker_type, .server_id = 7, .username = "甲", .content = "你好"}),
              c.text);
  }
}

class ChatHornMarqueeTest : public testing::Test {
 protected:
  ~ChatHornMarqueeTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  test::TestUi ui;
  test::ConnectedGameServer server;
  test::FakeRole role;
  ChatCtrl ctrl;
  std::shared_ptr<XLayout> bar = XUI::CreateLayout(0, 0, 900, 40);
  ChatHornMarquee marquee{*bar, 800, 20};
};

// Every player's screen draws a horn as markup: a name or a line that spells markup shows as it was typed.
TEST_F(ChatHornMarqueeTest, AHostileNameOrLineShowsAsPlainText) {
  for (const std::string& typed : test::HostileNames()) {
    ctrl.Data().AddTransmitInfo({.username = typed, .content = typed});
    ASSERT_TRUE(marquee.UpdateRollTransmit()) << typed;
    EXPECT_EQ(test::DrawnPlain(marquee.GetText()), typed + ":" + typed) << typed;
  }
}

TEST_F(ChatHornMarqueeTest, HornsRollOneAfterAnotherFromRightToLeft) {
  ctrl.Data().AddTransmitInfo({.username = "甲", .content = "一"});
  ctrl.Data().AddTransmitInfo({.username = "乙", .content = "二"});
  ASSERT_TRUE(marquee.UpdateRollTransmit());
  XRichText& text = marquee.GetText();
  EXPECT_TRUE(text.isVisible());
  EXPECT_THAT(text.getString(), testing::HasSubstr("甲"));
  EXPECT_DOUBLE_EQ(text.getPosition().x, 800);
  marquee.UpdateRoll();
  EXPECT_DOUBLE_EQ(text.getPosition().x, 797);
  marquee.Tick(0.055);
  EXPECT_DOUBLE_EQ(text.getPosition().x, 782);

  // The first runs until it has passed 2.5 of its widths beyond the left bound.
  const double width = text.getContentSize().width;
  double last_x = text.getPosition().x;
  while (text.getString().find("甲") != std::string::npos) {
    last_x = text.getPosition().x;
    marquee.UpdateRoll();
  }
  EXPECT_GE(last_x, ChatHornMarquee::LEFT_BOUND - 2.5 * width);
  EXPECT_LT(last_x - 3, ChatHornMarquee::LEFT_BOUND - 2.5 * width);
  EXPECT_THAT(text.getString(), testing::HasSubstr("乙"));
  EXPECT_DOUBLE_EQ(text.getPosition().x, 800);

  // With the queue empty the marquee stops and hides.
  while (marquee.IsRolling()) marquee.UpdateRoll();
  EXPECT_FALSE(text.isVisible());
  marquee.SetComTitleVisible(true);
  EXPECT_FALSE(text.isVisible());
}

}  // namespace
}  // namespace ostrel
