/*
 * Feeds markup to the rich text parser and turns the elements it produces back into one short
 * string, so that a case is just a text and the drawing expected of it. Draw clears the log,
 * parses into the shared rich text and describes the elements in order, through Styled for text
 * runs and Describe for nodes; the log then holds the errors of that parse alone. Further tests
 * cover inert links, the limits on marks, escaped names, animations and text attributes. The last
 * one reads the controls of a dialog, which the drawing itself leaves out.
 */
#include "client/gameui/richtext/RichTextUtil.h"

#include <gmock/gmock.h>

#include "client/gameui/richtext/Elements.h"
#include "engine/AnimateSprite.h"
#include "support/FakeRole.h"
#include "support/Stage.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::RichTextUtil {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Passed to the parser by the tests that draw. Styled omits both, so a # or @ suffix in an
// expected string means that the markup changed the colour or the size.
constexpr double SIZE = 18;
constexpr Color3B COLOR{1, 2, 3};

std::string Repeat(std::string_view text, size_t times) {
  // The test reads times before lowering it, so zero gives an empty string and the wrapped value
  // is never used.
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

// A text, then its colour and size where they are not those of the call.
std::string Styled(const std::string& text, Color3B color, double size) {
  return text + (color != COLOR ? "#" + C3b2Str(color) : "") + (size != SIZE ? fmt::format("@{}", size) : "");
}

// "[button]" and "_link_", with a "!" when they take touches; a picture's file name; else the node's size.
std::string Describe(const Node& node) {
  // The cast is unchecked, so a node that gets here must be a Widget.
  const char* touch = static_cast<const Widget&>(node).isTouchEnabled() ? "!" : "";
  if (const auto* button = dynamic_cast<const XButton*>(&node)) {
    return "[" +
           Styled(button->getTitleText(), button->getTitleColor(), button->getTitleLabel()->getFontSize()) +
           "]" + touch;
  }
  if (const auto* label = dynamic_cast<const XText*>(&node)) {
    const std::string line = label->isUnderLine() ? "_" : "";
    return line + Styled(label->getString(), label->getColor(), label->getFontSize()) + line + touch;
  }
  if (const auto* image = dynamic_cast<const XImage*>(&node)) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    return image->getTexturePath().substr(image->getTexturePath().rfind('/') + 1);
  }
  // Nodes made of several parts end up here: {star;2;5} is a row of five stars, each 30 wide, and
  // gives 150x30.
  return fmt::format("{}x{}", node.getContentSize().width, node.getContentSize().height);
}

struct TitledRole : test::FakeRole {
  // Title 7 is the only one with a name. The empty name of the others makes {title;8} draw
  // nothing.
  std::string GetTitleName(int title_id) const override { return title_id == 7 ? "Hero" : ""; }
};

class RichTextUtilTest : public testing::Test {
 protected:
  // {rolename} with this name is drawn as plain text, while another name such as "you" becomes a
  // link.
  RichTextUtilTest() { role_.name = "me"; }

  // The elements that a text gives, separated by "|".
  std::string Draw(std::string_view content, bool ignored_link = false) {
    ui_.log.Clear();
    ParseRichText(*rich_, content, SIZE, COLOR, {.ignored_link = ignored_link});
    std::string drawn;
    for (const XRichElement& element : rich_->getElements()) {
      const auto* run = std::get_if<XRichElementText>(&element);
      // std::get throws on an element that is neither a run nor a custom node, so a further kind
      // of element would fail the test instead of being skipped.
      drawn += (drawn.empty() ? "" : "|") + (run != nullptr
                                                 ? Styled(run->text, run->color, run->style.font_size)
                                                 : Describe(*std::get<XRichElementCustom>(element).node));
    }
    return drawn;
  }

  // Declared first, so it exists before the role and the rich text are made and goes after them.
  test::TestUi ui_;
  TitledRole role_;
  std::shared_ptr<XRichText> rich_ = XUI::CreateRichText();
};

