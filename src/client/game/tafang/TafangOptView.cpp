/*
 * Runs the control window of a tower defence: item buttons on an arc, a start button, a leave
 * button and a banner. Opening copies the items, places and guide steps from the configuration;
 * clicks then use up the copies of the places and the guide. With places left, a click on an item
 * first walks the role to the next one and uses the item on arrival, otherwise it is used at once.
 * Each use can advance the guide, and a flush moves the highlight from item to item and finally to
 * the start button.
 */
#include "client/game/tafang/TafangOptView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/gameui/popups/QuickBuy.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/GuidePort.h"
#include "client/ports/ScenePort.h"
#include "engine/Director.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ARC_FROM_RIGHT = 120, ARC_FROM_BOTTOM = 140;

FubenData* Fuben() {
  return FubenCtrl::Instance != nullptr ? &FubenCtrl::Instance->Data() : nullptr;
}

// Cut down, not rounded, to two decimals.
double TwoDecimals(double value) {
  // 1.239 becomes 1.23 and -1.239 becomes -1.23, since trunc cuts towards zero.
  return std::trunc(value * 100) / 100;
}

}  // namespace

// The item buttons.

int64_t TafangItemRender::Count() const {
  const TafangOptItem* item = Data();
  return item != nullptr && ItemData::Instance != nullptr
             ? ItemData::Instance->GetItemNumInBagById(item->item_id)
             : 0;
}

void TafangItemRender::OnFlush() {
  const TafangOptItem* item = Data();
  if (item == nullptr) return;
  const int64_t count = Count();
  ui.Text("lbl_num").setString(std::to_string(count));
  XImage& icon = ui.Image("img_item");
  icon.loadTexture(ResPath::GetFuben(item->icon));
  icon.setGrey(count <= 0);
  icon.setTouchEnabled(count > 0);
  // Only the first remaining guide step is highlighted, so the steps are shown one after another.
  guided_ = !owner_.Guide().empty() && owner_.Guide().front().item_id == item->item_id;
  if (guided_) {
    UiInstanceMgr::AddCircleEffect(&icon);
  } else {
    UiInstanceMgr::DelCircleEffect(&icon);
  }
}

// The window.

TafangOptView::TafangOptView() {
  texture_path_list = {"res/xui/fuben.png"};
  config_tab = {{"fuben_child_view_ui_cfg", "layout_tf_opt", {0}}};
  can_penetrate = true;
}

TafangOptView::~TafangOptView() = default;

double TafangOptView::ButtonAngle(int i, int n) {
  // Each button sits in the middle of its share, and the fan is centred on 135 degrees, up and to
  // the left, whatever the span or count. A span of 120 with 3 buttons, for instance, gives shares
  // of 40 and angles of 95, 135 and 175. n must not be 0; the loop in LoadCallBack never calls
  // this for an empty list.
  const double share = ARC_SPAN / n;
  return share / 2 + 90 - (ARC_SPAN - 90) / 2 + share * i;
}

TafangItemRender* TafangOptView::Item(int position) {
  // Positions count from 1, so 1 is the first button; anything outside the list gives null.
  return position >= 1 && position <= static_cast<int>(renders_.size()) ? renders_[position - 1].get()
                                                                        : nullptr;
}

bool TafangOptView::IsStarted() const {
  return Fuben() != nullptr && Fuben()->GetFubenLeftTime() > 0;
}

void TafangOptView::OpenCallBack() {
  const FubenData* fuben = Fuben();
  const std::optional<TafangFubenCfg>* table = fuben != nullptr ? &fuben->Tables().tafang : nullptr;
  // Cleared first, so that without a table the window has no items, places or guide left from an
  // earlier opening.
  items_.clear();
  places_.clear();
  guide_.clear();
  if (table != nullptr && *table) {
    items_ = (*table)->optItems;
    // With places_here_ set the list stays empty, and OnClickItem then uses items without walking.
    if (!places_here_) places_ = (*table)->placePosT;
    guide_ = (*table)->guide;
    total_monsters_ = (*table)->totalMonsterNum;
  }
  // The banner hangs in the render unit, not under this window, so it has to be shown and hidden
  // by hand.
  if (banner_) banner_->setVisible(true);
  Flush();
}

