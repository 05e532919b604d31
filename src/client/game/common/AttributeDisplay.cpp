/*
 * Writes attributes, grades and numbers into the widgets of a window. The attribute functions walk
 * one table of keys and build the widget names from them; a widget that the window lacks is passed
 * over, so windows may show different selections. The grade function puts up to three numeral
 * pictures side by side, creating the third itself, and the atlas functions spell a number as a
 * row of pictures in a rich text.
 */
#include "client/game/common/AttributeDisplay.h"

#include <cmath>

#include "client/config/TextFormat.h"
#include "client/game/common/CommonTexts.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/UiNodes.h"
#include "engine/base/Log.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel::CommonDataManager {
namespace {

constexpr std::string_view SPEED_KEY = "movespeed";
constexpr std::string_view THIRD_NUMERAL = "img_third_numeral";

// The key is the middle of the widget names and the pointer picks the value: "hp" leads to
// lbl_hp_val, lbl_hp_add and img_hp_add, filled from max_hp. Movement speed stays out of the table
// because its text is a percentage that the caller supplies.
constexpr std::pair<std::string_view, double Attribute::*> ATTR_VIEW_ROWS[] = {
    {"hp", &Attribute::max_hp},
    {"gongji", &Attribute::gong_ji},
    {"fangyu", &Attribute::fang_yu},
    {"mingzhong", &Attribute::ming_zhong},
    {"shanbi", &Attribute::shan_bi},
    {"baoji", &Attribute::bao_ji},
    {"jianren", &Attribute::jian_ren},
    {"fujiashanghai", &Attribute::fujia_shanghai},
    {"dikangshanghai", &Attribute::dikang_shanghai},
};

// Halves round up: 12.5 gives 13, 12.4 gives 12, and -2.5 gives -2.
std::string Rounded(double value) {
  return NumberToText(std::floor(value + 0.5));
}

void ShowValue(const NodeMap& widgets, std::string_view key, std::string text) {
  if (auto* label = widgets.Find<XText>(fmt::format("lbl_{}_val", key))) label->setString(std::move(text));
}

// Says whether the arrow picture is shown and hidden together with the gain or left as it is.
enum class Arrow { FOLLOWS, UNTOUCHED };

// Shows a gain, or hides its label when the gain is 0. A negative gain counts as one and is shown.
// Without the label the function returns early, so the arrow is not touched either.
void ShowGain(const NodeMap& widgets, std::string_view key, double gain, std::string text, Arrow arrow) {
  auto* label = widgets.Find<XText>(fmt::format("lbl_{}_add", key));
  if (label == nullptr) return;
  label->setVisible(gain != 0);
  if (gain != 0) label->setString(std::move(text));
  Node* image = widgets.Find(fmt::format("img_{}_add", key));
  if (image != nullptr && arrow == Arrow::FOLLOWS) image->setVisible(gain != 0);
}

// The picture numbered 0 is the word for ten; zero has a picture of its own, so that a grade of 0 does not
// read as ten.
std::string NumeralImage(int numeral) {
  if (numeral == 0) return ResPath::GetCommon("daxie_ling");
  // The remainder changes only ten among the numerals 1 to 10: 10 % 10 = 0 picks the picture for
  // ten.
  return ResPath::GetCommon(fmt::format("daxie_{}", numeral % 10));
}

void AddThirdNumeral(const XImage& image1, XImage& image2, int numeral) {
  const auto image3 = XImage::create(NumeralImage(numeral));
  // The scales are divisors below, so a scale of 0 means no third picture.
  if (!image3 || image2.getScaleX() == 0 || image2.getScaleY() == 0) return;
  const Size size = image2.getContentSize();
  const Vec2 anchor = image2.getAnchorPoint();
  // The third picture continues the line from the first to the second. It becomes a child of
  // image2, whose scale applies to it, so the step is divided by that scale: a step of 30 at scale
  // 0.5 becomes an offset of 60, which is drawn as 30 again.
  const Vec2 step = image2.getPosition() - image1.getPosition();
  image3->setName(std::string(THIRD_NUMERAL));
  image3->setAnchorPoint(anchor);
  image3->setPosition(size.width * anchor.x + step.x / image2.getScaleX(),
                      size.height * anchor.y + step.y / image2.getScaleY());
  image2.addChild(image3);
}

}  // namespace

