// The tracker's guide slots: the methods of MainuiTask that fill and empty them.

#include "client/game/mainui/GuideSlots.h"

#include <algorithm>

#include "client/game/common/ResPath.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/gameui/XUI.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

constexpr Size SIDE_CONTENT{255, 120};
constexpr Size BOTTOM_CONTENT{255, 40};
// The top of a guide page, from the tracker's bottom: the default page fills the area below the tabs.
constexpr double PAGE_TOP = SIDE_CONTENT.height;

// Any value other than Left and Right gives the bottom key.
std::string_view KeyOf(MainuiTaskPart::GuideSlot slot) {
  using enum MainuiTaskPart::GuideSlot;
  return slot == Left ? OTHER_TASK_GUIDE::LEFT : slot == Right ? OTHER_TASK_GUIDE::RIGHT : OTHER_TASK_GUIDE::BOTTOM;
}

}  // namespace

// The size argument is ignored: a default side page is made at 255 × 120.
TaskGuideRenderClass BaseTaskGuideRenderClass() {
  return {.name = "BaseTaskGuideRender", .make = [](std::optional<Size>) {
            return std::make_unique<BaseTaskGuideRender>(SIDE_CONTENT.width, SIDE_CONTENT.height);
          }};
}

TaskGuideRenderClass TaskBottomRenderClass() {
  return {.name = "TaskBottomRender", .make = [](std::optional<Size> size) {
            // A size passed in wins over the default strip size.
            const Size given = size.value_or(BOTTOM_CONTENT);
            return std::make_unique<TaskBottomRender>(given.width, given.height);
          }};
}

// Overwrites the slots without detaching any content view, which is why DelOtherTaskGuide runs
// DeleteContent on each slot first.
void MainuiTask::InitOtherTaskGuide() {
  for (Slot& slot : slots_) slot = Slot{};
}

void MainuiTask::DelOtherTaskGuide() {
  for (Slot& slot : slots_) DeleteContent(slot);
  InitOtherTaskGuide();
}

void MainuiTask::DeleteContent(Slot& slot) {
  // The view is taken off its parent while the slot can still reach it; after the reset there is
  // no way to it from here.
  if (slot.content && slot.content->GetView()) slot.content->GetView()->removeFromParent();
  slot.content.reset();
  // The class name goes with the content, so the next MakeContent builds anew.
  slot.content_class.clear();
}

// Gives the slot content of the right class and hands it the record's data. A size marks the
// bottom slot: without a class in the record it selects the strip class, while no size selects the
// side page. The record may be the slot's own, as DeleteContent leaves that untouched.
void MainuiTask::MakeContent(Slot& slot, const TaskGuideRecord& record, std::optional<Size> size) {
  const TaskGuideRenderClass render_class =
      record.render ? *record.render : size ? TaskBottomRenderClass() : BaseTaskGuideRenderClass();
  // Classes are compared by name, so two different classes must not share one. Under the same name
  // the existing content stays, with the size, config and position it was made with, and only its
  // data is replaced.
  if (!slot.content || slot.content_class != render_class.name) {
    DeleteContent(slot);
    slot.content = render_class.make ? render_class.make(size) : nullptr;
    // The class name is still empty here, so a later refresh tries to make the content again.
    if (!slot.content) return;
    slot.content_class = render_class.name;
    slot.content->SetIndex(0);
    // The slot's number comes from its place in the array, so the argument must be an element of
    // slots_ and not a copy.
    slot.content->SetName(KeyOf(static_cast<GuideSlot>(&slot - slots_)));
    slot.content->SetIsUseStepCalc(true);
    if (record.ui_config) slot.content->SetUiConfig(record.ui_config, false);
    slot.content->SetPosition(0, 0);
    if (size) {
      // Anchored at its top left corner, the strip hangs down from the position that
      // OnFlushViewSize gives it.
      slot.content->SetAnchorPoint(0, 1);
      slot.content->SetPosition(0, 0);
    }
    if (root_) root_->TextLayout().addChild(slot.content->GetView());
  }
  slot.content->SetData(record.render_data);
}

