/*
 * Plays short interface effects over the scene: sliding banners, attribute-change popups and a
 * combat-power panel whose number counts up. Banners and the panel are nodes under the interface
 * root that end through their own actions, while text_queue_ and CapabilityEffect remember those
 * that must be found again. Attribute changes are paired into ranges, turned into cells and handed
 * to an actionLabel. The panel goes from PlayCapabilityChangeEffect through timed refreshes to
 * CompleteCapabilityEffect, and until it is forgotten no second panel opens.
 */
#include "client/gameui/board/SceneText.h"

#include <cmath>

#include "client/core/RenderUnit.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/gameui/board/RangedAttributes.h"
#include "client/gameui/widgets/ActionLabel.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/systool/TimerQuest.h"
#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

// Above this a double no longer holds every whole number, and the digits would lie.
constexpr double MAX_SHOWN_NUMBER = 9007199254740991.0;

// Picture names; the first two also serve as keys in text_queue_.
constexpr std::string_view ENTER_SAFE = "enter_safe";
constexpr std::string_view LEAVE_SAFE = "leave_safe";
constexpr std::string_view ENTER_FIGHT = "enter_fight";
constexpr std::string_view LEAVE_FIGHT = "leave_fight";

// Banners start three quarters across the screen and slide to the left, under every other interface node.
constexpr double BANNER_X_SHARE = 3.0 / 4;
constexpr double BANNER_Y = 220;
constexpr Vec2 BANNER_SLIDE{-150, 0};
constexpr double BANNER_SECONDS = 1;
constexpr int BANNER_ZORDER = -1;
constexpr int BANNER_TAG = 0;

// Attribute popups.
constexpr Vec2 ATTR_NAME_POSITION{50, 30};
constexpr Size ATTR_NAME_SIZE{200, 40};
constexpr Vec2 ATTR_BAR_POSITION{80, 20};
constexpr double ATTR_BAR_SPACE = -3;
constexpr double ATTR_CHARACTER_WIDTH =
    15;  // How far the range's maximum moves per character of its minimum.

// The combat-power panel.
constexpr double PANEL_X = 150;
constexpr double PANEL_Y_SHARE = 4.0 / 11;
constexpr int PANEL_PART_ZORDER = 999;  // Also the tag of the background and its caption.
constexpr Vec2 PANEL_BG_POSITION{200, -20};
constexpr Vec2 PANEL_CAPTION_POSITION{85, 47};
// RefreshCapabilityEffect looks the digits up by this tag at each tick, so it must differ from the
// tags of the panel's other children.
constexpr int DIGITS_TAG = 998;
constexpr Vec2 DIGITS_POSITION{200, -50};
constexpr double DIGIT_STEP = 20;
constexpr double DIGIT_OFFSET = -5;
constexpr int GAIN_TAG = 996;
constexpr Vec2 GAIN_START{320, -50};
constexpr Vec2 GAIN_END{320, 0};
constexpr double GAIN_SECONDS = 1;
constexpr Vec2 GAIN_ARROW_POSITION{-20, 0};
constexpr double GAIN_DIGIT_STEP = 18;
constexpr double GAIN_DIGIT_OFFSET = -15;
constexpr double GAIN_DIGIT_SCALE = 0.8;

// Also refuses NaN and the infinities. Negative numbers pass, so callers that cannot show them
// test the sign themselves.
bool IsShowable(double number) {
  return std::isfinite(number) && std::abs(number) <= MAX_SHOWN_NUMBER;
}

// The decimal digits of a whole number from 0 up.
std::string Digits(double number) {
  // The sign goes before the rounding, so -7.5 gives "7". The format writes neither a point nor an
  // exponent, which leaves one character per picture.
  return fmt::format("{:.0f}", std::floor(std::abs(number)));
}

