#include "client/game/fuhuo/FuhuoNoBtnView.h"

#include <algorithm>
#include <string>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ShopPort.h"
#include "engine/widgets/XCheckBox.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XScrollView.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

// The last second of the countdown: a request sent later would meet the server's own revive.
constexpr int LAST_SECOND = 1;
constexpr double STRIP_WIDTH = 460;
constexpr double STRIP_HEIGHT = 92;

}  // namespace

// The windows of appearance, mount, companion and card are not part of this client; their shortcuts open
// nothing until such a window registers under the name.
const FuhuoNoBtnView::Shortcut FuhuoNoBtnView::SHORTCUTS[5] = {
    {"btn_equip", ViewName::Equipment, TabIndex::equipment_strength},
    {"btn_appearance", "Appearance", TabIndex::upgrade_jinjie},
    {"btn_ride", "Mount", TabIndex::mount_huanhua},
    {"btn_peri", "Peri", 0},
    {"btn_card", "Card", TabIndex::card_yewai},
};

FuhuoNoBtnView::FuhuoNoBtnView(FuhuoTables tables) : FuhuoView({}, "layout_fuhuo_no_btn", tables) {}

bool FuhuoNoBtnView::IsBuyChecked() const {
  const auto* check = ui.Find<XCheckBox>("check_buy");
  return check != nullptr && check->isSelected() && ui.Layout("layout_confirm").isVisible();
}

void FuhuoNoBtnView::LoadCallBack(int, int) {
  for (const Shortcut& shortcut : SHORTCUTS) {
    ui.OnClick(shortcut.button, [shortcut] {
      // The function-unlock rules decide, and tell the player when the window is still locked.
      if (ViewManager::Instance != nullptr) {
        ViewManager::Instance->Open(shortcut.view_name,
                                    shortcut.tab > 0 ? std::optional(shortcut.tab) : std::nullopt);
      }
    });
  }
  auto& strip = ui.Get<XScrollView>("scroll_func");
  strip.setInnerContainerSize({STRIP_WIDTH, STRIP_HEIGHT});
  ui.OnClick("btn_arrow_left", [&strip] { strip.scrollToPercentHorizontal(0, STRIP_SCROLL_SECONDS); });
  ui.OnClick("btn_arrow_right", [&strip] { strip.scrollToPercentHorizontal(100, STRIP_SCROLL_SECONDS); });
}

void FuhuoNoBtnView::OnFlush(const FlushParams& param_list, int index) {
  ui.Text("txt_title").setString(Language::Text("Fuhuo", "FuhuoName"));
  FlushConfirm();
  FuhuoView::OnFlush(param_list, index);
}

void FuhuoNoBtnView::CloseCallBack() {
  FuhuoView::CloseCallBack();
  is_sent_ = false;
  if (XText* countdown = ui.Find<XText>("daojishi")) countdown->setString("");
}

void FuhuoNoBtnView::ShowCountdownText() {
  FuhuoView::ShowCountdownText();
  const int seconds = std::max(GetAutoFuhuoTime(), 0);
  if (XText* countdown = ui.Find<XText>("daojishi")) countdown->setString(std::to_string(seconds));
  if (seconds <= LAST_SECOND && !is_sent_ && IsBuyChecked()) {
    is_sent_ = true;
    OnClickFuhuoBtn(REALIVE_TYPE::REALIVE_TYPE_HERE_GOLD);
  }
}

// Without an offer to price it the box would name no price, so it stays hidden.
void FuhuoNoBtnView::FlushConfirm() {
  const std::optional<ShopItemRow> offer = ShopPort::Get().GetItemPriceCfg(BUY_SHOP_ITEM);
  const bool priced = offer.has_value() && !offer->price.empty();
  XLayout& confirm = ui.Layout("layout_confirm");
  confirm.setVisible(priced);
  if (priced) ui.Text("txt_buy").setString(Language::Format("Fuhuo", "BuyFuHuo", offer->price.front().price));
}

}  // namespace ostrel
