/*
 * Draws the escort window from EscortData and turns its clicks into a grade choice or a start
 * request. Loading the layout wires the clicks, and the first flush after it picks grade 1 and
 * draws the fixed texts; later flushes redraw just the count. SelectGrade redraws what depends on
 * the grade. The controller also calls FlushCount directly when a new count arrives.
 */
#include "client/game/escort/EscortView.h"

#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ViewName.h"
#include "client/game/escort/EscortCtrl.h"
#include "client/game/escort/EscortData.h"
#include "client/game/fuben/fuben_view/CellStrip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "client/ports/TaskPort.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

std::string Img(int index) {
  return "img_car_" + std::to_string(index);
}

void Draw(UiNodes& ui, std::string_view name, const std::string& text, double font_size) {
  RichTextUtil::ParseRichText(ui.Rich(name), text, font_size, COLOR3B::COLOR_FFF7D8);
}

}  // namespace

EscortView::EscortView(EscortData& data) : XuiBaseView(ViewName::Escort), data_(data) {
  texture_path_list = {"res/xui/escortnew.png", "res/xui/common.png"};
  // The shared titled frame carries the title and the close button.
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}}, {"escort_ui_cfg", "layout_escort", {0}}};
  titlePath = "res/xui/escortnew/007.png";
  is_modal = true;
}

EscortView::~EscortView() = default;

void EscortView::LoadCallBack(int, int) {
  ui.OnClick("btn_start", [this] { OnClickStart(); });
  ui.Button("btn_start").setIsHittedScale(true);
  for (int index = 1; index <= GRADES; ++index) ui.OnClick(Img(index), [this, index] { SelectGrade(index); });
  // A new layout has nothing drawn on it yet. The selection must go back to 0 as well, because
  // SelectGrade ignores the grade that is already selected and would leave the new widgets
  // unfilled.
  first_draw_ = true;
  selected_ = 0;
  if (!award_list_) {
    CreateCellStrip(award_list_, ui.Ph("ph_award_list"), ui.Layout("layout_escort"));
  }
  FlushData();
}

void EscortView::OpenCallBack() {
  FlushData();
}

// Drops the list along with the layout it was placed in; the empty award_list_ makes the next
// LoadCallBack create another.
void EscortView::ReleaseCallBack() {
  award_list_.reset();
  selected_ = 0;
  first_draw_ = true;
}

void EscortView::FlushData() {
  if (!ui.Has("layout_escort")) return;
  // Both loading and opening lead here, so the exchange lets this block run once per layout.
  if (std::exchange(first_draw_, false)) {
    SelectGrade(1);
    Draw(ui, "rich_desc", Language::Text("Escort", "DetailContent"), 16);
    Draw(ui, "rich_period", Language::Text("Escort", "DetailTitle"), 18);
  }
  FlushCount();
}

void EscortView::FlushCount() {
  // Counts may arrive while the window is closed. They are not lost, since OpenCallBack draws the
  // stored count.
  if (!IsOpen() || !ui.Has("rich_times")) return;
  Draw(ui, "rich_times", Language::Format("Escort", "EscortTimes", data_.escort_remain_count), 18);
}

void EscortView::SelectGrade(int index) {
  // The range check keeps Img(index) to the names img_car_1 to img_car_5 that LoadCallBack wired.
  if (index == selected_ || index < 1 || index > GRADES || !ui.Has("layout_escort")) return;
  selected_ = index;
  const XImage& picture = ui.Image(Img(index));
  ui.Image("img_select").setPosition(picture.getPosition());
  std::vector<AnyValue> cells;
  // A grade missing from the table leaves cells empty, which clears the previous grade's awards
  // from the list.
  if (const std::vector<FubenAward>* awards = data_.GetEscortItmeDataCfg(index)) {
    for (const FubenAward& award : *awards) {
      cells.emplace_back(
          CellItem{.item_id = award.id, .num = award.count, .is_bind = award.bind != 0, .type = award.type});
    }
  }
  if (award_list_) award_list_->SetDataList(std::move(cells));
  Draw(ui, "rich_grade", Language::Format("Escort", "CurEscort", Language::Text("Escort", "EscortLv", index)),
       18);
  const EscortConfig::Grade* grade = data_.Config().Find(index);
  const int price = grade != nullptr ? grade->price : 0;
  const bool coins = grade != nullptr && grade->price_type == tagAwardType::qatBindMoney;
  const double balance = RolePort::Get().GetAttr(coins ? OBJ_ATTR::ACTOR_BIND_COIN : OBJ_ATTR::ACTOR_GOLD);
  const std::string money = Language::Text("Common", coins ? "Coin" : "Gold");
  // "money2" is used when the balance is below the price and "money1" otherwise: 100 against a
  // price of 100 gives "money1". The comparison picks only the text; OnClickStart does not look at
  // the balance.
  Draw(ui, "rich_price", Language::Format("Escort", balance < price ? "money2" : "money1", price, money), 18);
}

void EscortView::OnClickStart() {
  // Copied so that the OK action sends the grade chosen at this click, even if the selection
  // changes before the dialog is answered.
  const int grade = selected_;
  if (data_.IsDoubleEscortTime()) return EscortCtrl::StartEscortingReq(grade);
  // The dialog belongs to EscortData, so it outlives this window's layout. It is filled again at
  // each click because its OK action holds the grade.
  Alert& alert = data_.ViewPopAlert();
  alert.SetLableString(Language::Text("Escort", "ConfirmDlgContent"));
  alert.SetOkString(Language::Text("Common", "Confirm"));
  alert.SetCancelString(Language::Text("Common", "Cancel"));
  alert.SetShowCheckBox(true);
  alert.SetCheckBoxText(Language::Text("Common", "DontTip"));
  alert.SetOkFunc([grade](bool, const AnyValue&) { EscortCtrl::StartEscortingReq(grade); });
  alert.Open();
}

}  // namespace ostrel