// Puts one picture per digit on `holder`; the i-th digit from the left (from 1) lies at x = i * step +
// offset.
void DrawDigits(Node& holder, double number, const ResPath::Folder& folder, std::string_view prefix,
                double step, double offset, double scale = 1) {
  // A redraw replaces the former number, which may have had more digits.
  holder.removeAllChildren();
  const std::string digits = Digits(number);
  for (size_t i = 0; i < digits.size(); ++i) {
    const auto image = XUI::CreateImageView(static_cast<double>(i + 1) * step + offset, 0,
                                            folder(fmt::format("{}{}", prefix, digits[i])));
    // Positions come from the index, so a missing picture leaves a gap and the other digits stay
    // where they belong.
    if (!image) continue;
    image->setScale(scale);
    holder.addChild(image);
  }
}

// A bar of attribute digits on a popup cell.
NumberBar& AddBar(Node& cell, std::vector<std::unique_ptr<NumberBar>>& bars, Vec2 position) {
  // Each bar is allocated on its own, so the returned reference stays valid when the vector grows.
  auto& bar = *bars.emplace_back(std::make_unique<NumberBar>());
  bar.SetRootPath(ResPath::GetAttText("num_"));
  bar.SetSpace(ATTR_BAR_SPACE);
  bar.SetPosition(position.x, position.y);
  cell.addChild(bar.GetView());
  return bar;
}

}  // namespace

SceneText::SceneText() : Singleton(this, "SceneText") {}

// The interface tree can hold these nodes too, so dropping the pointers alone would not take them
// off the screen.
SceneText::~SceneText() {
  for (const auto& [key, banner] : text_queue_) banner->removeFromParent();
  if (CapabilityEffect.capability_node) CapabilityEffect.capability_node->removeFromParent();
}

// Banners.

void SceneText::EnterSafe() {
  CreateRemind(ResPath::GetFightResPath(ENTER_SAFE), std::string(ENTER_SAFE));
}

void SceneText::LeaveSafe() {
  CreateRemind(ResPath::GetFightResPath(LEAVE_SAFE), std::string(LEAVE_SAFE));
}

void SceneText::EnterFight() {
  // Without a key the banner is not remembered: several may slide at once, and each leaves through
  // its own RemoveSelf.
  CreateRemind(ResPath::GetFightResPath(ENTER_FIGHT));
}

void SceneText::LeaveFight() {
  CreateRemind(ResPath::GetFightResPath(LEAVE_FIGHT));
}

void SceneText::CreateRemind(const std::string& path, std::optional<std::string> key) {
  if (HandleRenderUnit == nullptr || !HandleRenderUnit->GetUiRoot()) return;
  if (!XUI::GetSpriteFrame(path)) return Log("[SceneText] no banner picture:", path);
  const auto banner = XUI::CreateSprite(path);
  if (!banner) return;
  banner->setPosition(HandleRenderUnit->GetWidth() * BANNER_X_SHARE, BANNER_Y);
  // The queue forgets the banner before it removes itself. The callback holds a plain pointer,
  // which is compared and not followed; a shared one would make the banner own itself through its
  // action.
  banner->runAction(Sequence::create(
      {MoveBy::create(BANNER_SECONDS, BANNER_SLIDE),
       CallFunc::create(lifetime_.Guard([this, self = banner.get(), key] { ForgetRemind(self, key); })),
       RemoveSelf::create()}));
  if (key) {
    // Only one banner lives under a key, so that the one that the queue forgets never lingers.
    RemoveRemind(*key);
    text_queue_[*key] = banner;
  }
  HandleRenderUnit->AddUi(banner, BANNER_ZORDER, BANNER_TAG);
}

NodePtr SceneText::GetRemind(std::string_view key) const {
  const auto found = text_queue_.find(key);
  return found == text_queue_.end() ? nullptr : found->second;
}

void SceneText::RemoveRemind(std::string_view key) {
  const auto found = text_queue_.find(key);
  if (found == text_queue_.end()) return;
  // The copy keeps the node alive once its map entry, and the pointer in it, are erased.
  const NodePtr banner = found->second;
  text_queue_.erase(found);
  banner->removeFromParent();
}

void SceneText::ForgetRemind(const Node* banner, const std::optional<std::string>& key) {
  // A later banner may have taken the key over; its entry stays.
  if (key && GetRemind(*key).get() == banner) text_queue_.erase(text_queue_.find(*key));
}

// Attribute popups.

