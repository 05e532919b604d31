/*
 * Carries a record from its container to the widgets of one item. SetData stores it and calls
 * Flush, which refreshes at once or queues the render in the StepPool, whose turn arrives in Step.
 * Both ways end in Refresh, which builds the layout the first time and then calls OnFlush, so
 * OnFlush can count on the widgets being there. Selection runs apart from this path and draws its
 * frame over the same view.
 */
#include "client/gameui/BaseRender.h"

#include <typeinfo>

#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"

namespace ostrel {
namespace {

constexpr int SELECT_EFFECT_ZORDER = 999;

}  // namespace

BaseRender::BaseRender() : view_(XLayout::create()) {}

BaseRender::~BaseRender() {
  // The pool was given a plain pointer to this render, so a waiting one must be taken out before
  // it dies. The pool itself may already be gone.
  if (is_add_step_ && StepPool::Instance != nullptr) StepPool::Instance->DelStep(this);
}

void BaseRender::SetData(AnyValue data) {
  data_ = std::move(data);
  Flush();
}

void BaseRender::SetUiConfig(UiConfig ui_config, bool need_create) {
  ui_config_ = std::move(ui_config);
  if (ui_config_) SetContentSize(ui_config_->w, ui_config_->h);
  if (need_create) CreateChild();
}

void BaseRender::SetPosition(double x, double y) {
  view_->setPosition(x, y);
}

void BaseRender::SetContentSize(double width, double height) {
  view_->setContentWH(width, height);
}

void BaseRender::SetAnchorPoint(double x, double y) {
  view_->setAnchorPoint(x, y);
}

void BaseRender::SetVisible(bool visible) {
  view_->setVisible(visible);
}

void BaseRender::SetEventEnabled(bool enabled) {
  view_->setTouchEnabled(enabled);
}

void BaseRender::AddClickEventListener(ClickCallback callback, bool is_click_scale) {
  click_callback_ = std::move(callback);
  // The listener goes through OnClick, which reads the callback at each click, so SetClickCallBack
  // can exchange it later without another listener.
  XUI::AddClickEventListener(*view_, ui.GetLifetime().Guard([this] { OnClick(); }));
  if (is_click_scale) view_->setIsHittedScale(true);
}

void BaseRender::Flush() {
  if (!is_use_step_calc_ || StepPool::Instance == nullptr) {
    // Only the first call while waiting joins the pool: three SetData calls before the turn comes
    // lead to one refresh, with the last record.
    Refresh();
  } else if (!std::exchange(is_add_step_, true)) {
    StepPool::Instance->AddStep(this);
  }
}

void BaseRender::SetSelect(bool is_select) {
  if (is_select == is_select_ || !CanSelect()) return;
  is_select_ = is_select;
  // The frame is made at the first selection that shows it; later changes only switch its
  // visibility.
  const bool shows_frame = is_select && is_show_select_effect_;
  if (select_effect_) {
    select_effect_->setVisible(shows_frame);
  } else if (shows_frame) {
    CreateSelectEffect();
  }
  OnSelectChange(is_select);
}

void BaseRender::SetIgnoreDataToSelect(bool ignore) {
  // Deselects before the flag drops: afterwards CanSelect would be false for a render without a
  // record, and SetSelect would return with the selection still set.
  if (ignore_data_to_select_ && !ignore) SetSelect(false);
  ignore_data_to_select_ = ignore;
}

void BaseRender::OnClick() {
  // A copy, since the callback may destroy the render.
  if (const ClickCallback callback = click_callback_) callback(*this);
}

Node* BaseRender::OnGetUiNode(std::string_view node_name) {
  return ui.node_tree.Find(node_name);
}

void BaseRender::CreateChild() {
  is_ui_created_ = true;
  // The config is taken out of the member, so a second call parses nothing, while the local
  // pointer keeps it alive during parsing.
  if (const UiConfig config = std::exchange(ui_config_, nullptr)) XUI::Parse(*config, *view_, ui);
}

void BaseRender::CreateSelectEffect() {
  const Size size = view_->getContentSize();
  // Centres the frame on the view at its present size: for 200 by 80 it is placed at (100, 40),
  // 200 wide and 80 high.
  select_effect_ = XUI::CreateImageViewScale9(size.width / 2, size.height / 2, size.width, size.height,
                                              ResPath::GetCommon("img9_120"));
  if (!select_effect_) {
    ErrorLog("BaseRender:CreateSelectEffect fail");
    return;
  }
  view_->addChild(select_effect_, SELECT_EFFECT_ZORDER);
}

void BaseRender::Step() {
  // Cleared before refreshing, so that a Flush made within OnFlush can queue the render again.
  is_add_step_ = false;
  Refresh();
}

void BaseRender::Refresh() {
  if (!is_ui_created_) CreateChild();
  OnFlush();
}

void BaseRender::LogWrongRecord() const {
  ErrorLog("this render was given a record of another type:", typeid(*this).name());
}

}  // namespace ostrel