void TafangOptView::CloseCallBack() {
  if (banner_) banner_->setVisible(false);
}

void TafangOptView::LoadCallBack(int, int) {
  if (ItemData::Instance != nullptr) {
    bag_changes_ = ItemData::Instance->NotifyDataChangeCallBack([this](const ItemChange& change) {
      const bool ours = std::any_of(items_.begin(), items_.end(), [&](const TafangOptItem& item) {
        return item.item_id == change.item_id;
      });
      // The bag reports every change; only those of the items on the buttons cause a redraw.
      if (ours) Flush();
    });
  }
  // The root's lower-right corner is the screen's, so the arc's centre is measured from that corner.
  if (XLayout* root = GetRootNode(); root != nullptr && Director::Instance != nullptr) {
    root->setAnchorPoint({1, 0});
    root->setPosition({Director::Instance->getWinSize().width, 0});
  }
  if (!banner_) CreateBanner();
  XLayout& panel = ui.Layout("layout_tf_opt");
  renders_.clear();
  const int n = static_cast<int>(items_.size());
  const Size size = panel.getContentSize();
  // Measured from the panel's right edge, so the arc keeps its distance from the screen's corner
  // if the panel's width changes.
  const Vec2 centre{size.width - ARC_FROM_RIGHT, ARC_FROM_BOTTOM};
  for (int i = 0; i < n; ++i) {
    auto& render = renders_.emplace_back(std::make_unique<TafangItemRender>(*this));
    render->SetUiConfig(ui.Ph("ph_tf_item"), true);
    render->SetAnchorPoint(0.5, 0.5);  // Each button's middle lies on the arc.
    const double angle = ButtonAngle(i, n) * std::numbers::pi / 180;
    render->SetPosition(TwoDecimals(centre.x + ARC_RADIUS * std::cos(angle)),
                        TwoDecimals(centre.y + ARC_RADIUS * std::sin(angle)));
    render->SetData(items_[static_cast<size_t>(i)]);
    // The handlers copy the id instead of referring to items_, which OpenCallBack clears and
    // refills.
    const int item_id = items_[static_cast<size_t>(i)].item_id;
    render->ui.OnClick("img_item", [this, item_id] { OnClickItem(item_id); });
    render->ui.OnClick("layout_buy_item", [item_id] {
      if (ViewManager::Instance == nullptr) return;
      // The window is opened first and is then told by the flush which item to offer.
      ViewManager::Instance->Open(ViewName::QuickBuy);
      ViewManager::Instance->FlushView(ViewName::QuickBuy, 0, QuickBuy::PARAM_KEY,
                                       {QuickBuy::ITEM_ID(item_id)});
    });
    panel.addChild(render->GetView());
  }
  ui.OnClick("layout_tf_start_btn", [this] { OnClickStart(); });
  ui.OnClick("layout_out_fb", [this] { OnClickLeave(); });
}

void TafangOptView::OnFlush(const FlushParams&, int) {
  for (auto& render : renders_) render->Flush();
  const bool started = IsStarted();
  XLayout& start = ui.Layout("layout_tf_start_btn");
  // A started defence cannot be started again: the button turns grey and takes no touches.
  for (const char* name : {"img_start_fb", "img_start_fb_word"}) ui.Image(name).setGrey(started);
  start.setTouchEnabled(!started);
  // The start button is highlighted only when no guide step is left, so the player is led to place
  // the items first.
  if (!started && guide_.empty()) {
    UiInstanceMgr::AddCircleEffect(&start);
  } else {
    UiInstanceMgr::DelCircleEffect(&start);
  }
}

