/*
 * Shows the two investment funds in one shared layout. Build only notes that the layout exists;
 * the first full Refresh makes the list and the button handler, and each full Refresh then updates
 * the button and rows for the tab shown. The variable buy_type_ carries the fund from Refresh to
 * the tap, with 0 for nothing to buy, and ConfirmBuy asks before the purchase is sent.
 */
#include "client/game/welfare/JijinPage.h"

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareData.h"
#include "client/game/welfare/WelfareView.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "protocolcommon/protocol/WelfareMessages.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE = "layout_tzjh";
constexpr double ROW_GAP = 4;
constexpr double MARGIN = 2;

}  // namespace

int JijinPage::FundOf(int index) {
  // An index other than the second fund tab counts as the first fund.
  return index == TabIndex::welfare_Jijin2 ? static_cast<int>(InvestmentType::AdvanceInvestment)
                                           : static_cast<int>(InvestmentType::YbInvestment);
}

void JijinPage::Build(WelfareView& view) {
  if (!view.ui.Has(PAGE)) return;
  built_ = true;
}

void JijinPage::Refresh(WelfareView& view, const FlushParams& params) {
  if (!built_ || !params.Has(FLUSH_ALL) || WelfareData::Instance == nullptr) return;
  // Runs once until Release drops the list, so later refreshes do not attach the handler again.
  if (!list_) {
    list_.emplace();
    if (const auto& node = list_->CreateView(view.ui.Ph("ph_jijin_list"),
                                             {.ui_config = view.ui.Ph("ph_jj_reward_render")})) {
      list_->SetItemsInterval(ROW_GAP);
      list_->SetMargin(MARGIN);
      list_->SetJumpDirection(ListView::Top);
      view.ui.Layout(PAGE).addChild(node);
    }
    // The button buys the fund of the page shown at the tap, once the player has agreed to its price.
    view.ui.OnClick("btn_buy_jj", [this, &view] {
      // Read at the tap rather than captured, because this one handler serves both tabs.
      if (buy_type_ != 0) ConfirmBuy(buy_type_, view.GetShowIndex());
    });
  }
  const int type = FundOf(view.GetShowIndex());
  const auto& funds = WelfareData::Instance->GetInvestmentData();
  const auto state = funds.find(type);
  // A fund without an entry in the data counts as not bought.
  const bool bought = state != funds.end() && state->second.flat == 1;
  view.ui.Button("btn_buy_jj").setEnabled(!bought);
  buy_glow_.Show(view.ui.Button("btn_buy_jj"), !bought);
  buy_type_ = bought ? 0 : type;
  const std::vector<JijinRow> rows = WelfareData::Instance->SortInvestmentInfo(type);
  if (!rows.empty()) list_->SetDataList(rows);
}

void JijinPage::ConfirmBuy(int type, int tab_index) {
  const std::vector<std::string> names = Language::List("Welfare", "TabGroup");
  const std::string name =
      tab_index >= 1 && tab_index <= std::ssize(names) ? names[static_cast<size_t>(tab_index - 1)] : "";
  if (!buy_confirm_) buy_confirm_ = NewView<Alert>();
  buy_confirm_->SetLableString(
      Language::Format("Welfare", "BuyJijinConfirm", WelfareData::GetInvestmentPrice(type), name));
  // The fund is captured by value, so a Refresh while the question is open cannot change what the
  // answer buys.
  buy_confirm_->SetOkFunc(
      [type](bool, const AnyValue&) { WelfareCtrl::BuyInvestment(static_cast<InvestmentType>(type)); });
  buy_confirm_->Open();
}

// The question buy_confirm_ is kept, and the next ConfirmBuy uses it again.
void JijinPage::Release() {
  list_.reset();
  buy_glow_.Reset();
  buy_type_ = 0;
  built_ = false;
}

}  // namespace ostrel
