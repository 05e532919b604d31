#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/game/consign/ConsignRenders.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/RadioButton.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The market window. The market page narrows the market list by three filters and buys through the item
// detail window; the my-items page sells an unbound bag item at a price and shows and withdraws the own
// listings.
class ConsignView : public XuiBaseView {
 public:
  static constexpr int BAG_CELLS = 75;
  static constexpr int PRICE_DIGITS = 9;
  static constexpr double REFRESH_INTERVAL = 20;
  static constexpr double PROFESSION_POPUP_HEIGHT = 230;

  ConsignView();

  void SetMyItemCellData(std::optional<ItemRecord> data);
  void EmptyMyCell();

  // The price box's text after return, and whether it was cut to its nine digits.
  struct PriceEntry {
    std::string text;
    bool cut = false;
  };
  static PriceEntry ReadPriceEntry(std::string_view typed);

  void OpenChoice(std::string_view tag);
  void CloseChoice();
  void Sell();

  const std::optional<ItemRecord>& GetSellItem() const { return consign_cell_data_; }
  const ListOf<BuyItemRender>* GetMarketList() const { return market_list_ ? &*market_list_ : nullptr; }
  const ListOf<ConsignItemRender>* GetOwnList() const { return own_list_ ? &*own_list_ : nullptr; }
  const ListOf<ChoiceRender>* GetChoiceList() const { return choice_list_ ? &*choice_list_ : nullptr; }
  const GridOf<GridCell>* GetBagGrid() const { return bag_grid_ ? &*bag_grid_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void ShowTab(int index);
  void BuildMarketPage();
  void BuildMyItemsPage();
  void DrawMarket();
  void DrawFilterLabels();
  void DrawMyItems();
  void DrawSellSlot();
  void OnPriceReturn();
  void ShowOwnListings(bool show);

  std::optional<Tabbar> tabs_;
  bool market_built_ = false;
  bool my_items_built_ = false;
  std::optional<ItemRecord> consign_cell_data_;
  std::optional<ListOf<BuyItemRender>> market_list_;
  std::optional<ListOf<ConsignItemRender>> own_list_;
  std::optional<ListOf<ChoiceRender>> choice_list_;
  std::string choice_tag_;
  std::shared_ptr<XLayout> choice_shield_;
  std::optional<GridOf<GridCell>> bag_grid_;
  std::optional<RadioButton> bag_pages_;
  std::shared_ptr<GridCell> sell_cell_;
  Subscription bag_listener_;
  Subscription refresh_timer_;
};

}  // namespace ostrel
