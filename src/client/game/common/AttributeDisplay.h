#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "client/game/common/CommonStruct.h"

namespace ostrel {
class NodeMap;
class XImage;
class XRichText;
}  // namespace ostrel

// Attribute records, grades and numbers on a window's widgets.
namespace ostrel::CommonDataManager {

// These three fill the rows that the layout has. A row's key is its field without the underscore ("gongji";
// "hp" for the hit points). The row "movespeed" is touched only when `speed_percent` is given.

// "lbl_<key>_val" shows the rounded value.
void FlushAttrView(const NodeMap& widgets, const Attribute& attribute,
                   std::optional<double> speed_percent = {});

// "lbl_<key>_add" shows "+" and the rounded gain; it and the arrow "img_<key>_add" hide without a gain.
void FlushNextAttrView(const NodeMap& widgets, const Attribute& attribute,
                       std::optional<double> speed_percent = {});

// The same with the bare values, and with an arrow for the speed too.
void FlushArrowsNextAttrView(const NodeMap& widgets, const Attribute& attribute,
                             std::optional<double> speed_percent = {});

// A grade of 0 to 99 in pictures of Chinese numerals. A third numeral (the "一" of "二十一") is a child of
// `image2`, as far from it as that is from `image1`, so it shows and hides with it.
void FlushUiGradeView(XImage& image1, XImage& image2, int grade);

struct DigitImages {
  std::string_view prefix = {};  // Of the digits' names. Without one the digits are the common atlas's.
  std::string_view folder = "common";
  std::string_view leading_image = {};  // Shown before the digits.
};

// Fills `rich_text` with one picture per character of `number`; a ":" is the picture "colon".
void SetUiLabelAtlasImage(std::string_view number, XRichText& rich_text, const DigitImages& images = {});
void SetUiLabelAtlasImage(double number, XRichText& rich_text, const DigitImages& images = {});

// A centred rich text that takes the size of its digits.
std::shared_ptr<XRichText> CreateLabelAtlasImage(double number);

}  // namespace ostrel::CommonDataManager