TEST_F(RichTextUtilTest, DrawsEachMarkAndSurvivesEachMistake) {
  // Colours of eight digits lose the first two, so FFFF0000 is drawn as ff0000; the short fff is
  // drawn as ffffff with an error. A size of 1e30 becomes 200, -5 becomes 1 and "big" becomes 20.
  // {star;0;200} gives 200 * 30 = 6000, while two billion stars are cut to 100, hence 3000, with
  // an error. Item counts of 0, -1, x and 65537 draw nothing.
  const struct {
    std::string content;
    // A mark that draws nothing leaves no separator either: {camp;1}{camp;9} expects a single run,
    // as 9 has no name.
    std::string drawn;
    // Empty means that the parse must log no error; otherwise there must be exactly one, and it
    // must contain this text.
    std::string error = {};
  } cases[] = {
      // Syntax.
      {"", ""},
      {"a{newline}b{}c", "a|\n|b|c"},
      {"a}b{c", "a}b{c"},
      {"{r;1;a{b}c}", "a{b#ffff00|c}"},
      {"a{Face;1}b", "a|b", "unknown mark:Face!"},
      {"$GAMENAME$!{gamename}", "Tharnwyld!|Tharnwyld"},
      {"{btn;1;ok;}{checkbox}{channelmark;1}{monster;5}", ""},
      {"{face}{point;a;1;2}{i;ff0000;a}{r;1}{color;ff0000}{team;a}{guildinfo;1}{money;1}{star;1}{moveto;1}"
       "{camp}{title}{colorandsize;ff0000;9}",
       ""},
      // Colour tags.
      {"a<(ff0000)b>c", "a|b#ff0000|c"},
      {"<(ff0000)b)lost>1 > 0 <", "b#ff0000|1 > 0 <"},
      {"a<>b", "a|b", "Str2C3b"},
      {"{color;00ff00;<(ff0000)a>b}", "a#00ff00|b}"},
      // Coloured words.
      {"{wordcolor;FFFF0000;x;a}{color;00ff00;b}", "a#ff0000|b#00ff00"},
      {"{wordcolor;fff;a}", "a#ffffff", "Str2C3b"},
      {"{colorandsize;ffcaae89;28;a}{colorandsize;caae89;big;b}", "a#caae89@28|b#caae89@20"},
      {"{colorandsize;fff;28;a}", "a#ffffff", "Str2C3b"},
      {"{colorandsize;ff0000;1e30;a}{colorandsize;ff0000;-5;b}", "a#ff0000@200|b#ff0000@1"},
      // Names from tables.
      {"{camp;1}{camp;9}", "烈阳#ff7f00"},
      {"{prof}{prof;2}{prof;9}", "通用#ffff00|法师#ffff00"},
      {"{title;7}{title;8}", "Hero#ffff00"},
      {"{money;5;x}{money;6;1}{money;7;2}", "5#ffff00|绑定金币|6#ffff00|绑定元宝|7#ffff00|金币"},
      {"{money;8;3}{money;9;4}", "8#ffff00|元宝|9#ffff00"},
      // Pictures.
      {"{face;01}{face;32}{face;33}{face;0}{face;x}{face;99999999999}{face;64}", "01.png|32.png"},
      {"{face;50}{face;63}{flag;0}", "60x43|60x43|18x18"},
      {"{star;2;5}{star;2;0}{star;2;x}", "150x30"},
      {"{star;0;200}{star;0;2000000000}", "6000x30|3000x30", "too many stars"},
      // Items.
      {"{i;255;a;5}{eq;ff00ff00;b;5:1}{i;ff7c07;c;5}", "_a#0000ff_!|_b#00ff00_!|_c#ff7c07_!"},
      {"{i;ff0000;a;0}{i;ff0000;a;-1}{i;ff0000;a;x}{i;ff0000;a;65537}", ""},
      {"{rolename;ff00ff00;me}", "me#00ff00"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.content);
    EXPECT_EQ(Draw(each.content), each.drawn);
    if (each.error.empty()) {
      EXPECT_THAT(ui_.log.Errors(), IsEmpty());
    } else {
      EXPECT_THAT(ui_.log.Errors(), ElementsAre(HasSubstr(each.error)));
    }
  }
}

TEST_F(RichTextUtilTest, IgnoredLinksAreInertOrLeftOut) {
  const struct {
    // Each text is drawn twice, first with working links and then with ignored_link set. Points,
    // teams and guilds stay as buttons without touch, items and role names become plain runs, and
    // openLink, funcLink and autoFindLink disappear. moveto is the exception and keeps working.
    std::string content, active, ignored;
  } cases[] = {
      {"{point;王城;12;x;2}", "[王城(12,x)]!", "[王城(12,x)]"},
      {"{team;a;1}{guildinfo;1;b}{guildjoin;1;c}{guildjoin}", "[a]!|[b]!|[加入c]!|[加入]!",
       "[a]|[b]|[加入c]|[加入]"},
      {"{i;ff0000;a;5}", "_a#ff0000_!", "a#ff0000"},
      {"{rolename;00ff00;you}", "_you#00ff00_!", "you#00ff00"},
      {"{openLink;90;a}{openLink;90}{openLink}", "_a#1cf21c_!|_邮件#1cf21c_!|_unknown link type:0#1cf21c_!",
       ""},
      {"{funcLink;f;a;ff0000}{funcLink}", "_a#ff0000_!|_NULL#1cf21c_!", ""},
      {"{autoFindLink;1;2;3;a}{autoFindLink}", "_a#1cf21c_!|_NULL#1cf21c_!", ""},
      {"{moveto;1;a}", "_a_!", "_a_!"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Draw(each.content), each.active);
    EXPECT_EQ(Draw(each.content, true), each.ignored);
  }
}

