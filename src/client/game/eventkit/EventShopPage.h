#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/eventkit/EventPage.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/GridScroll.h"
#include "engine/base/Json.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;

// A goods row of an event shop's table.
struct ShopGoodsRow {
  int index = 0;
  int type = 3;  // The MoneyType of the price.
  int price = 0;
  int oldPrice = 0;  // -1: no former price.
  std::optional<int> limitCount;
  Json item;  // One award entry.

  static ShopGoodsRow FromJson(const Json& row);
};

// One of the goods on offer: the server's row and the table's row it names.
struct ShopOffer {
  int index = 0;      // The table row's `index`.
  int count = 0;      // Bought so far.
  int shopIndex = 0;  // Its place in the server's list, from 1, by which a purchase names it.
  const ShopGoodsRow* item_data = nullptr;
  std::function<void(int shop_index)> buy;  // The page's purchase request.
};

// A goods item of the shop page.
class EventShopGoodsRender : public RenderOf<ShopOffer> {
 public:
  static constexpr std::string_view BUY_BUTTON = "btn_limit_buy";

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  void ShowName();

  std::optional<BaseCell> cell_;
  Subscription config_arrival_;
};

// The limited shop page that several events share: the goods in a grid of two columns, each with its item,
// former and present price, purchases left and a buy button that sends the purchase as it is (the server
// decides: a row with no purchase left still sends); the refresh price; a paid refresh behind a confirmation
// with a don't-ask-again box, which lives until the page's release; and the time to the next free refresh.
// The client compares neither ingots nor limits.
class EventShopPage : public EventPage {
 public:
  struct Options {
    // Nothing while the event has no shop block; the goods without a table row are left out.
    std::function<std::optional<std::vector<ShopOffer>>()> offers;
    std::function<int()> refresh_cost;
    // The next free refresh in server mini-time; nothing without a shop block.
    std::function<std::optional<double>()> fresh_time;
    std::function<void(int shop_index)> buy;
    std::function<void()> refresh;
    // The confirmation's text, asked when the refresh is first pressed: the price it may name comes with the
    // event's table, which can arrive after the page is made.
    std::function<std::string()> refresh_tip;
    // The nodes.
    std::string parent = "layout_limit_shop";
    std::string list_place = "ph_limit_shop_list";
    std::string item_layout = "ph_limit_shop_render";
    std::string cost_label = "lab_limit_shop_cost";
    std::string refresh_button = "btn_refresh_limitshop";
    std::string refresh_time = "rich_refresh_limit_shop";
    double row_gap = 110;
  };

  explicit EventShopPage(Options options);
  ~EventShopPage() override;

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Tick(const UiNodes& ui) override;
  void Release() override;

  GridScrollOf<EventShopGoodsRender>* GetGrid() { return grid_ ? &*grid_ : nullptr; }
  Alert* GetRefreshAlert() const { return refresh_alert_.get(); }
  void ClickRefreshButton();

 private:
  void MakeGrid(const UiNodes& ui);
  void Fill();

  Options options_;
  std::optional<GridScrollOf<EventShopGoodsRender>> grid_;
  std::unique_ptr<Alert> refresh_alert_;
};

}  // namespace ostrel
