#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/game/shop/BuyChooseTips.h"
#include "client/game/shop/GetGoldView.h"
#include "client/game/shop/ShopItemRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/Tabbar.h"
#include "client/ports/ShopPort.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class XImage;
class XText;

// The mall: the goods of the four store classes on four tabbed pages, each a paged grid of three by three
// cells with a dot per grid page. A tap on a cell opens the quantity picker; the window also shows the role's
// ingots and bound ingots, opens the recharge page and the ingot withdrawal window.
class ShopView : public XuiBaseView {
 public:
  static constexpr int PAGES = 4;
  static constexpr int COLUMNS = 3;
  static constexpr int ROWS = 3;
  static constexpr int CELLS_PER_PAGE = COLUMNS * ROWS;
  static constexpr int UNLIMITED = 99'999'999;
  static constexpr std::string_view MONEY = "money";
  static constexpr std::string_view TIQU = "tiqu";

  // The rows of classes 2 to 5, one list per page.
  explicit ShopView(std::array<std::vector<ShopItemRow>, PAGES> pages);

  void Open(std::optional<int> index = {}) override;

  // Gives a shop label the common outline and shadow.
  static void setOutLine(XText& label, bool is_outline, bool is_shadow);

  // The picker's input for a row: its first price, its id and item, and the purchases allowed.
  static std::optional<BuyChooseInput> MakeChooseInput(const ShopItemRow& row);

  const GridOf<ShopItemRender>* GetGrid(int page) const;
  int GetDotCount(int page) const;
  BuyChooseTips* GetChooseTips() { return choose_tips_ ? &*choose_tips_ : nullptr; }
  GetGoldView* GetGoldWindow() { return get_gold_ ? &*get_gold_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  struct Page {
    std::optional<GridOf<ShopItemRender>> grid;
    std::vector<std::shared_ptr<XImage>> dots;
  };

  void FillPage(int page);
  void MakeGrid(int page);
  void MakeDots(int page);
  void ShowDot(int page, int dot);
  void ShowMoney();
  void OnClickCell(ShopItemRender& cell);
  void OnClickWithdraw();
  void ShowWithdrawEffect();
  void PlaySound(int effect);

  std::array<std::vector<ShopItemRow>, PAGES> rows_;
  std::array<Page, PAGES> pages_;
  std::optional<Tabbar> tabs_;
  std::optional<OwnedView<BuyChooseTips>> choose_tips_;
  std::optional<OwnedView<GetGoldView>> get_gold_;
  bool any_page_shown_ = false;
  Subscription config_arrivals_;
  Subscription attr_observer_;
};

}  // namespace ostrel
