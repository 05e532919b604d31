/*
 * Checks how font markup is turned into runs of text with a colour, size and outline, mostly by
 * drawing it in a rich text and describing the elements that result. Broken markup has to give
 * usable text, and only a tag without a partner is reported in the log.
 */
#include "client/gameui/richtext/HtmlTextUtil.h"

#include <gmock/gmock.h>

#include "client/gameui/richtext/RichTextUtil.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

// Each run as "text colour size", with a "*" for an outline.
std::string Describe(const XRichText& rich) {
  std::string drawn;
  for (const XRichElement& element : rich.getElements()) {
    // The markup yields text elements only; std::get would throw on another kind.
    const auto& run = std::get<XRichElementText>(element);
    drawn += fmt::format("{}{} {} {}{}", drawn.empty() ? "" : "|", run.text, C3b2Str(run.color),
                         run.style.font_size, run.style.outline ? "*" : "");
  }
  return drawn;
}

TEST(HtmlTextUtilTest, DrawsNestedTagsAndSurvivesBrokenOnes) {
  // Colour and size pass down to inner tags and end with their own tag, while an outline does not
  // pass down. Unreadable values keep what was in force, and a size of 1e9 is cut to 200. An
  // unclosed tag still applies its size of 30 to what follows, but the text before it is lost and
  // one complaint is logged.
  const struct {
    std::string content;
    std::string drawn;
    int complaints = 0;
  } cases[] = {
      {"a{newline}<b>", "a{newline}<b> ffffff 20"},
      {"", ""},
      {"a<font color='#ff0000'>b</font>c", "a ffffff 20|b ff0000 20|c ffffff 20"},
      {"<font color='#ff0000' size='30'>a<font color='#00ff00'>b</font>c</font>",
       "a ff0000 30|b 00ff00 30|c ff0000 30"},
      {"<font color='#ff0000'>a</font><font size='9'>b</font>", "a ff0000 20|b ff0000 9"},
      // An attribute belongs to its own tag alone.
      {"a<font outline_size='2' size='30'>b<font>c</font></font>", "a ffffff 20|b ffffff 30*|c ffffff 30"},
      {"<font>a<font color='#ff0000'>b</font></font>", "a ffffff 20|b ff0000 20"},
      {"<font color=\"#ff0000\" size='big' color='00ff00' outline_size='0'>a</font>", "a ffffff 20"},
      {"<font size='1e9'>a</font>", "a ffffff 200"},
      // A colour is read from its first six digits.
      {"<font color='#00ff00aa'>a</font>", "a 00ff00 20"},
      {"a</font>b<font size='9'>c</font>d", "a ffffff 20|b ffffff 20|c ffffff 9"},
      {"lost<font color='##fffff' size='30'>a", "a ffffff 30", 1},
      {RichTextUtil::Escape("</font><font size='9'>a"), "</font><font size='9'>a ffffff 20"},
  };
  test::TestUi ui;
  const auto rich = XUI::CreateRichText();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.content);
    // The log is emptied for each case so that complaints are not carried over into the next
    // count.
    ui.log.Clear();
    // The same rich text serves all cases, so SetString has to replace the old elements and not
    // add to them.
    HtmlTextUtil::SetString(*rich, each.content);
    EXPECT_EQ(Describe(*rich), each.drawn);
    EXPECT_EQ(ui.log.Count("html格式错误，找不到对应的标签"), each.complaints);
  }
}

TEST(HtmlTextUtilTest, EndlessNestingDoesNotExhaustTheStack) {
  // Deep enough that a parser calling itself once per level would risk running out of stack.
  constexpr int DEPTH = 20000;
  std::string opening, closing;
  for (int level = 0; level < DEPTH; ++level) {
    opening += "<font>";
    closing += "</font>";
  }
  test::LogCapture log;
  // Tags without attributes change nothing, so the letter comes out as one default run.
  EXPECT_THAT(HtmlTextUtil::ParseContent(opening + "a" + closing),
              testing::ElementsAre(HtmlTextUtil::Run{"a"}));
}

}  // namespace
}  // namespace ostrel
