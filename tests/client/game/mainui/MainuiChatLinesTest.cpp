/*
 * Checks the markup written for a chat line in two ways: as the exact string, and as the text that
 * is left once RichTextUtil has parsed it. Comparing both catches markup that looks right but that
 * the parser does not understand. The horn form of a line goes through the same parser, and a
 * voice line with an unusable file name must still give a readable row.
 */
#include "client/game/mainui/MainuiChatLines.h"

#include <gmock/gmock.h>

#include "client/gameui/richtext/RichTextUtil.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/widgets/XRichText.h"
#include "support/LogCapture.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

// What a reader sees of the markup: its text, and the marks that turned into something.
std::string Drawn(const std::string& markup) {
  auto rich = XRichText::create();
  RichTextUtil::ParseRichText(*rich, markup, 18);
  return rich->getString();
}

TEST(MainuiChatLinesTest, EachKindOfLineIsWrittenWithItsChannelSenderAndText) {
  test::TestUi ui;
  struct Case {
    ChatLine line;
    std::string markup;
    std::string drawn;
  };
  // The system line has no sender, so its text follows the channel without a colon, and
  // <(ff0000)boss> turns into a colour mark. The voice file name ends in 85, a length in tenths of
  // a second, which shows as 8.5.
  const std::vector<Case> cases = {
      {{.channel_type = CHANNEL_TYPE::WORLD, .name = "Ann", .content = "hello"},
       "[世界]{wordcolor;e6dfb9;Ann}：hello",
       "[世界]Ann：hello"},
      {{.channel_type = CHANNEL_TYPE::GUILD, .name = "Bo", .content = "hi", .vip_grade = 3},
       "[行会]{wordcolor;e6dfb9;Bo}{wordcolor;ffff00;(vip)}：hi",
       "[行会]Bo(vip)：hi"},
      {{.channel_type = CHANNEL_TYPE::SYSTEM, .content = "<(ff0000)boss> is up"},
       "[系统]{wordcolor;ff0000;boss} is up",
       "[系统]boss is up"},
      {{.channel_type = CHANNEL_TYPE::WORLD,
        .name = "Cy",
        .content = "sound_1700000000_42_85.amr",
        .is_voice = true},
       "[世界]{wordcolor;e6dfb9;Cy}：[语音 8.5秒]",
       "[世界]Cy：[语音 8.5秒]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MainuiChatLines::LineMarkup(c.line), c.markup);
    EXPECT_EQ(Drawn(MainuiChatLines::LineMarkup(c.line)), c.drawn);
  }
}

TEST(MainuiChatLinesTest, PlayersNamesAndTextsShowAsTypedAndNeverBecomeMarks) {
  test::TestUi ui;
  const ChatLine line{.channel_type = CHANNEL_TYPE::WORLD,
                      .name = "{wordcolor;ff0000;GM}",
                      .content = "{openview;1} <(ff0000)red> }{"};
  EXPECT_EQ(Drawn(MainuiChatLines::LineMarkup(line)),
            "[世界]{wordcolor;ff0000;GM}：{openview;1} <(ff0000)red> }{");
  EXPECT_EQ(Drawn(MainuiChatLines::HornMarkup(line)), "{wordcolor;ff0000;GM}:{openview;1} <(ff0000)red> }{");
  // Counting the marks looks at the parser's own pieces rather than at the drawn text.
  const auto pieces = RichTextUtil::Parse2Table(MainuiChatLines::HornMarkup(line));
  const auto marks = std::ranges::count_if(
      pieces, [](const auto& piece) { return std::holds_alternative<RichTextUtil::Mark>(piece); });
  EXPECT_EQ(marks, 1);  // The green of the name, and nothing of the player's.
}

TEST(MainuiChatLinesTest, AVoiceLineOfAForeignNameShowsAPlainVoiceItemAndIsLogged) {
  test::TestUi ui;
  test::LogCapture log;
  // The content carries a path before the file name, so the row shows no length although the name
  // ends in 3, and one error is logged.
  const ChatLine line{.channel_type = CHANNEL_TYPE::WORLD,
                      .name = "Dee",
                      .content = "../../sound_1_2_3.amr",
                      .is_voice = true};
  EXPECT_EQ(Drawn(MainuiChatLines::LineMarkup(line)), "[世界]Dee：[语音]");
  EXPECT_THAT(log.Errors(), testing::SizeIs(1));
}

}  // namespace
}  // namespace ostrel