// A null from As counts as an empty record, so the slot is cleared.
void MainuiTask::RefreshOtherView(GuideSlot slot, const AnyValue& record) {
  const TaskGuideRecord* given = record.As<TaskGuideRecord>();
  if (slot == GuideSlot::Bottom) {
    RefreshBottomSlot(given);
  } else {
    RefreshSideSlot(slot, given);
  }
}

// Fills or empties a side slot. A filled slot puts its own button in the place of the normal tab
// and makes its page; an empty one hides that button, deletes the page and brings the tab back.
void MainuiTask::RefreshSideSlot(GuideSlot which, const TaskGuideRecord* record) {
  Slot& slot = SlotOf(which);
  slot.record = record != nullptr ? *record : TaskGuideRecord{};
  const bool left = which == GuideSlot::Left;
  XButton* tab = left ? task_tab_.get() : team_tab_.get();
  if (!slot.record.guide_name.empty()) {
    // The button is made once, at the tab's position. Later records only change its image and show
    // it again, so the click listener is not added twice.
    if (!slot.button && root_ && tab != nullptr) {
      slot.button = XUI::CreateButton(tab->getPosition().x, tab->getPosition().y, 0, 0, false,
                                      ResPath::GetMainui(slot.record.btn_path));
      if (slot.button) {
        slot.button->setHittedScale(1.03);
        // The side is captured by value, since the listener outlives this call.
        XUI::AddClickEventListener(*slot.button, [this, left] { left ? OnClickLeft() : OnClickRight(); });
        root_->TextLayout().addChild(slot.button);
      }
    } else if (slot.button) {
      slot.button->loadTextureNormal(ResPath::GetMainui(slot.record.btn_path));
      slot.button->setVisible(true);
    }
    if (tab != nullptr) tab->setVisible(false);
    MakeContent(slot, slot.record, std::nullopt);
  } else {
    if (slot.button) slot.button->setVisible(false);
    DeleteContent(slot);
    if (tab != nullptr) tab->setVisible(true);
  }
  // The contents may have changed under the side now showing, so that side is applied again, but
  // only once the tracker is set up.
  if (is_inited_) SetShowContent(showing_type_);
}

void MainuiTask::RefreshBottomSlot(const TaskGuideRecord* record) {
  Slot& slot = SlotOf(GuideSlot::Bottom);
  slot.record = record != nullptr ? *record : TaskGuideRecord{};
  if (slot.record.guide_name.empty()) {
    DeleteContent(slot);
    return;
  }
  // Width and height fall back separately: a record with only h = 60 gives 255 × 60.
  MakeContent(slot, slot.record, Size{slot.record.w.value_or(BOTTOM_CONTENT.width), slot.record.h.value_or(BOTTOM_CONTENT.height)});
}

void MainuiTask::SetOtherData(const AnyValue& table) {
  const TaskGuideTable* slots = table.As<TaskGuideTable>();
  if (slots == nullptr) return;
  // Slots whose keys are not in the table keep what they show; emptying one takes a record without
  // a guide name.
  for (const auto& [key, record] : *slots) {
    if (key == OTHER_TASK_GUIDE::LEFT) {
      RefreshSideSlot(GuideSlot::Left, &record);
    } else if (key == OTHER_TASK_GUIDE::RIGHT) {
      RefreshSideSlot(GuideSlot::Right, &record);
    } else if (key == OTHER_TASK_GUIDE::BOTTOM) {
      RefreshBottomSlot(&record);
    }
  }
}

void MainuiTask::ClearOtherData() {
  // A null record becomes an empty one, which also restores the normal tab.
  RefreshSideSlot(GuideSlot::Left, nullptr);
  RefreshSideSlot(GuideSlot::Right, nullptr);
  RefreshBottomSlot(nullptr);
}

