/*
 * Shows a rich text, with or without a title, in a popup whose height follows the text. SetContent
 * stores the texts and opens the view; the first load builds the nodes without their final
 * heights, and OnFlush parses the text, measures it and places everything from the result. Closing
 * clears the texts, while the nodes stay until release.
 */
#include "client/gameui/popups/DescTip.h"

#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"

namespace ostrel {
namespace {

// With this anchor a node's position is the middle of its top edge, so it grows downwards.
constexpr Vec2 TOP_CENTER{0.5, 1};
constexpr int CONTENT_ZORDER = 100;

constexpr double TEXT_FONT_SIZE = 22;
constexpr double LINE_SPACE = 5;
constexpr double TEXT_INDENT = 10;
constexpr double BODY_INSET = 40;  // By how much the window's body is narrower than its background.

constexpr double TITLE_FONT_SIZE = 24;
constexpr double TITLE_HEIGHT = 40;
constexpr double TITLE_CENTER_FROM_TOP = 30;

// The room above and below the text.
struct Margins {
  double top;
  double bottom;
};
constexpr Margins PLAIN_MARGINS{10, 10};
// The larger top margin makes room for the title strip: 40 high and centred 30 below the top, it
// reaches from 10 to 50.
constexpr Margins TITLED_MARGINS{50, 20};

}  // namespace

DescTip::DescTip()
    : Singleton(this, "DescTip", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !") {
  config_tab = {{"item_tip_ui_cfg", "layout_desc_tip"}};
  is_modal = is_any_click_close = true;
}

void DescTip::SetContent(std::string content, std::optional<std::string> title) {
  // The texts must be in place before Open, because the flush that follows showing the view reads
  // them from these members.
  content_ = std::move(content);
  title_name_txt_ = std::move(title);
  Open();
}

void DescTip::LoadCallBack(int, int loaded_times) {
  // Building again would add a second set of nodes to the same background.
  if (loaded_times > 1) return;
  XImage& background = ui.Image("img9_bg");
  const double width = background.getContentSize().width;
  // The heights start at 0 because they are known only once OnFlush has measured the text.
  nodes_.scroll = XUI::CreateScrollView(width / 2, 0, width, 0);
  nodes_.scroll->setAnchorPoint(TOP_CENTER);
  background.addChild(nodes_.scroll);

  nodes_.text = XUI::CreateRichText(0, 0, width - TEXT_INDENT, 0);
  nodes_.text->setAnchorPoint(TOP_CENTER);
  nodes_.text->setVerticalSpace(LINE_SPACE);
  nodes_.scroll->addChild(nodes_.text, CONTENT_ZORDER);
  CreateTitleStrip(background);
}

void DescTip::CreateTitleStrip(XImage& background) {
  const Size size{background.getContentSize().width, TITLE_HEIGHT};
  const Vec2 center = size.center();
  nodes_.title_strip = XUI::CreateLayout(center.x, 0, size.width, size.height);
  nodes_.title_strip->setVisible(false);
  background.addChild(nodes_.title_strip, CONTENT_ZORDER);

  if (const auto band = XUI::CreateImageViewScale9(center.x, center.y, size.width, size.height,
                                                   ResPath::GetCommon("bg_101"))) {
    band->setVisible(false);
    nodes_.title_strip->addChild(band);
  }
  nodes_.title = XUI::CreateText(TEXT_INDENT, center.y, size.width - TEXT_INDENT, size.height, "",
                                 {.h_alignment = TextHAlignment::LEFT,
                                  .font_size = TITLE_FONT_SIZE,
                                  .color = COLOR3B::YELLOW,
                                  .v_alignment = TextVAlignment::CENTER});
  // Anchored at the middle of its left edge, the title starts TEXT_INDENT from the strip's left
  // side.
  nodes_.title->setAnchorPoint(0, 0.5);
  nodes_.title_strip->addChild(nodes_.title);
}

void DescTip::OnFlush(const FlushParams&, int) {
  // Parsing comes first: the inner height read below is that of the text just laid out, and every
  // other height follows from it.
  RichTextUtil::ParseRichText(*nodes_.text, content_, TEXT_FONT_SIZE, COLOR3B::COLOR_FFE199);
  XImage& background = ui.Image("img9_bg");
  const Size text{background.getContentSize().width, nodes_.text->getInnerContainerSize().height};
  const Margins margins = title_name_txt_ ? TITLED_MARGINS : PLAIN_MARGINS;
  // A text 100 high gives 10 + 100 + 10 = 120 without a title and 50 + 100 + 20 = 170 with one.
  const double total = margins.top + text.height + margins.bottom;

  nodes_.title->setString(title_name_txt_.value_or(""));
  nodes_.title_strip->setVisible(title_name_txt_.has_value());
  nodes_.title_strip->setPositionY(total - TITLE_CENTER_FROM_TOP);

  // Heights count from the bottom, so distances from the top are subtracted. With a total of 170
  // the scroll view's top is at 120, and its 100 of text leave the bottom margin of 20.
  nodes_.scroll->setPositionY(total - margins.top);
  nodes_.scroll->setContentSize(text);
  nodes_.scroll->setInnerContainerSize(text);
  // The shift keeps the indent on the left: in a width of 300 the text is 290 wide and centred at
  // 155, so it spans 10 to 300.
  nodes_.text->setPosition((text.width + TEXT_INDENT) / 2, text.height);

  background.setContentWH(text.width, total);
  background.setPositionY(total / 2);
  GetRootNode()->setContentWH(text.width - BODY_INSET, total);
}

void DescTip::CloseCallBack() {
  // After closing, GetContent returns an empty text.
  content_.clear();
  title_name_txt_.reset();
}

}  // namespace ostrel
