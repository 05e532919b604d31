// Received chat content: only faces, items and positions that pass their checks stay marks.

#include "client/game/chat/ChatContent.h"

#include <gmock/gmock.h>

#include "client/gameui/richtext/Markup.h"

namespace ostrel {
namespace {

using ChatContent::TokenKind;

// Knows scene 3 alone, 100 wide and 50 high; nullopt tells the check that there is no such scene.
// Valid positions run from 0 to 99 and from 0 to 49.
ChatContent::SceneSize OneScene() {
  return [](int scene_id) -> std::optional<std::pair<int, int>> {
    if (scene_id == 3) return std::pair{100, 50};
    return std::nullopt;
  };
}

// Joins count fields with colons, the first being 1: Zeros(3) gives "1:0:0".
std::string Zeros(int count) {
  std::string fields = "1";
  for (int i = 1; i < count; ++i) fields += ":0";
  return fields;
}

// An item mark needs sixteen numeric fields: fifteen are too few, and fifteen with ":x" make
// sixteen of which the last is no number.
TEST(ChatContentTest, EachMarkIsKeptOnlyWhenItPassesItsCheck) {
  const struct {
    std::string content;
    TokenKind kind;
  } cases[] = {
      {"{face;01}", TokenKind::FACE},
      {"{face;32}", TokenKind::FACE},
      {"{face;33}", TokenKind::OTHER},
      {"{face;00}", TokenKind::OTHER},
      {"{face;1}", TokenKind::OTHER},
      {"{i;6;剑;" + Zeros(16) + "}", TokenKind::ITEM},
      {"{i;6;剑;" + Zeros(15) + "}", TokenKind::OTHER},
      {"{i;6;剑;" + Zeros(15) + ":x}", TokenKind::OTHER},
      {"{point;城;99;49;3}", TokenKind::POINT},
      {"{point;城;100;49;3}", TokenKind::OTHER},
      {"{point;城;-1;0;3}", TokenKind::OTHER},
      {"{point;城;1;1;4}", TokenKind::OTHER},
      {"{openLink;5;x}", TokenKind::OTHER},
      {"{rolename;ff0000;gm}", TokenKind::OTHER},
  };
  for (const auto& c : cases) {
    const auto tokens = ChatContent::Tokenise(c.content, OneScene());
    // A refused mark is not dropped or split: it comes back whole, as one token of kind OTHER.
    ASSERT_EQ(tokens.size(), 1u) << c.content;
    EXPECT_EQ(tokens[0].kind, c.kind) << c.content;
  }
}

TEST(ChatContentTest, UntrustedMarksDrawAsTheTextTheyWere) {
  const std::string content = "a{face;05}b{openLink;5;x}c";
  const auto tokens = ChatContent::Tokenise(content, OneScene());
  // The five are "a", the face, "b", the refused link and "c".
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[3].kind, TokenKind::OTHER);
  const std::string markup = ChatContent::SafeMarkup(tokens);
  const auto pieces = RichTextUtil::Parse2Table(markup);
  // Once escaped, the refused mark is plain text and runs together with its neighbours, so five
  // tokens parse as three pieces.
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(std::get<std::string>(pieces[0]), "a");
  EXPECT_THAT(std::get<RichTextUtil::Mark>(pieces[1]), testing::ElementsAre("face", "05"));
  EXPECT_EQ(std::get<std::string>(pieces[2]), "b{openLink;5;x}c");
}

TEST(ChatContentTest, AnItemNameCannotOpenAMarkOfItsOwn) {
  const std::string content = "{i;6;<(ff0000)x>;" + Zeros(16) + "}";
  const auto pieces = RichTextUtil::Parse2Table(ChatContent::SafeMarkup(content, OneScene()));
  // The name spells markup itself. A single piece shows that it stayed inside the item mark, in
  // escaped form, and unescaping gives the typed name back.
  ASSERT_EQ(pieces.size(), 1u);
  const auto& mark = std::get<RichTextUtil::Mark>(pieces[0]);
  EXPECT_EQ(RichTextUtil::Unescape(mark[2]), "<(ff0000)x>");
}

TEST(ChatContentTest, ANameLosesTheMarkCharacters) {
  // Braces turn into round brackets and the semicolon into its full-width form, so the name can
  // neither close a mark nor split its fields.
  EXPECT_EQ(ChatContent::MarkSafeName("a{b;c}d"), "a(b；c)d");
}

TEST(ChatContentTest, AnUnclosedBraceStaysText) {
  // Without a closing brace there is no mark to check, so the whole string is one text token.
  const auto tokens = ChatContent::Tokenise("x{face;01", OneScene());
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].kind, TokenKind::TEXT);
  EXPECT_EQ(tokens[0].text, "x{face;01");
}

}  // namespace
}  // namespace ostrel