void SceneText::insertToShow(const AttrChangeTable& changes) {
  // A range yields one entry, kept under its lower slot. If the minimum goes from 10 to 12 and the
  // maximum from 20 to 25, the entry holds 12 and 10 with 25 and 20 as its next values, and the
  // maximum's own turn in the loop adds nothing.
  std::vector<AttrChangeEntry> list;
  for (const auto& [slot, change] : changes) {
    if (!change) continue;
    const std::optional<int> other = GetOtherRangeSlot(slot);
    if (!other) {
      list.push_back(*change);
      continue;
    }
    const auto found = changes.find(*other);
    // A slot that is present but holds no change counts as absent.
    const AttrChangeEntry* other_change = found != changes.end() && found->second ? &*found->second : nullptr;
    if (slot < *other) {
      AttrChangeEntry& entry = list.emplace_back(*change);
      // An unset nextIndex marks a minimum that changed alone; CreateAttrCell then draws a single
      // bar and does not read the -1 values.
      entry.nextIndex = other_change != nullptr ? std::optional(other_change->index) : std::nullopt;
      entry.nextValue = other_change != nullptr ? other_change->value : -1;
      entry.nextOld = other_change != nullptr ? other_change->oldValue : -1;
    } else if (other_change == nullptr) {
      // The maximum alone: the range reads from a minimum that did not move.
      list.push_back({.index = *other,
                      .value = 0,
                      .oldValue = 0,
                      .nextIndex = change->index,
                      .nextValue = change->value,
                      .nextOld = change->oldValue});
    }
  }
  PlayAttrShow(list);
}

void SceneText::PlayAttrShow(const std::vector<AttrChangeEntry>& list) {
  if (HandleRenderUnit == nullptr || !HandleRenderUnit->GetUiRoot()) return;
  // Made on first use and kept, so later popups go through the same label list.
  if (!action_lable_node_) {
    action_lable_node_ = std::make_unique<actionLabel>();
    action_lable_node_->setCallBack(&SceneText::setActionLable);
  }
  std::vector<NodePtr> cells;
  for (const AttrChangeEntry& entry : list) {
    // A change that cannot be drawn is left out and the others still play.
    if (NodePtr cell = CreateAttrCell(entry)) cells.push_back(std::move(cell));
  }
  action_lable_node_->setDataList(cells);
}

NodePtr SceneText::CreateAttrCell(const AttrChangeEntry& entry) const {
  // The next values are tested just for a range, since they mean nothing without a nextIndex.
  if (!IsShowable(entry.value) || !IsShowable(entry.oldValue) ||
      (entry.nextIndex && (!IsShowable(entry.nextValue) || !IsShowable(entry.nextOld)))) {
    ErrorLog("[SceneText] an attribute change that cannot be shown, slot", entry.index);
    return nullptr;
  }
  const NodePtr cell = XUI::CreateImageView(0, 0, ResPath::GetAttText("attBg"));
  if (!cell) return nullptr;
  // The maximum hit points and magic are named like the current ones.
  const int name_slot = entry.index == OBJ_ATTR::CREATURE_MAX_HP   ? OBJ_ATTR::CREATURE_HP
                        : entry.index == OBJ_ATTR::CREATURE_MAX_MP ? OBJ_ATTR::CREATURE_MP
                                                                   : entry.index;
  // Without a picture for the name, the cell still shows its number.
  if (const auto name = XUI::CreateImageView(ATTR_NAME_POSITION.x, ATTR_NAME_POSITION.y,
                                             ResPath::GetAttText("an_" + std::to_string(name_slot)))) {
    name->setContentSize(ATTR_NAME_SIZE);
    cell->addChild(name);
  }

  // The bars' views stay with the cell once the bars are gone.
  std::vector<std::unique_ptr<NumberBar>> bars;
  NumberBar& bar = AddBar(*cell, bars, ATTR_BAR_POSITION);
  const double gain = entry.value - entry.oldValue;
  bar.SetNumber(gain);
  if (entry.nextIndex) {
    // A range: "-" and the maximum's change after the minimum's, whatever the sign of either.
    const double characters = static_cast<double>(bar.NumberToList(gain).size());
    // The second bar starts where the first ends: two characters in the first put it at x = 80 +
    // 15 * 2 = 110.
    NumberBar& next_bar =
        AddBar(*cell, bars, {ATTR_BAR_POSITION.x + ATTR_CHARACTER_WIDTH * characters, ATTR_BAR_POSITION.y});
    // "minus" serves as the dash between the two numbers. Digits drops the sign, so a maximum that
    // moves from 20 to 25 or from 25 to 20 gives the same keys, "minus" and "5".
    NumberBar::Keys keys{"minus"};
    for (const char digit : Digits(entry.nextValue - entry.nextOld)) keys.emplace_back(1, digit);
    next_bar.SetNumberList(std::move(keys));
  }
  return cell;
}

