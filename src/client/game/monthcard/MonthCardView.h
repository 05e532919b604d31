#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;

// One line of a card's description.
struct MonthCardDescLine {
  std::string txt;
};

class monthCardRender : public RenderOf<MonthCardDescLine> {
 public:
  monthCardRender() { IsShowSelectEffect(false); }

 protected:
  void OnFlush() override;
};

// The month-card window: the three cards side by side with their descriptions, price, gift and time left, a
// button per card that buys or renews it, one that buys all three after a confirmation, and one that shows
// the attributes of the cards' title.
class MonthCardView : public XuiBaseView {
 public:
  static constexpr int CARDS = 3;
  static constexpr int NUMBERS =
      8;  // 1 to 3 the cards' prices, 4 their sum, 5 the buy-all price, 6 to 8 gifts.
  static constexpr int CARD_TITLE_ID = 31;

  MonthCardView();
  ~MonthCardView() override;

  const NumberBar* GetNumber(int number) const;  // 1 to 8.
  const BaseCell* GetGiftCell(int card) const;   // 1 to 3.
  Alert* GetBuyAllAlert() const { return buy_all_alert_.get(); }
  // The time lines, as the one-second timer draws them.
  void UpdateTimeLines();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void CreateParts();
  void OnClickCard(int card) const;
  void OnClickBuyAll();
  void OnClickTitleView() const;

  std::array<std::optional<ListOf<monthCardRender>>, CARDS> desc_lists_;
  std::array<std::optional<NumberBar>, NUMBERS> numbers_;
  std::array<std::optional<BaseCell>, CARDS> gift_cells_;
  std::unique_ptr<Alert> buy_all_alert_;
  int64_t buy_all_price_ = 0;
  Subscription timer_;
};

}  // namespace ostrel
