#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/gameui/XUI.h"
#include "client/gameui/richtext/Markup.h"

// Draws marked-up text into a rich-text widget. Markup.h has the syntax and Escape, which every name from
// outside passes before it is inserted; Elements.cpp lists the marks; Links.h says what their links do.
//
//   RichTextUtil::ParseRichText(ui.Rich("rich_tip"), Language::Format("Guild", "ExpelMemberAlert",
//                                                                     RichTextUtil::Escape(name)), 18);
namespace ostrel::RichTextUtil {

// The look of every run and link text of one call.
struct TextAttr {
  int opacity = OPAQUE;
  std::optional<Vec2> shadow_offset = {};
  int outline_size = 0;
};

struct ParseOptions {
  bool ignored_link = false;  // Links are inert, or left out where they are nothing but a link.
  TextAttr text_attr = {};
};

// Replaces the widget's content. `font_size` and `color` are those of plain text.
void ParseRichText(XRichText& rich_text, std::string_view content, double font_size = XUI::FONT_SIZE,
                   Color3B color = COLOR3B::WHITE, const ParseOptions& options = {});

// The same into a new widget of the size of `box`, centred at its x and y.
std::shared_ptr<XRichText> ParseRichText(std::string_view content, double font_size = XUI::FONT_SIZE,
                                         Color3B color = COLOR3B::WHITE, const Rect& box = {0, 0, 1, 1},
                                         const ParseOptions& options = {});

// Appends a run as it is, without looking for marks.
void AddText(XRichText& rich_text, std::string text, double font_size = XUI::FONT_SIZE,
             Color3B color = COLOR3B::WHITE, const TextAttr& text_attr = {});

// A touchable label, and a button that is just larger than its title: how links look.
std::shared_ptr<XText> CreateLinkText(std::string text, double font_size, Color3B color,
                                      const TextAttr& text_attr = {}, bool under_line = true);
std::shared_ptr<XButton> CreateBtn(std::string text, double font_size, Color3B color);

}  // namespace ostrel::RichTextUtil