void SceneText::setActionLable(Node& cell, const AnyValue& text) {
  // Values other than strings are ignored.
  const auto* line = text.As<std::string>();
  if (line == nullptr) return;
  // Finding the label by name lets a second call on the same cell replace the text instead of
  // stacking another label.
  auto label = std::dynamic_pointer_cast<XText>(cell.getChildByName("action_label"));
  if (!label) {
    label = XUI::CreateText(cell.getContentSize().width / 2, cell.getContentSize().height / 2,
                            cell.getContentSize().width, cell.getContentSize().height);
    label->setName("action_label");
    cell.addChild(label);
  }
  label->setString(*line);
}

// The combat-power panel.

void SceneText::PlayCapabilityChangeEffect(double capability) {
  if (!IsShowable(capability) || capability < 0) {
    return ErrorLog("[SceneText] a combat power that cannot be shown:", capability);
  }
  const double new_value = std::floor(capability);
  const double old_value = CapabilityEffect.old_role_capability;
  // Stored before the returns below, so a change that plays no effect still counts as the base of
  // the next one. If 150 arrives while a panel is up and 160 comes after it has gone, the new
  // panel rises from 150 by 10.
  CapabilityEffect.old_role_capability = new_value;
  // Nothing to rise from before the head bar has seen a first value.
  if (!IsShowable(old_value) || old_value < 0) return;

  double gain = new_value - old_value;
  // new_value is whole, so a fraction here comes from the old value. It is logged and rounded
  // down.
  if (gain != std::floor(gain)) {
    Log("注意：战斗力变化有小数点出现，有大Bug---------------------------------------------------------------"
        "-----"
        "------------");
    gain = std::floor(gain);
  }
  // Losses are not shown, and a running panel is not restarted or retargeted.
  if (gain <= 0 || CapabilityEffect.capability_node) return;
  // The timer is checked before anything is built: without its ticks the panel would neither count
  // nor reach the step that removes it.
  if (HandleRenderUnit == nullptr || !HandleRenderUnit->GetUiRoot() || GlobalTimerQuest == nullptr) return;

  const NodePtr panel = Node::create();
  panel->setPosition(PANEL_X, HandleRenderUnit->GetHeight() * PANEL_Y_SHARE);
  if (const auto background =
          XUI::CreateImageView(PANEL_BG_POSITION.x, PANEL_BG_POSITION.y, ResPath::GetScene("attackBg"))) {
    if (const auto caption = XUI::CreateImageView(PANEL_CAPTION_POSITION.x, PANEL_CAPTION_POSITION.y,
                                                  ResPath::GetScene("attackName"))) {
      // The caption is a child of the background, so its position is relative to that picture.
      background->addChild(caption, PANEL_PART_ZORDER, PANEL_PART_ZORDER);
    }
    panel->addChild(background, PANEL_PART_ZORDER, PANEL_PART_ZORDER);
  }
  const NodePtr digits = Node::create();
  digits->setPosition(DIGITS_POSITION);
  // The offset is -5 - 20 = -25, which puts the first digit at x = -5 and the second at 15.
  DrawDigits(*digits, old_value, ResPath::GetMainui, "num_", DIGIT_STEP, DIGIT_OFFSET - DIGIT_STEP);
  panel->addChild(digits, PANEL_PART_ZORDER, DIGITS_TAG);
  HandleRenderUnit->AddUi(panel, COMMON_CONSTS::ZORDER_SYSTEM_EFFECT, COMMON_CONSTS::ZORDER_SYSTEM_EFFECT);
  CapabilityEffect.capability_node = panel;

  // The tolerance keeps a quotient such as 10.000000000000002 from counting as 11.
  const int ticks = static_cast<int>(
      std::ceil(CapabilityEffect.CapabilityShowTime / CapabilityEffect.CapaBilityFreshTime - 1e-9));
  // The record is shared so that the count survives from one timer call to the next. The step is
  // rounded up to keep the shown numbers whole: a gain of 95 over 10 ticks climbs by 10.
  const auto record = std::make_shared<CapabilityRefresh>(CapabilityRefresh{
      .tick = 1,
      .shown = old_value,
      .target = new_value,
      .step = std::max(1.0, std::ceil(gain / ticks)),
      .ticks = ticks,
      .gain = gain,
  });
  CapabilityEffect.timerhandler = GlobalTimerQuest->AddTimesTimer(
      [this, record] { RefreshCapabilityEffect(*record); }, CapabilityEffect.CapaBilityFreshTime, ticks);
}