// Without a speed percentage the speed label keeps its earlier text.
void FlushAttrView(const NodeMap& widgets, const Attribute& attribute, std::optional<double> speed_percent) {
  for (const auto& [key, field] : ATTR_VIEW_ROWS) ShowValue(widgets, key, Rounded(attribute.*field));
  if (speed_percent) ShowValue(widgets, SPEED_KEY, FormatText("+%s%%", *speed_percent));
}

void FlushNextAttrView(const NodeMap& widgets, const Attribute& attribute,
                       std::optional<double> speed_percent) {
  for (const auto& [key, field] : ATTR_VIEW_ROWS) {
    ShowGain(widgets, key, attribute.*field, "+" + Rounded(attribute.*field), Arrow::FOLLOWS);
  }
  if (!speed_percent) return;
  // move_speed decides only whether the label shows; the text comes from the percentage. The speed
  // arrow is left alone here, unlike in FlushArrowsNextAttrView.
  ShowGain(widgets, SPEED_KEY, attribute.move_speed, FormatText("+%s%%", *speed_percent), Arrow::UNTOUCHED);
}

// Differs from FlushNextAttrView in its texts, which are unrounded and have no plus sign, and in
// the speed arrow, which follows the gain like the others.
void FlushArrowsNextAttrView(const NodeMap& widgets, const Attribute& attribute,
                             std::optional<double> speed_percent) {
  for (const auto& [key, field] : ATTR_VIEW_ROWS) {
    ShowGain(widgets, key, attribute.*field, NumberToText(attribute.*field), Arrow::FOLLOWS);
  }
  if (!speed_percent) return;
  ShowGain(widgets, SPEED_KEY, attribute.move_speed, FormatText("%s%%", *speed_percent), Arrow::FOLLOWS);
}

void FlushUiGradeView(XImage& image1, XImage& image2, int grade) {
  const std::vector<int> numerals = SplitChineseNumerals(grade);
  // The third picture of an earlier call is found by its name and removed first. Otherwise it
  // would remain when a grade with fewer numerals follows, or pile up over repeated calls.
  if (const NodePtr old = image2.getChildByName(THIRD_NUMERAL)) image2.removeChild(old);
  image2.setVisible(numerals.size() > 1);
  // With no numerals the second picture is already hidden, while the first keeps what it showed
  // before.
  if (numerals.empty()) {
    ErrorLog("no numerals for the grade", grade);
    return;
  }
  image1.loadTexture(NumeralImage(numerals[0]));
  if (numerals.size() > 1) image2.loadTexture(NumeralImage(numerals[1]));
  if (numerals.size() > 2) AddThirdNumeral(image1, image2, numerals[2]);
}

// Rebuilds the row from nothing, one picture per character, after the optional leading image. A
// character names its own picture except the colon: "12:30" uses 1, 2, colon, 3 and 0. With an
// empty prefix these come from the common pictures, and images.folder then matters only for the
// leading image.
void SetUiLabelAtlasImage(std::string_view number, XRichText& rich_text, const DigitImages& images) {
  const ResPath::Folder in_folder{images.folder};
  rich_text.removeAllElements();
  if (!images.leading_image.empty()) rich_text.pushBackImage(in_folder(images.leading_image));
  for (const char character : number) {
    const std::string name = character == ':' ? "colon" : std::string(1, character);
    rich_text.pushBackImage(images.prefix.empty() ? ResPath::GetCommon(name)
                                                  : in_folder(std::string(images.prefix) + name));
  }
}

void SetUiLabelAtlasImage(double number, XRichText& rich_text, const DigitImages& images) {
  SetUiLabelAtlasImage(NumberToText(number), rich_text, images);
}

std::shared_ptr<XRichText> CreateLabelAtlasImage(double number) {
  auto rich_text = XRichText::create();
  rich_text->setHorizontalAlignment(RichHAlignment::HA_CENTER);
  rich_text->setVerticalAlignment(RichVAlignment::VA_CENTER);
  rich_text->setIgnoreSize(true);
  SetUiLabelAtlasImage(number, *rich_text);
  return rich_text;
}

}  // namespace ostrel::CommonDataManager
