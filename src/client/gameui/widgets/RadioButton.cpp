/*
 * Keeps one button of a group pressed and reports changes of the selection. Clicks arrive at
 * OnClickCallback and go on to SelectIndex, which has ChangeToIndex press and release the buttons
 * and then reports; SetToggleList uses ChangeToIndex alone and so stays silent. The selection is
 * stored as a position, not as a button, so DelToggle has to adjust it along with the list.
 */
#include "client/gameui/widgets/RadioButton.h"

#include <algorithm>

#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"

namespace ostrel {
namespace {

constexpr int BADGE_IMAGE_TAG = 123;
constexpr int BADGE_TEXT_TAG = 321;
constexpr double BADGE_INSET = 15;
constexpr Size BADGE_TEXT_BOX{36, 20};
constexpr double BADGE_FONT_SIZE = 18;
constexpr int FIRST_WIDE_COUNT = 10;
constexpr int MAX_BADGE_COUNT = 99;

RadioButton::Toggle FindToggle(const Node& layout, char last_digit) {
  for (const NodePtr& child : layout.getChildren()) {
    const std::string& name = child->getName();
    // Just the last character is compared, so the digit 0 also fits a name ending in 10. The first
    // fitting button among the direct children wins.
    if (name.find("toggle") == std::string::npos || !name.ends_with(last_digit)) continue;
    if (auto toggle = std::dynamic_pointer_cast<XButton>(child)) return toggle;
  }
  return nullptr;
}

}  // namespace

void RadioButton::SetToggleList(const std::vector<Toggle>& toggles) {
  // A filled group keeps its toggles; Clear has to come first to put others in.
  if (!toggle_list_.empty()) return;
  for (const Toggle& toggle : toggles) AddToggle(toggle);
  ChangeToIndex(1);
}

void RadioButton::SetRadioButton(const Node& layout) {
  std::vector<Toggle> toggles;
  for (char digit = '0'; digit <= '9'; ++digit) {
    Toggle toggle = FindToggle(layout, digit);
    // A gap ends the search: with 0, 1 and 3 present, two toggles are taken.
    if (!toggle) break;
    toggles.push_back(std::move(toggle));
  }
  SetToggleList(toggles);
}

void RadioButton::AddToggle(Toggle toggle) {
  if (!toggle) return;
  // The listener captures the button rather than its position, because DelToggle moves the later
  // ones down. A shared pointer here would make the button own itself.
  toggle->addClickEventListener(
      lifetime_.Guard([this, clicked = toggle.get()] { OnClickCallback(clicked); }));
  toggle_list_.push_back(std::move(toggle));
}

void RadioButton::DelToggle(int index) {
  XButton* toggle = GetToggle(index);
  if (toggle == nullptr) return;
  toggle->removeFromParent();
  toggle_list_.erase(toggle_list_.begin() + index - 1);
  // With 3 selected, deleting 1 leaves the same button selected at 2.
  if (index < select_index_) {
    --select_index_;
  } else if (index == select_index_) {
    // The old position now belongs to another toggle or to none. If the group has become empty,
    // ChangeToIndex(1) finds nothing and 0 is reported.
    select_index_ = 0;
    ChangeToIndex(1);
    ReportSelection();
  }
}

void RadioButton::Clear() {
  toggle_list_.clear();
  select_index_ = 0;
}

XButton* RadioButton::GetToggle(int index) const {
  return index >= 1 && index <= GetCount() ? toggle_list_[index - 1].get() : nullptr;
}

void RadioButton::SelectIndex(int index) {
  if (ChangeToIndex(index)) ReportSelection();
}

bool RadioButton::ChangeToIndex(int index) {
  XButton* toggle = GetToggle(index);
  if (toggle == nullptr) return false;
  toggle->setTogglePressed(true);  // A click on the selected toggle has just released it.
  if (index == select_index_) return false;
  if (XButton* previous = GetToggle(select_index_)) previous->setTogglePressed(false);
  select_index_ = index;
  return true;
}

void RadioButton::SetVisible(bool visible) {
  for (const Toggle& toggle : toggle_list_) toggle->setVisible(visible);
}

void RadioButton::SetToggleVisible(int index, bool visible) {
  if (XButton* toggle = GetToggle(index)) toggle->setVisible(visible);
}

void RadioButton::SetRemindNum(int index, int num) {
  XButton* toggle = GetToggle(index);
  if (toggle == nullptr) return;
  const double x = toggle->getContentSize().width - BADGE_INSET;
  const double y = toggle->getContentSize().height - BADGE_INSET;

  // The badge is looked up by tag on the toggle itself, so later calls reuse it and it stays with
  // its button when positions shift.
  auto image = std::dynamic_pointer_cast<XImage>(toggle->getChildByTag(BADGE_IMAGE_TAG));
  if (!image) {
    image = XUI::CreateImageView(x, y, {});
    toggle->addChild(image, BADGE_IMAGE_TAG, BADGE_IMAGE_TAG);
  }
  image->loadTexture(ResPath::GetCommon(num < FIRST_WIDE_COUNT ? "remind_bg" : "remind_bg2"));
  image->setVisible(num != 0);

  auto text = std::dynamic_pointer_cast<XText>(toggle->getChildByTag(BADGE_TEXT_TAG));
  if (!text) {
    text = XUI::CreateText(x, y, BADGE_TEXT_BOX.width, BADGE_TEXT_BOX.height, {},
                           {.font_size = BADGE_FONT_SIZE});
    toggle->addChild(text, BADGE_TEXT_TAG, BADGE_TEXT_TAG);
  }
  // A count of 150 reads 99.
  text->setString(std::to_string(std::min(num, MAX_BADGE_COUNT)));
  text->setVisible(num != 0);
}

void RadioButton::OnClickCallback(const Node* toggle) {
  const auto found =
      std::ranges::find_if(toggle_list_, [&](const Toggle& held) { return held.get() == toggle; });
  // A button dropped by Clear can still be clicked; it is not found here and nothing happens.
  if (found != toggle_list_.end()) SelectIndex(static_cast<int>(found - toggle_list_.begin()) + 1);
}

void RadioButton::ReportSelection() {
  if (const SelectCallback callback = select_callback_) callback(select_index_);
}

}  // namespace ostrel
