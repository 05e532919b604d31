/*
 * Draws one dial cell and keeps its picture, item count and cooldown mask in step with the skill
 * bar entry it holds. SetData chooses between the empty, item and skill looks, and SetCDTime
 * starts or stops a countdown that shrinks the mask. The flag follows_cd_ decides who owns the
 * mask: while it is false, the mask stands full and the countdown code leaves it alone. The
 * countdown is registered under a key made from the cell's index, so cells alive together need
 * different indexes.
 */
#include "client/game/skill/dial/MainuiSkillItem.h"

#include <fmt/format.h>

#include "client/game/common/ResPath.h"
#include "client/game/skill/SkillData.h"
#include "client/game/skill/dial/SkillDialGeometry.h"
#include "client/game/skill/dial/SkillDialHost.h"
#include "client/gameui/XUI.h"
#include "client/manager/CountDownManager.h"
#include "client/systool/FrameClock.h"

namespace ostrel {
namespace {

constexpr double COUNT_FONT_SIZE = 20;
constexpr double COUNT_HEIGHT = 24;
constexpr double FULL = 100;

// The general format drops trailing zeros: 3.0 shows as 3, while 2.5 stones stay 2.5.
std::string CountText(double count) {
  return fmt::format("{:g}", count);
}

}  // namespace

MainuiSkillItem::MainuiSkillItem(int index, SkillDialHost& host)
    : index_(index), angle_(SkillDialGeometry::CellAngle(index)), host_(host), view_(Widget::create()) {
  view_->setContentWH(SIZE, SIZE);
  view_->setAnchorPoint(ANCHOR_CENTER);
  view_->setTouchEnabled(true);
  const double centre = SIZE / 2;
  if (auto light = XUI::CreateImageView(centre, centre, ResPath::GetSkillIcon("skill_light")))
    view_->addChild(light);
  content_ = XUI::CreateImageView(centre, centre, ResPath::GetSkillIcon("double_setting"));
  if (content_) view_->addChild(content_);
  if (auto light = XUI::CreateImageView(centre, centre, ResPath::GetSkillIcon("tall_light")))
    view_->addChild(light);
  count_ = XUI::CreateText(centre, COUNT_HEIGHT / 2, SIZE, COUNT_HEIGHT, {}, {.font_size = COUNT_FONT_SIZE});
  count_->setVisible(false);
  view_->addChild(count_);
  mask_ = ProgressTimer::create(XUI::CreateSprite(ResPath::GetSkillIcon("skill_mask")));
  if (mask_) {
    mask_->setScale(MASK_SCALE);
    mask_->setPosition(centre, centre);
    mask_->setReverseDirection(true);
    mask_->setVisible(false);
    view_->addChild(mask_);
  }
}

MainuiSkillItem::~MainuiSkillItem() {
  // The countdown's callbacks capture this cell, so they must be gone before it is.
  if (CountDownManager::Instance != nullptr) CountDownManager::Instance->RemoveCountDown(CountDownKey());
}

std::string MainuiSkillItem::CountDownKey() const {
  return fmt::format("mainui_skill_{}", index_);
}

void MainuiSkillItem::SetData(std::optional<SkillBarEntry> data) {
  // Emptying the cell does not count as a change, but filling an empty cell does, even with the
  // entry it held before.
  const bool is_other = data && data != data_;
  data_ = data;
  if (is_other) {
    // Forgetting the last end time makes SetCDTime accept the new skill's time even if it equals
    // the old one's.
    last_cd_end_ = 0;
    StopMask();
  }
  if (!data_) {
    if (content_) {
      content_->loadTexture(ResPath::GetSkillIcon("double_setting"));
      content_->setScale(1);
    }
    count_->setVisible(false);
    return;
  }
  if (data_->type == static_cast<int>(SKILL_BAR_TYPE::ITEM)) {
    FlushByItemId(data_->id);
    return;
  }
  count_->setVisible(false);
  const std::optional<int> icon =
      SkillData::Instance != nullptr ? SkillData::Instance->GetSkillIconId(data_->id) : std::nullopt;
  if (content_ && icon) content_->loadTexture(ResPath::GetSkillIcon(std::to_string(*icon)));
}

void MainuiSkillItem::FlushByItemId(int item_id) {
  // Lets a caller pass an item id without knowing what the cell holds; a cell with a skill,
  // another item or nothing ignores it.
  if (!data_ || data_->type != static_cast<int>(SKILL_BAR_TYPE::ITEM) || data_->id != item_id) return;
  const std::optional<double> count = host_.GetBarItemCount(item_id);
  if (!count) return;  // The configuration's arrival refreshes the cell.
  count_->setString(CountText(*count));
  count_->setVisible(true);
  if (content_) {
    content_->loadTexture(host_.GetBarItemIcon(item_id));
    content_->setGrey(*count <= 0);
  }
}

bool MainuiSkillItem::OnClick() {
  if (data_) {
    last_tap_time_ = 0;
    return false;
  }
  const double now = Status.NowTime;
  if (last_tap_time_ > 0 && now - last_tap_time_ <= DOUBLE_TAP_SECONDS) {
    last_tap_time_ = 0;
    return true;
  }
  last_tap_time_ = now;
  return false;
}

void MainuiSkillItem::SetGrey(bool grey) {
  if (content_) content_->setGrey(grey);
}

void MainuiSkillItem::SetCdBarVis(bool visible) {
  // The flag is the inverse of the argument: showing the forced full mask means not following
  // cooldowns.
  follows_cd_ = !visible;
  if (!mask_) return;
  mask_->setVisible(visible);
  if (visible) mask_->setPercentage(FULL);
}

void MainuiSkillItem::SetCDTime(double end_time) {
  if (end_time == last_cd_end_) return;
  last_cd_end_ = end_time;
  if (!follows_cd_) return;
  if (end_time > Status.NowTime)
    StartMask(end_time);
  else
    StopMask();
}

void MainuiSkillItem::StartMask(double end_time) {
  if (!mask_ || CountDownManager::Instance == nullptr) return;
  // The total is the time left from now, so the mask starts full even in mid-cooldown. With 5
  // seconds left it stands at (1 - 2 / 5) * 100 = 60 after 2 seconds. SetCDTime calls this with an
  // end in the future, which keeps the total above zero.
  const double total = end_time - Status.NowTime;
  mask_->setVisible(true);
  mask_->setPercentage(FULL);
  CountDownManager::Instance->AddCountDown(
      CountDownKey(),
      [this](double elapse_time, double total_time) {
        if (follows_cd_) mask_->setPercentage((1 - elapse_time / total_time) * FULL);
      },
      [this] {
        if (!follows_cd_) return;
        mask_->setVisible(false);
        mask_->setPercentage(0);
      },
      std::nullopt, total, MASK_INTERVAL);
}

void MainuiSkillItem::StopMask() {
  // The countdown is removed even while the mask is forced full; just the mask itself is then left
  // as it is.
  if (CountDownManager::Instance != nullptr) CountDownManager::Instance->RemoveCountDown(CountDownKey());
  if (!follows_cd_ || !mask_) return;
  mask_->setVisible(false);
  mask_->setPercentage(0);
}

}  // namespace ostrel
