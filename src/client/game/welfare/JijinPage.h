#pragma once

#include <memory>
#include <optional>

#include "client/game/welfare/JijinRender.h"
#include "client/game/welfare/WelfarePage.h"
#include "client/gameui/Alert.h"
#include "client/gameui/widgets/ButtonGlow.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

// The two investment fund pages, one layout for both: the buy button buys the fund of the page shown, the
// rows are claimed once due.
class JijinPage : public WelfarePage {
 public:
  void Build(WelfareView& view) override;
  void Refresh(WelfareView& view, const FlushParams& params) override;
  void Release() override;
  bool IsBuilt() const override { return built_; }

  const ListOf<JijinRender>* GetList() const { return list_ ? &*list_ : nullptr; }
  // The fund the page shows: ingot for the first fund tab, advance for the second.
  static int FundOf(int index);

  const ButtonGlow& BuyGlow() const { return buy_glow_; }
  // The question the buy button asks, with the fund's name and price; made on the first tap.
  Alert* GetBuyConfirm() const { return buy_confirm_.get(); }

 private:
  static constexpr double BUY_GLOW_SCALE_X = 1.3;

  bool built_ = false;
  int buy_type_ = 0;
  std::optional<ListOf<JijinRender>> list_;
  ButtonGlow buy_glow_{BUY_GLOW_SCALE_X, ButtonGlow::SCALE_Y};
  std::unique_ptr<Alert> buy_confirm_;

  void ConfirmBuy(int type, int tab_index);
};

}  // namespace ostrel
