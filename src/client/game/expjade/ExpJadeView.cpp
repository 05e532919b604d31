/*
 * Shows one experience jade with up to four ways of taking its experience, and sends the chosen
 * one to the bag as an item use. SetCellData supplies the jade, and OnFlushData redraws everything
 * from it and ExpJadeData. The chosen toggle lives in exp_ball_radio_select_index_, counted from
 * 1, which the radio callback, the redraw and the click handler share.
 */
#include "client/game/expjade/ExpJadeView.h"

#include <fmt/format.h>

#include "client/config/Language.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/expjade/ExpJadeData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

// Null while no ExpJadeData exists; the redraw and the click handler test for that before using
// it.
ExpJadeData* Store() { return ExpJadeData::Instance; }

// The role's own VIP grade; a VIP trial does not count.
int OwnVipGrade() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_VIP_GRADE));
}

// An option's multiple counts in ten-thousandths of the jade's capacity: 10000 takes it once, 15000 one and a
// half times.
std::string MultipleText(int multiple) {
  // Whole multiples are printed without a fraction, so 20000 gives "2"; the other branch drops
  // trailing zeros, so 15000 gives "1.5".
  if (multiple % 10000 == 0) return std::to_string(multiple / 10000);
  return fmt::format("{:g}", multiple / 10000.0);
}

}  // namespace

ExpJadeView::ExpJadeView() : XuiBaseView(ViewName::ExpJadeView) {
  texture_path_list = {"res/xui/exp_jade.png", "res/xui/common.png"};
  config_tab = {{"exp_jade_ui_cfg", "layout_exp_jade", {0}}};
  is_any_click_close = true;
}

ExpJadeView::~ExpJadeView() = default;

void ExpJadeView::SetCellData(const ItemRecord& record) {
  // The record is stored even while the window is closed, so a jade set beforehand is drawn by
  // OpenCallBack.
  cell_data_ = record;
  if (IsOpen()) OnFlushData();
}

void ExpJadeView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  ui.OnClick("btn_get_jingyan", [this] { OnClickGetExp(); });
  XLayout& panel = ui.Layout("layout_exp_jade");
  const UiConfig place = ui.Ph("ph_cell_exp");
  cell_.emplace();
  cell_->SetCellBgVis(false);
  cell_->SetPosition(place->x, place->y);
  panel.addChild(cell_->GetView());
  radio_.emplace();
  for (int toggle = 1; toggle <= ExpJadeData::MAX_OPTIONS; ++toggle) {
    const UiConfig at = ui.Ph("ph_toggle_" + std::to_string(toggle));
    auto button = XUI::CreateToggleButton(at->x, at->y, 0, 0, false, ResPath::GetCommon("023"),
                                          ResPath::GetCommon("024"));
    if (!button) continue;
    panel.addChild(button);
    radio_->AddToggle(button);
  }
  // The callback is attached once the toggles exist, and the stored index is then applied to them.
  radio_->SetSelectCallback([this](int index) { SelectExpBallRadioHandler(index); });
  radio_->ChangeToIndex(exp_ball_radio_select_index_);
  OnFlushData();
}

void ExpJadeView::OpenCallBack() {
  OnFlushData();
}

void ExpJadeView::ReleaseCallBack() {
  cell_.reset();
  radio_.reset();
  cell_data_.reset();
  // The next load starts again with the first option and without a jade, so SetCellData is needed
  // before anything is drawn.
  exp_ball_radio_select_index_ = 1;
}

void ExpJadeView::SelectExpBallRadioHandler(int index) {
  // Without a jade there is nothing to choose, so a toggle change then leaves the stored index
  // alone.
  if (cell_data_) exp_ball_radio_select_index_ = index;
}

