/*
 * Draws the prize wheel from CelebrateData and animates its pointer. Init wires the buttons, Flush
 * makes the cells on first need and refills them from the table, and Release drops the cells and
 * the page's state. The start button only sends a request; the turn itself is a separate call,
 * ReqTurnTable, which reads the position from the data. ReqTurnTable switches the start button off
 * and Setting switches it on again, so a turn has to be followed by Setting before the button can
 * be pressed anew.
 */
#include "client/game/celebrate/CelebrateWheelPage.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/celebrate/CelebrateCtrl.h"
#include "client/game/common/ResPath.h"
#include "client/game/eventkit/AwardEntry.h"
#include "client/gameui/popups/DescTip.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int POINTER_ZORDER = 100;

CelebrateData* Data() {
  return CelebrateData::Instance;
}

// Zero both without the data object and while the data holds no count.
int SpinsLeft() {
  return Data() != nullptr ? static_cast<int>(Data()->GetTurnTableRemainTime().value_or(0)) : 0;
}

std::string CellNode(int position) {
  return "img_cell_" + std::to_string(position);
}

}  // namespace

void CelebrateWheelPage::Init(const UiNodes& ui) {
  ui_ = &ui;
  isOne_ = false;
  ui.Image("img_hook").setVisible(false);
  XImage& pointer = ui.Image("img_point");
  // The anchor lies outside the picture, half its height beyond the edge, so a rotation swings the
  // pointer around that point instead of spinning it in place.
  pointer.setAnchorPoint(0.5, -0.5);
  pointer.setLocalZOrder(POINTER_ZORDER);
  ui.OnClick("btn_explain", [] {
    if (DescTip::Instance != nullptr) {
      DescTip::Instance->SetContent(Language::Text("Celebrate", "PrizeWheelContent"),
                                    Language::Text("Celebrate", "PrizeWheelTitle"));
    }
  });
  ui.OnClick("btn_star_draw", [this] { TurnTableOnceOrTenTimes(); });
  ui.OnClick("btn_setting_tentimes", [this] { OnClickCanDrawTenTimes(); });
}

void CelebrateWheelPage::Flush(const UiNodes& ui) {
  if (!ui.Has("img_point")) return;
  ui_ = &ui;
  MakeCells(ui);
  const std::vector<Json>* awards =
      Data() != nullptr ? &Data()->GetQingdianActCfg().turnTableAwards : nullptr;
  // Cells past the end of the awards are emptied, so a table of six prizes fills cells 1 to 6 and
  // clears 7 and 8.
  for (int position = 1; position <= std::ssize(recharge_dish_list); ++position) {
    BaseCell& cell = *recharge_dish_list[static_cast<size_t>(position - 1)];
    if (awards != nullptr && position <= std::ssize(*awards)) {
      cell.SetData(AwardEntry::ForCell((*awards)[static_cast<size_t>(position - 1)]));
    } else {
      cell.ClearData();
    }
  }
  const int once_yb = Data() != nullptr ? Data()->GetQingdianActCfg().onceYb : 0;
  ui.Text("lbl_once_yb").setString(std::to_string(once_yb));
  ui.Text("lbl_remainTime").setString(std::to_string(SpinsLeft()));
}

void CelebrateWheelPage::Release() {
  // MakeCells builds only into an empty list, so this is what lets the page get new cells when it
  // is built again.
  recharge_dish_list.clear();
  ui_ = nullptr;
  isOne_ = false;
  target_rotation_ = 0;
}

void CelebrateWheelPage::MakeCells(const UiNodes& ui) {
  if (!recharge_dish_list.empty()) return;
  for (int position = 1; position <= POSITIONS; ++position) {
    auto cell = std::make_shared<BaseCell>();
    cell->SetCellBg(ResPath::GetCommon("bg_123"));
    if (XImage* place = ui.Find<XImage>(CellNode(position))) {
      const Vec2 centre = place->getPosition();
      // The cell is placed by its corner, hence half its size is taken off the node's centre on
      // both axes.
      cell->SetPosition(centre.x - BaseCell::SIZE / 2, centre.y - BaseCell::SIZE / 2);
      if (Node* parent = place->getParent()) parent->addChild(cell->GetView());
    }
    // A cell is kept even when its node is absent, so that position i stays at i - 1.
    recharge_dish_list.push_back(std::move(cell));
  }
}

BaseCell* CelebrateWheelPage::GetCell(int position) const {
  if (position < 1 || position > std::ssize(recharge_dish_list)) return nullptr;
  return recharge_dish_list[static_cast<size_t>(position - 1)].get();
}

void CelebrateWheelPage::OnClickCanDrawTenTimes() {
  if (ui_ == nullptr) return;
  // The tick can be taken off at any count but set only with ten spins left: at nine, a press
  // leaves it off.
  if (isOne_) {
    isOne_ = false;
  } else if (SpinsLeft() >= TEN_SPINS) {
    isOne_ = true;
  }
  ui_->Image("img_hook").setVisible(isOne_);
}

void CelebrateWheelPage::TurnTableOnceOrTenTimes() {
  CelebrateCtrl::OnStartTurnTable(isOne_ ? 2 : 1, 1);
}

void CelebrateWheelPage::ReqTurnTable() {
  if (ui_ == nullptr || !ui_->Has("img_point")) return;
  const int index = Data() != nullptr ? Data()->GetTurnTableIndex() : 0;
  ui_->Button("btn_star_draw").setEnabled(false);
  XImage& pointer = ui_->Image("img_point");
  pointer.stopAllActions();
  // RotateBy adds to the present angle, so the pointer must first be stopped and put at zero or
  // the last turn's angle would be carried over.
  pointer.setRotation(0);
  // Position 1 is the rest itself: index 3 gives 1800 + 45 * 2 = 1890 degrees, five turns and a
  // quarter.
  target_rotation_ = WHOLE_TURNS_DEGREES + DEGREES_PER_POSITION * (index - 1);
  pointer.runAction(EaseInOut::create(RotateBy::create(SPIN_SECONDS, target_rotation_), EASE_RATE));
}

void CelebrateWheelPage::Setting() {
  if (ui_ == nullptr || !ui_->Has("img_point")) return;
  ui_->Button("btn_star_draw").setEnabled(true);
  XImage& pointer = ui_->Image("img_point");
  // A turn still running would go on moving the pointer after the reset.
  pointer.stopAllActions();
  pointer.setRotation(0);
}

}  // namespace ostrel
