// Feeds arbitrary text to the rich-text and font-tag parsers, and lays out what they make of it.

#include <cstdio>
#include <cstdlib>

#include "client/gameui/richtext/HtmlTextUtil.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

void RequireShown(XRichText& rich_text, const std::string& text) {
  if (rich_text.getString() == text) return;
  std::fputs("an escaped text is not drawn as it was\n", stderr);
  std::abort();
}

void Fuzz(std::string_view text) {
  // One UI serves every input of the run, so the log is cleared at the end of each.
  static test::TestUi ui;
  const auto rich_text = XUI::CreateRichText(0, 0, 300, 100);
  // The text's length picks the link mode, so 4 bytes set ignored_link and 5 leave it false.
  RichTextUtil::ParseRichText(*rich_text, text, XUI::FONT_SIZE, COLOR3B::WHITE,
                              {.ignored_link = text.size() % 2 == 0});
  rich_text->refreshView();
  HtmlTextUtil::SetString(*rich_text, text);
  rich_text->refreshView();
  RichTextUtil::ParseBtnTable(text);
  RichTextUtil::ParseCheckBoxTable(text);

  const std::string plain(text);
  const std::string escaped = RichTextUtil::Escape(plain);
  // For "ab" the markup is "<(ff0000)ab>" and only "ab" may be shown: nothing in the escaped text
  // may act as markup, and nothing of the earlier text may remain.
  RichTextUtil::ParseRichText(*rich_text, "<(ff0000)" + escaped + ">");
  RequireShown(*rich_text, plain);
  // The same escaped form must also come back unchanged through the other parser.
  HtmlTextUtil::SetString(*rich_text, escaped);
  RequireShown(*rich_text, plain);

  ui.Step();
  ui.log.Clear();
}

}  // namespace
}  // namespace ostrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ostrel::Fuzz({reinterpret_cast<const char*>(data), size});
  return 0;
}