// Gives the guide name of a filled slot. An empty left slot answers "task", an empty right one
// "team", and an empty bottom slot or an unknown key "null". Only a call without a key gives no
// value.
std::optional<std::string> MainuiTask::GetTaskGuideName(std::optional<std::string_view> slot_key) const {
  if (!slot_key) return std::nullopt;
  const Slot* slot = *slot_key == OTHER_TASK_GUIDE::LEFT    ? &SlotOf(GuideSlot::Left)
                     : *slot_key == OTHER_TASK_GUIDE::RIGHT ? &SlotOf(GuideSlot::Right)
                     : *slot_key == OTHER_TASK_GUIDE::BOTTOM ? &SlotOf(GuideSlot::Bottom)
                                                             : nullptr;
  if (slot != nullptr && !slot->record.guide_name.empty()) return slot->record.guide_name;
  if (*slot_key == OTHER_TASK_GUIDE::LEFT) return "task";
  if (*slot_key == OTHER_TASK_GUIDE::RIGHT) return "team";
  return "null";
}

std::string MainuiTask::GetTaskGuideName(int slot_key) const {
  if (slot_key < 0 || slot_key > 2) return "null";
  // The result can be dereferenced because a key is always passed, and only a missing key gives
  // nullopt.
  return *GetTaskGuideName(KeyOf(static_cast<GuideSlot>(slot_key)));
}

// Shows one side's guide page in place of both normal lists. The side is stored first, so that
// RefreshSideSlot can apply it again later.
void MainuiTask::ShowGuidePage(GuideSlot shown, int side) {
  showing_type_ = side;
  if (task_list_.GetView()) task_list_.GetView()->setVisible(false);
  if (team_list_.GetView()) team_list_.GetView()->setVisible(false);
  for (GuideSlot slot : {GuideSlot::Left, GuideSlot::Right}) {
    if (BaseRender* content = SlotOf(slot).content.get()) content->SetVisible(slot == shown);
  }
  // Comes after the visibility changes, because the layout counts only visible pages.
  OnFlushViewSize();
  CheckTaskListEffectVisible();
}

// A guide page may be shorter or taller than the page area: its top edge stays under the tabs, and the bottom
// strip hangs below the lower of the page and the tracker.
void MainuiTask::OnFlushViewSize() {
  // 0 is the tracker's bottom, so the strip never rises above it, even when the page is short or
  // none is visible.
  double bottom = 0;
  for (GuideSlot slot : {GuideSlot::Left, GuideSlot::Right}) {
    BaseRender* content = SlotOf(slot).content.get();
    if (content == nullptr || !content->GetView()->isVisible()) continue;
    // The y that keeps the page's top edge at 120. A page 200 high sits at -80 and pulls the strip
    // down to -80; one 80 high sits at 40 and leaves the strip at 0.
    const double top = PAGE_TOP - content->GetView()->getContentSize().height;
    content->SetPosition(0, top);
    bottom = std::min(bottom, top);
  }
  if (BaseRender* strip = SlotOf(GuideSlot::Bottom).content.get()) strip->SetPosition(0, bottom);
}

void MainuiTask::OnClickLeft() { ShowGuidePage(GuideSlot::Left, LEFT); }
void MainuiTask::OnClickRight() { ShowGuidePage(GuideSlot::Right, RIGHT); }

// The bottom strip's visibility is not touched, but it moves: with both side pages hidden it
// returns to 0.
void MainuiTask::SetOtherViewVis(bool visible) {
  for (GuideSlot slot : {GuideSlot::Left, GuideSlot::Right}) {
    if (BaseRender* content = SlotOf(slot).content.get()) content->SetVisible(visible);
  }
  OnFlushViewSize();
  CheckTaskListEffectVisible();
}

BaseRender* MainuiTask::GetGuideContent(GuideSlot slot) const { return SlotOf(slot).content.get(); }
XButton* MainuiTask::GetGuideButton(GuideSlot slot) const { return SlotOf(slot).button.get(); }

}  // namespace ostrel
