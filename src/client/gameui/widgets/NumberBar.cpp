/*
 * Turns a number, or a given list of keys, into a row of digit pictures. A record is spelled as
 * text, NumberToList splits it into keys, and FlushImg matches the images to the keys, reusing
 * those it has. UpdateBarPos then aligns the row within the view. The root path must be set before
 * a draw, or nothing is drawn.
 */
#include "client/gameui/widgets/NumberBar.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

constexpr size_t MAX_DIGITS = 20;

std::string WholePart(double number) {
  if (!std::isfinite(number)) return "0";
  // Flooring the absolute value cuts towards zero: -12.7 gives "-12", where flooring the signed
  // value would give -13. It also leaves the format nothing to round up.
  return fmt::format("{}{:.0f}", number < 0 ? "-" : "", std::floor(std::abs(number)));
}

// The digits of a record's whole part, after a "-" when it is negative.
std::string Spell(const AnyValue& record) {
  if (const auto* number = record.As<int64_t>()) return std::to_string(*number);
  if (const auto* number = record.As<int>()) return std::to_string(*number);
  if (const auto* number = record.As<double>()) return WholePart(*number);
  if (const auto* text = record.As<std::string>()) {
    // Whole numbers are tried first, because a double cannot hold every large integer exactly.
    if (const auto number = ParseInteger(*text)) return std::to_string(*number);
    if (const auto number = ParseNumber(*text)) return WholePart(*number);
  }
  ErrorLog("NumberBar was given something that is no number");
  return "0";
}

}  // namespace

void NumberBar::Create(double x, double y, double w, double h, std::string_view path) {
  SetPosition(x, y);
  SetContentSize(w, h);
  SetRootPath(path);
}

void NumberBar::SetRootPath(std::string_view path) {
  root_path_ = ReplaceAll(path, ".png", "");
}

void NumberBar::SetNumber(AnyValue number) {
  // A key list takes precedence over the record in FlushImg, so it has to go before the new number
  // is set.
  num_list_.reset();
  SetData(std::move(number));
}

void NumberBar::SetNumberList(Keys list) {
  num_list_ = std::move(list);
  Flush();
}

NumberBar::Keys NumberBar::NumberToList(const AnyValue& number) const {
  const std::string text = Spell(number);
  const bool is_negative = text.starts_with('-');
  Keys keys;
  // "-305" gives minus, 3, 0, 5, or just the digits when has_minus_ is off. Zero counts as
  // positive and gets a plus if that is on.
  if (is_negative ? has_minus_ : has_plus_) keys.emplace_back(is_negative ? "minus" : "plus");
  const size_t digit_count = std::min(text.size() - (is_negative ? 1 : 0), MAX_DIGITS);
  for (const char digit : text.substr(text.size() - digit_count)) keys.emplace_back(1, digit);
  return keys;
}

void NumberBar::SetGrey(bool is_grey) {
  is_grey_ = is_grey;
  // Images made later take their grey state from is_grey_ in FlushImg.
  for (const auto& image : img_list_) image->setGrey(is_grey);
}

void NumberBar::SetContentSize(double width, double height) {
  BaseRender::SetContentSize(width, height);
  UpdateBarPos();
}

void NumberBar::SetVisible(bool visible) {
  if (number_bar_) number_bar_->setVisible(visible);
}

void NumberBar::SetScale(double scale) {
  if (number_bar_) number_bar_->setScale(scale);
}

void NumberBar::OnFlush() {
  if (GetData() || num_list_) return FlushImg();
  // The row goes with the view's children, so both references to it are dropped as well and the
  // next draw builds a new one.
  GetView()->removeAllChildren();
  img_list_.clear();
  number_bar_.reset();
}

void NumberBar::FlushImg() {
  if (root_path_.empty()) return;
  if (!number_bar_) {
    number_bar_ = XLayout::create();
    number_bar_->setName(std::string(ROW_NAME));
    GetView()->addChild(number_bar_);
  }
  const Keys keys = num_list_ ? *num_list_ : NumberToList(GetData());
  if (!keep_images_) {
    // Going from 1234 to 56 removes the last two images here; with keep_images_ they stay in the
    // list and are hidden below.
    for (; img_list_.size() > keys.size(); img_list_.pop_back()) img_list_.back()->removeFromParent();
  }
  for (size_t i = keys.size(); i < img_list_.size(); ++i) img_list_[i]->setVisible(false);
  while (img_list_.size() < keys.size()) {
    const auto& image = img_list_.emplace_back(XImage::create());
    image->setAnchorPoint({});
    image->setGrey(is_grey_);
    number_bar_->addChild(image);
  }

  double x = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    XImage& image = *img_list_[i];
    // The image may have been hidden by a shorter number before.
    image.setVisible(true);
    // A missing picture must not leave the digit of the number before.
    if (!image.loadTexture(root_path_ + keys[i] + ".png")) image.loadTexture({});
    image.setPosition(x, 0);
    x += image.getContentSize().width + space_;
  }
  // The width includes the space after the last picture: three pictures of 20 with a space of 2
  // make 66.
  number_bar_->setContentWH(x, GetView()->getContentSize().height);
  UpdateBarPos();
}

void NumberBar::UpdateBarPos() {
  if (!number_bar_) return;
  const double share = gravity_ == NumberBarGravity::Left     ? 0
                       : gravity_ == NumberBarGravity::Center ? 0.5
                                                              : 1;
  // The same share sets anchor and position, so in a view 100 wide a centred row has its middle at
  // 50 and a right-aligned row ends at 100. This must be redone when the view's width changes.
  number_bar_->setAnchorPoint(share, 0);
  number_bar_->setPosition(share * GetView()->getContentSize().width, 0);
}

std::unique_ptr<NumberBar> MakeCentredNumberBar(Node& parent, Vec2 at, std::string_view root_path,
                                                std::optional<int> zorder) {
  auto bar = std::make_unique<NumberBar>();
  bar->SetRootPath(root_path);
  bar->SetGravity(NumberBarGravity::Center);
  bar->SetPosition(at.x, at.y);
  parent.addChild(bar->GetView(), zorder);
  return bar;
}

}  // namespace ostrel