TEST_F(RichTextUtilTest, TheTextAfterTheLastMarkIsCutButNotThatAfterTheLastColourTag) {
  // {monster} draws nothing but still counts as a mark, so it fills up the limit without adding
  // elements to the result.
  EXPECT_EQ(Draw(Repeat("{monster}", MAX_MARKS - 1) + "tail"), "tail");
  // One mark more reaches MAX_MARKS: that mark is still drawn, but the text behind it is lost.
  EXPECT_EQ(Draw(Repeat("{monster}", MAX_MARKS - 1) + "{r;1;a}tail"), "a#ffff00");
  // Empty colour tags count as well. The tag that reaches the limit still colours its text, and
  // the rest follows as one plain run in which the next tag appears as written.
  EXPECT_EQ(Draw(Repeat("<(ff0000)>", MAX_COLOR_TAGS - 1) + "<(ff0000)a>b<(ff0000)c>"),
            "a#ff0000|b<(ff0000)c>");
}

TEST_F(RichTextUtilTest, AnEscapedNameIsDrawnAsItIsWhereverItStands) {
  // The last code points are those that the escape itself uses; they are shown as they are too.
  const std::string name =
      "}{funcLink;f;x};<(ff0000)名)>$GAMENAME$\xEF\xB7\xB0\xEF\xB7\x90\xEF\xB7\x97\xEF\xB7";
  // The name holds what would otherwise close a mark, open another, end a colour tag or be
  // replaced by the game's name. Anything that Escape missed would split the run or change its
  // text.
  const std::string escaped = Escape(name);
  // Plain text, a colour tag and the argument of a mark are cut up by different rules, so the name
  // is tried in all three.
  EXPECT_EQ(Draw(escaped), name);
  EXPECT_EQ(Draw("<(00ff00)" + escaped + ">"), name + "#00ff00");
  EXPECT_EQ(Draw("{rolename;00ff00;" + escaped + "}"), "_" + name + "#00ff00_!");
}

TEST_F(RichTextUtilTest, StarsAndBigFacesPlayTheirAnimations) {
  Draw("{star;2;3}{face;51}");
  ui_.RunFor(0.2);
  std::vector<std::string> stars;
  for (const auto& star : test::FindAll<XImage>(rich_.get())) {
    stars.push_back(fmt::format("{} {}", Describe(*star), star->getPositionX()));
  }
  // Two of the three stars are lit. Each is 30 wide and placed by its middle, which gives 15, 45
  // and 75.
  EXPECT_THAT(stars, ElementsAre("star_1_select.png 15", "star_1_select.png 45", "star_1_lock.png 75"));
  std::vector<std::string> playing;
  for (const auto& sprite : test::FindAll<AnimateSprite>(rich_.get())) {
    if (sprite->isPlaying()) playing.push_back(sprite->getAnimateName());
  }
  // The lit stars have an effect each, the locked one has none, and {face;51} plays face_101.
  EXPECT_THAT(playing, ElementsAre("effect_ui_911", "effect_ui_911", "face_101"));
}

TEST_F(RichTextUtilTest, TextAttributesReachRunsAndLinks) {
  // This overload returns a rich text of its own, placed at the first two numbers of the
  // rectangle.
  const auto rich =
      ParseRichText("a{moveto;1;b}{team;abcd;1}", SIZE, COLOR, {10, 20, 300, 40},
                    {.text_attr = {.opacity = 100, .shadow_offset = Vec2(0, -1), .outline_size = 2}});
  EXPECT_EQ(rich->getPosition(), Vec2(10, 20));
  const auto& run = std::get<XRichElementText>(rich->getElements().at(0));
  EXPECT_EQ(run.opacity, 100);
  EXPECT_TRUE(run.style.shadow && run.style.outline);
  const auto link = test::FindAll<XText>(rich.get()).at(0);
  EXPECT_EQ(link->getOpacity(), 100);
  EXPECT_EQ(link->getStyle().outline, (TextOutline{COLOR4B::BLACK, 2}));
  EXPECT_EQ(link->getStyle().shadow, (TextShadow{COLOR4B::BLACK, {0, -1}}));
  // The button grows with its title: abcd takes 2 * 18, half of SIZE for each letter, so the
  // button is 48 wide and 23 high.
  EXPECT_EQ(test::FindAll<XButton>(rich.get()).at(0)->getContentSize(), Size(2 * SIZE + 12, SIZE + 5));
}

TEST(MarkupTest, ExtractsTheControlsOfAServerDialog) {
  const std::string text = "Go?{btn;2;Yes;Enter,1;}{checkbox;x;Never}{btn}";
  // The comma stays inside the third argument, and a {btn} without arguments still gives an entry,
  // with the default values.
  EXPECT_THAT(ParseBtnTable(text), ElementsAre(BtnEntry{2, "Yes", "Enter,1"}, BtnEntry{}));
  // The x is not a number and is read as 0.
  EXPECT_THAT(ParseCheckBoxTable(text), ElementsAre(CheckBoxEntry{0, "Never"}));
}

}  // namespace
}  // namespace ostrel::RichTextUtil