void SceneText::RefreshCapabilityEffect(CapabilityRefresh& record) {
  const NodePtr& panel = CapabilityEffect.capability_node;
  if (!panel) return;
  // Tested before stepping, so the final number stays up for one interval before the gain appears.
  // A gain of 3 over 10 ticks climbs by 1, reaches its target on the third call and completes on
  // the fourth.
  if (record.tick == record.ticks || record.shown == record.target)
    return CompleteCapabilityEffect(record.gain);
  const NodePtr digits = panel->getChildByTag(DIGITS_TAG);
  if (!digits) return;
  ++record.tick;
  record.shown += record.step;
  // The last redraw lands on the target whatever the step adds up to. With a gain of 95 and 10
  // ticks, the ninth call would show 90 more than the start and is set to 95 instead.
  if (record.tick == record.ticks) record.shown = record.target;
  DrawDigits(*digits, record.shown, ResPath::GetMainui, "num_", DIGIT_STEP, DIGIT_OFFSET - DIGIT_STEP);
}

void SceneText::CompleteCapabilityEffect(double gain) {
  const NodePtr panel = CapabilityEffect.capability_node;
  if (!panel) return;
  // The target may be reached with ticks to spare, so the timer is dropped here. The gain came by
  // value and does not depend on the timer's record.
  CapabilityEffect.timerhandler.Reset();
  if (!IsShowable(gain) || gain < 0) {
    ErrorLog("[SceneText] a combat-power gain that cannot be shown:", gain);
    gain = 0;
  }
  // Clears an earlier gain, so that a repeated call does not stack two.
  panel->removeChildByTag(GAIN_TAG);

  const NodePtr holder = Node::create();
  holder->setPosition(GAIN_START);
  if (const auto arrow = XUI::CreateImageView(GAIN_ARROW_POSITION.x, GAIN_ARROW_POSITION.y,
                                              ResPath::GetScene("lvse_arrow"))) {
    holder->addChild(arrow);
  }
  const NodePtr digits = Node::create();
  DrawDigits(*digits, std::floor(gain), ResPath::GetScene, "lv_", GAIN_DIGIT_STEP, GAIN_DIGIT_OFFSET,
             GAIN_DIGIT_SCALE);
  holder->addChild(digits);
  panel->addChild(holder, PANEL_PART_ZORDER, GAIN_TAG);
  // The gain rises 50 points in one second, and then the whole panel goes. The comparison keeps a
  // late callback of an earlier panel from removing a newer one; the plain pointer keeps the panel
  // from owning itself through the action.
  holder->runAction(Sequence::create(
      {MoveTo::create(GAIN_SECONDS, GAIN_END), CallFunc::create(lifetime_.Guard([this, panel = panel.get()] {
         if (CapabilityEffect.capability_node.get() == panel) ForgetCapabilityPanel();
       }))}));
}

// The panel must exist, which the caller has checked. Resetting the pointer is what lets
// PlayCapabilityChangeEffect open the next one.
void SceneText::ForgetCapabilityPanel() {
  CapabilityEffect.capability_node->removeFromParent();
  CapabilityEffect.capability_node.reset();
  CapabilityEffect.timerhandler.Reset();
}

}  // namespace ostrel