void ExpJadeView::OnFlushData() {
  // LoadCallBack creates cell_ and radio_ before it calls this, and ReleaseCallBack drops both, so
  // the test of cell_ covers radio_ as well.
  if (!IsOpen() || !cell_ || !cell_data_ || Store() == nullptr) return;
  cell_->SetData(*cell_data_);
  const int item_id = cell_data_->item_id;
  const int remain = Store()->GetExpJadeRemainCount(item_id);
  XButton& button = ui.Button("btn_get_jingyan");
  button.setTitleText(Language::Format("ExpJade", "BtnText", remain));
  button.setEnabled(remain > 0);
  const auto row = Store()->GetExpJadeConfig(item_id);
  // An item without a row uses this empty list, which must outlive the reference below. All
  // toggles are then disabled before the early return.
  const std::vector<ExtractOption> none;
  const std::vector<ExtractOption>& options = row ? row->first->ExtractData : none;
  for (int toggle = 1; toggle <= ExpJadeData::MAX_OPTIONS; ++toggle) {
    // A toggle stands for an option only where the row has one: the others cannot be chosen.
    if (XButton* node = radio_->GetToggle(toggle)) node->setEnabled(toggle <= static_cast<int>(options.size()));
  }
  if (!row) return;
  const ExpJadeRow& jade = *row->first;
  ui.Text("lab_cur_exp").setString(std::to_string(cell_data_->expJadeValue) + "/" +
                                   std::to_string(jade.nMaxStoreValue));
  for (size_t i = 0; i < options.size(); ++i) {
    const ExtractOption& option = options[i];
    const auto& line = ui["layout_jingyanzhu_txt_" + std::to_string(i + 1)];
    line.Text("lbl_exp_1").setString(Language::Format("ExpJade", "Bei", MultipleText(option.multiple)));
    // Multiplying before dividing keeps the fraction: a multiple of 15000 on a capacity of 2000
    // gives 3000, whereas 15000 / 10000 in whole numbers would be 1.
    line.Text("lbl_exp_2").setString(Language::Format("ExpJade", "ExpCount", option.multiple * jade.nMaxStoreValue / 10000));
    line.Text("lbl_exp_3").setString(option.vipLevel <= 0 ? Language::Text("ExpJade", "MianFei")
                                                          : Language::Format("ExpJade", "VipOrMoney", option.vipLevel));
    // The last option open to the role's grade wins. With levels 0, 3 and 6 and grade 4, the index
    // becomes 1, then 2, and stays 2. If no option is open, the earlier choice remains.
    if (option.vipLevel <= OwnVipGrade()) exp_ball_radio_select_index_ = static_cast<int>(i) + 1;
  }
  radio_->ChangeToIndex(exp_ball_radio_select_index_);
}

void ExpJadeView::OnClickGetExp() {
  if (!cell_data_ || Store() == nullptr) return;
  const auto row = Store()->GetExpJadeConfig(cell_data_->item_id);
  if (!row) return;
  const std::vector<ExtractOption>& options = row->first->ExtractData;
  // The index can lie beyond the row's options, for instance when the row is empty, so it is
  // checked before it is used to read the list.
  if (exp_ball_radio_select_index_ < 1 || exp_ball_radio_select_index_ > static_cast<int>(options.size())) {
    return;  // A toggle without an option sends nothing.
  }
  const ExtractOption& option = options[static_cast<size_t>(exp_ball_radio_select_index_ - 1)];
  // A role with the needed grade skips the ingot test. Below it, a price of 0 means the grade
  // cannot be replaced; otherwise the role must own at least the price. Each refusal shows a
  // message and leaves the window open.
  if (OwnVipGrade() < option.vipLevel) {
    if (option.consumeYb <= 0) return SysMsgCtrl::FloatingTopRightText(Language::Text("ExpJade", "VIPTips"));
    if (RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD) < static_cast<double>(option.consumeYb)) {
      return SysMsgCtrl::FloatingTopRightText(Language::Text("ExpJade", "MoneyTips"));
    }
  }
  // The option travels as its number from 1, the same counting as the toggles, and not as the list
  // index used above.
  BagCtrl::SendUseItem(cell_data_->series, 0, 1, "", exp_ball_radio_select_index_);
  Close();
}

}  // namespace ostrel
