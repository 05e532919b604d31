/*
 * Draws one attribute row as a name, a value and, for a Bar row, a progress bar. OnFlush picks
 * colours and parts by the row's look and takes the texts and the fill from the AttrRow functions.
 * A Countdown row also starts a timer whose ticks rewrite only the value. Bar and timer outlive a
 * flush, so OnFlush has to hide or cancel them when the next row has another look.
 */
#include "client/game/role/view/RoleAttrItem.h"

#include <cmath>

#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/XUI.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr double COUNTDOWN_TICK = 1;

std::string_view BarPicture(int slot) {
  using namespace OBJ_ATTR;
  if (slot == CREATURE_MP) return "mp_loading";
  if (slot == ACTOR_INNER_VALUE) return "ng_loading";
  return "hp_loading";
}

void SetLabel(XRichText& label, const std::string& text, Color3B color) {
  // The label is rewritten on each flush and tick, so the old text goes first or the new one would
  // be added behind it.
  label.removeAllElements();
  XUI::RichTextAddText(label, text, {.font_size = RoleAttrItem::FONT_SIZE, .color = color});
  label.setHorizontalAlignment(RichHAlignment::HA_LEFT);
}

}  // namespace

RoleAttrItem::~RoleAttrItem() = default;  // Dropping the timer's subscription cancels it.

void RoleAttrItem::OnFlush() {
  const RoleAttrRow* row = Data();
  if (row == nullptr || RoleData::Instance == nullptr) return;
  const RoleData& data = *RoleData::Instance;
  const bool red = row->look == RoleAttrLook::Red;
  if (auto* name = ui.Find<XRichText>("lbl_attr_name")) {
    SetLabel(*name, AttrRowName(*row), red ? COLOR4B::Red.rgb() : COLOR4B::BrulyWood.rgb());
  }
  if (row->look == RoleAttrLook::Bar) BuildBar(*row);
  if (row->look == RoleAttrLook::Countdown) {
    StartCountdown(*row);
  } else {
    // A countdown left from the previous row would go on rewriting this row's value, and in the
    // normal colour even on a red row.
    cd_timer_.Reset();
  }
  if (pro_bar_) {
    // BuildBar keeps both pictures or neither, so the test of pro_bar_ covers pro_bg_ too.
    pro_bg_->setVisible(row->look == RoleAttrLook::Bar);
    pro_bar_->setVisible(row->look == RoleAttrLook::Bar);
    // The fill runs from 0 to 1: 50 of 200 hit points give 0.25, so 25 percent.
    pro_bar_->setPercent(AttrRowFill(*row, data) * 100);
  }
  SetValueText(AttrRowValue(*row, data), red ? COLOR4B::Red.rgb() : COLOR4B::OldLace.rgb());
}

// The bar is built once, with the picture of the first bar row the item shows.
void RoleAttrItem::BuildBar(const RoleAttrRow& row) {
  auto* area = ui.Find<XLayout>("layout_progress_bar");
  // An item without the bar's layout shows a Bar row as text only.
  if (pro_bar_ || area == nullptr) return;
  const Vec2 centre = area->getContentSize().center();
  pro_bg_ =
      XUI::CreateImageViewScale9(centre.x, centre.y, BAR_WIDTH, BAR_HEIGHT, ResPath::GetRole("loading_bg"));
  pro_bar_ = XUI::CreateLoadingBar(centre.x, centre.y, ResPath::GetRole(BarPicture(row.attr)), true, {}, true,
                                   BAR_WIDTH, BAR_HEIGHT);
  // If either picture is missing both are dropped, and the next flush of a Bar row tries again.
  if (!pro_bg_ || !pro_bar_) {
    pro_bg_.reset();
    pro_bar_.reset();
    return;
  }
  area->addChild(pro_bg_, BAR_BG_ZORDER);
  area->addChild(pro_bar_, BAR_ZORDER);
  if (auto* value = ui.Find<XRichText>("lbl_attr_value")) {
    value->setPosition({VALUE_ON_BAR_X, VALUE_ON_BAR_Y});
    value->setLocalZOrder(VALUE_ZORDER);
  }
}

// A new flush replaces a running countdown; a time already past starts none.
void RoleAttrItem::StartCountdown(const RoleAttrRow& row) {
  cd_timer_.Reset();
  const double remaining = AttrRowRemaining(row, *RoleData::Instance);
  if (remaining <= 0 || GlobalTimerQuest == nullptr) return;
  // The remaining time is already rounded up, so 9.6 seconds give 10 ticks and the last one comes
  // after the end, when the value reads zero.
  cd_timer_ =
      GlobalTimerQuest->AddTimesTimer([this] { UpdateBtnCd(); }, COUNTDOWN_TICK, static_cast<int>(remaining));
}

void RoleAttrItem::UpdateBtnCd() {
  const RoleAttrRow* row = Data();
  // The row and the role's record are looked up anew on each tick, as either may be gone since the
  // countdown began.
  if (row == nullptr || RoleData::Instance == nullptr) return;
  SetValueText(AttrRowValue(*row, *RoleData::Instance), COLOR4B::OldLace.rgb());
}

void RoleAttrItem::SetValueText(const std::string& text, Color3B color) {
  if (auto* value = ui.Find<XRichText>("lbl_attr_value")) SetLabel(*value, text, color);
}

}  // namespace ostrel
