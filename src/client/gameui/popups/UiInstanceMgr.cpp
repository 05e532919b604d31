// The shared popups, the centre animation and the countdown views. UiInstanceMgrPulse.cpp has the highlights.

#include "client/gameui/popups/UiInstanceMgr.h"

#include <cmath>

#include "client/core/RenderUnit.h"
#include "client/game/common/AttributeDisplay.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/CustomMenu.h"
#include "client/gameui/popups/QuickBuy.h"
#include "client/gameui/popups/TimedBar.h"
#include "client/manager/CountDownManager.h"
#include "engine/AnimateSprite.h"

namespace ostrel {
namespace {

constexpr double EFFECT_FRAME_SECONDS = 0.15;
constexpr int IMAGE_ZORDER = 1;
constexpr int DIGITS_ZORDER = 2;

// The digits have the higher z-order, so they are drawn above the images. Everything hangs on the
// one container, so hiding or removing that takes the images and the digits along.
NodePtr CreateCountdownNodes(const CountdownLayout& layout, const std::vector<NodePtr>& images,
                             NodePtr digits) {
  const NodePtr container =
      XUI::CreateLayout(layout.x, layout.y, layout.content_size.width, layout.content_size.height);
  container->setAnchorPoint(layout.anchor_point);
  for (const NodePtr& image : images) container->addChild(image, IMAGE_ZORDER);
  container->addChild(std::move(digits), DIGITS_ZORDER);
  HandleRenderUnit->AddUi(container, COMMON_CONSTS::ZORDER_FB_PANEL);
  return container;
}

// At 0 or below the whole layout is hidden, images included, instead of showing a 0. Nothing here
// makes it visible again.
void ShowSecondsLeft(const UiInstanceMgr::CountdownView& view, double seconds) {
  if (seconds <= 0) return view.layout->setVisible(false);
  CommonDataManager::SetUiLabelAtlasImage(seconds, *view.num_t.num_node,
                                          {.prefix = view.num_t.num_type, .folder = view.num_t.folder_name});
}

}  // namespace

UiInstanceMgr::UiInstanceMgr()
    : Singleton(this, "UiInstanceMgr", OnDuplicate::KEEP_FIRST, " Attempt to create singleton twice!") {
  // With KEEP_FIRST a second manager does not become the instance, and then it makes no quick buy
  // view of its own.
  if (IsInstance()) quick_buy_view_ = NewView<QuickBuy>();
}

// Each view goes through DelOneCountDownView, because clearing the map alone would leave the
// countdowns in CountDownManager and the containers on the screen.
UiInstanceMgr::~UiInstanceMgr() {
  while (!coutdown_view_list_.empty()) DelOneCountDownView(coutdown_view_list_.begin()->first);
  if (effect_anim_) effect_anim_->removeFromParent();
}

void UiInstanceMgr::OpenRewardBar(double seconds, std::function<void(bool)> show_callback) {
  if (!reward_bar_) reward_bar_ = NewView<RewardBar>();
  // The bar has to be open before it is given its time. The callback is set last, so this opening
  // is already over when it is stored.
  reward_bar_->Open();
  reward_bar_->SetGatherTime(seconds);
  reward_bar_->SetShowCallback(std::move(show_callback));
}

void UiInstanceMgr::CloseRewardBar() {
  if (reward_bar_) reward_bar_->Close();
}

void UiInstanceMgr::OpenCustomMenu(std::vector<MenuEntry> items, MenuRole param, std::optional<Vec2> point,
                                   std::function<void()> close_callback) {
  // An empty list returns before a menu is made. The close callback is not called then, and a menu
  // that is already open stays as it is.
  if (items.empty()) return;
  if (!custom_menu_) custom_menu_ = NewView<CustomMenu>();
  custom_menu_->Show(std::move(items), std::move(param), point, std::move(close_callback));
}

void UiInstanceMgr::ShowEffectAnim(int effect_id, double scale) {
  // The sprite is made and placed once. Later calls give the same sprite a new animation and
  // scale, so a new effect replaces the one before it.
  if (!effect_anim_) {
    effect_anim_ = AnimateSprite::create();
    effect_anim_->setPosition(HandleRenderUnit->GetSize().center());
    HandleRenderUnit->AddUi(effect_anim_, MAX_VIEW_ZORDER);
  }
  const ResPath::AnimPath animation = ResPath::GetEffectAnimPath(effect_id);
  effect_anim_->setAnimate(animation.path, animation.name, 1, EFFECT_FRAME_SECONDS);
  effect_anim_->setScale(scale);
}

NodePtr UiInstanceMgr::CreateOneCountdownView(const std::string& key, int seconds,
                                              const CountdownLayout& layout, CountdownDigits digits,
                                              const std::vector<NodePtr>& images, TickCallback on_tick) {
  // For a key in use all the other arguments are dropped, `on_tick` included.
  if (const CountdownView* running = GetCountdownView(key)) return running->layout;
  if (!digits.num_node) digits.num_node = CommonDataManager::CreateLabelAtlasImage(0);
  NodePtr container = CreateCountdownNodes(layout, images, digits.num_node);
  // A std::map does not move its entries, so the reference that the tick captures holds until this
  // key is erased.
  CountdownView& view = coutdown_view_list_[key];
  view.layout = container;
  view.num_t = std::move(digits);
  if (seconds <= 0) return container;

  TickCallback tick =
      view.lifetime.Guard([&view, on_tick = std::move(on_tick)](double elapsed, double total) {
        const auto alive = view.lifetime.Watch();  // The caller's tick may remove the view.
        if (on_tick) on_tick(elapsed, total);
        // Whole seconds are taken off: of 10 seconds, 2.7 elapsed leave 10 - 2 = 8 on show, and 10
        // elapsed leave 0, which hides the view.
        if (!alive.expired()) ShowSecondsLeft(view, total - std::floor(elapsed));
      });
  // The countdown is registered before the first tick below. That tick may remove the view, and
  // the removal must then find the countdown to remove.
  CountDownManager::Instance->AddCountDown(
      key, tick, view.lifetime.Guard([this, key] { DelOneCountDownView(key); }), std::nullopt, seconds);
  // Draws the full time at once instead of waiting for the manager's first tick. `view` may be
  // gone afterwards, so the local container is returned, not view.layout.
  tick(0, seconds);
  return container;
}

void UiInstanceMgr::DelOneCountDownView(std::string_view key) {
  const auto found = coutdown_view_list_.find(key);
  if (found == coutdown_view_list_.end()) return;
  // The extracted node keeps key and view alive until the function returns, even where `key`
  // points into the map's own entry, as it does from the destructor. The entry has also left the
  // map before the other calls run, so a nested removal of the same key finds nothing.
  const auto entry = coutdown_view_list_.extract(found);
  CountDownManager::Instance->RemoveCountDown(entry.key());
  entry.mapped().layout->removeFromParent();
}

UiInstanceMgr::CountdownView* UiInstanceMgr::GetCountdownView(std::string_view key) {
  const auto found = coutdown_view_list_.find(key);
  return found == coutdown_view_list_.end() ? nullptr : &found->second;
}

}  // namespace ostrel