void TafangOptView::CreateBanner() {
  if (HandleRenderUnit == nullptr) return;
  banner_ = XImage::create(ResPath::GetFuben("fb_tf_bg_100"));
  const Size screen = Director::Instance != nullptr ? Director::Instance->getWinSize() : Size{};
  banner_->setPosition({screen.width / 2, screen.height - BANNER_FROM_TOP});
  // Takes the window's state at this moment; later changes come from OpenCallBack and
  // CloseCallBack.
  banner_->setVisible(IsOpen());
  HandleRenderUnit->AddUi(banner_, BANNER_LAYER);
}

void TafangOptView::ReleaseCallBack() {
  // The render unit would otherwise keep the banner on screen after the window is gone. The reset
  // pointer makes the next LoadCallBack create a new one.
  if (banner_) banner_->removeFromParent();
  banner_.reset();
  bag_changes_.Reset();
  renders_.clear();
  leave_alert_.reset();
}

void TafangOptView::OnClickItem(int item_id) {
  // An item that is not in the bag is refused before the role starts to walk.
  if (ItemData::Instance == nullptr || !ItemData::Instance->GetOneItem(item_id)) return;
  if (places_.empty()) {
    UseItem(item_id);
    return;
  }
  const TafangPlace place = places_.front();
  CombatPort& combat = CombatPort::Get();
  combat.SetMoveEndType(MoveEndType::OtherOpt);
  // The walk may outlive the window; the guard drops the act then.
  combat.SetMoveOtherOpt(lifetime_.Guard([this, item_id] {
    // The place is used up on arrival, not on the click, so a walk that is broken off leaves it
    // for the next click.
    if (!places_.empty()) places_.erase(places_.begin());
    UseItem(item_id);
  }));
  GuidePort::Get().OnPlayerOrder();
  // The act on arrival has been set above, before the walk begins, so that even a very short walk
  // finds it.
  combat.MoveToPos(ScenePort::Get().GetSceneId(), place.x, place.y, 1, 0);
}

void TafangOptView::UseItem(int item_id) {
  if (ItemData::Instance == nullptr) return;
  // Looked up again, since the item may have left the bag during the walk.
  const ItemData::Record record = ItemData::Instance->GetOneItem(item_id);
  if (!record) return;
  BagCtrl::SendUseItem(record->series, 0, 1);
  // Advances as soon as the request is sent, without waiting for an answer.
  AdvanceGuide(item_id);
}

void TafangOptView::AdvanceGuide(int item_id) {
  // Using another item than the one the guide asks for is allowed but does not advance it.
  if (guide_.empty() || guide_.front().item_id != item_id) return;
  // A step with times 2 stays after the first use with 1 left and goes with the second; the next
  // step, if there is one, then comes to the front.
  if (--guide_.front().times <= 0) guide_.erase(guide_.begin());
  Flush();
}

void TafangOptView::OnClickLeave() {
  FubenData* fuben = Fuben();
  if (fuben == nullptr) return;
  const int fuben_id = fuben->GetFubenId();
  // Once the monster count has reached the total, the player leaves without being asked.
  if (fuben->GetCurMonsterNum() >= total_monsters_) {
    FubenCtrl::Instance->OutFubenReq(fuben_id);
    return;
  }
  // The alert is built at the first need and reused until the window is released; only its OK
  // handler is set each time, because the dungeon id can differ.
  if (!leave_alert_) {
    Alert& alert = leave_alert_.emplace();
    alert.SetLableString(Language::Text("Fuben", "ExitFubenAlert"));
    alert.SetOkString(Language::Text("Common", "Confirm"));
    alert.SetCancelString(Language::Text("Common", "Cancel"));
  }
  leave_alert_->SetOkFunc([fuben_id](bool, const AnyValue&) {
    // The controller is looked up again because the alert may be answered much later. The handler
    // captures the id alone and does not depend on this window.
    if (FubenCtrl::Instance != nullptr) FubenCtrl::Instance->OutFubenReq(fuben_id);
  });
  leave_alert_->Open();
}

void TafangOptView::OnClickStart() {
  if (FubenCtrl::Instance != nullptr) FubenCtrl::Instance->TafangStartReq();
  // IsStarted goes by the time left, so the button turns grey only in a flush that finds a
  // positive time in the data.
  Flush();
}

}  // namespace ostrel
