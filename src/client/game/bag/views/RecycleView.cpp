/*
 * Shows the bag's recyclable pieces as rows and turns taps into recycle requests. A flush rebuilds
 * the rows through BagData, sums them into a total and hands them to the list, so a row tap and
 * the recycle-all button work from the same snapshot. Loading, opening and an item change while
 * open each ask for that flush. Opening also moves the bag window aside and slides this one in
 * next to it; closing puts the bag back. BagData must exist by the time the rows are shown.
 */
#include "client/game/bag/views/RecycleView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/ItemData.h"
#include "client/game/bag/views/BagView.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

constexpr int LIST_ZORDER = 100;
constexpr double ROW_GAP = 1;
constexpr double DESC_FONT_SIZE = 18;
constexpr Vec2 SLIDE_OFFSET{-10, -7};  // From the bag's right.

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// The count in the request comes from the list itself, so the two cannot disagree. An empty list
// sends nothing.
void Recycle(const std::vector<Identity>& series) {
  if (!series.empty()) BagCtrl::EquipRecycle(static_cast<int>(series.size()), series);
}

}  // namespace

void RecycleRender::CreateChild() {
  RenderOf::CreateChild();
  // The button hands its tap to the row's OnClick instead of sending a request itself; sending is
  // left to the select callback that ShowRows sets.
  if (ui.Has("btn_recycle_cell")) ui.OnClick("btn_recycle_cell", [this] { OnClick(); });
}

void RecycleRender::OnFlush() {
  const RecycleRow* row = Data();
  if (row == nullptr) return;
  const EquipRecycleRow& band = row->config;
  XText& name = ui.Text("recycleTypeName");
  // The name format gets one number: the circle when it is above 0, otherwise the level cap. A
  // band with circle 2 shows 2, one with circle 0 and level cap 70 shows 70.
  name.setString(
      FormatText(Lang::Text("Script", band.name_format), band.circle <= 0 ? band.level_cap : band.circle));
  XUI::setCommonTextNode(name, true, true);
  XButton& button = ui.Button("btn_recycle_cell");
  button.setTitleText(Language::Format("reCycleEquip", "cycleCount", row->reCycleCount));
  XUI::SetButtonEnabled(&button, row->reCycleCount > 0);
  XText& exp = ui.Text("txt_recycle_exp");
  exp.setString(Language::Format("reCycleEquip", "cycleExp", row->exp));
  XUI::setCommonTextNode(exp, true, true);
}

// Rows without pieces add nothing. Counts 2, 0 and 3 with experience 100, 0 and 250 give count 5,
// experience 350 and the first row's pieces followed by the third's.
RecycleTotal RecycleTotal::Of(const std::vector<RecycleRow>& rows) {
  RecycleTotal total;
  for (const RecycleRow& row : rows) {
    if (row.reCycleCount <= 0) continue;
    total.count += row.reCycleCount;
    total.exp += row.exp;
    total.series.insert(total.series.end(), row.cycleList.begin(), row.cycleList.end());
  }
  return total;
}

RecycleView::RecycleView() : XuiBaseView(ViewName::Recycle) {
  texture_path_list = {"res/xui/equit_recycle.png"};
  config_tab = {{"equip_recycle_ui_cfg", "layout_recycle"}};
}

GuideTarget RecycleView::OnGetUiNode(std::string_view node_name) {
  Node* node = ui.Find(node_name);
  return node != nullptr ? GuideTarget{node, is_move_back_} : GuideTarget{};
}

void RecycleView::LoadCallBack(int, int loaded_times) {
  if (loaded_times == 1) {
    if (ItemData::Instance != nullptr) {
      // A change that names no item is ignored, and so is one while the window is closed, since
      // OpenCallBack refreshes the rows anyway.
      bag_observer_ = ItemData::Instance->NotifyDataChangeCallBack([this](const ItemChange& change) {
        if (IsOpen() && change.item_id != 0) Flush(0, RECYCLE_LIST);
      });
    }
    ui.OnClick("btn_recycle_all", [this] { OnClickRecycleAll(); });
    ui.OnClick("img_close", [this] { Close(); });
    RichTextUtil::ParseRichText(ui.Rich("rich_desc"), Language::Text("reCycleEquip", "cycleDesc"),
                                DESC_FONT_SIZE, COLOR3B::COLOR_FFF7D8);
  }
  Flush(0, RECYCLE_LIST);
}

void RecycleView::OpenCallBack() {
  is_move_back_ = false;
  PlayOpenCloseSound();
  // The bag may have changed while the window was closed and its layout kept.
  Flush(0, RECYCLE_LIST);
  // Without these the window still opens and fills but stays where it is, and is_move_back_
  // remains false.
  if (HandleRenderUnit == nullptr || ViewManager::Instance == nullptr) return;
  if (!ViewManager::Instance->IsOpen(ViewName::Bag)) ViewManager::Instance->Open(ViewName::Bag);
  BagView* bag = BagView::Find();
  XLayout* bag_root = bag != nullptr ? bag->GetRootNode() : nullptr;
  XLayout* root = GetRootNode();
  if (bag_root == nullptr || root == nullptr) return;
  const double width = HandleRenderUnit->GetWidth();
  const double y = bag_root->getPositionY();
  // With a screen 1000 wide and a STORAGE_WIDTH of 300, the bag goes to x 350 and this window
  // slides to 650 - 10 = 640, its y 7 less than the bag's.
  bag->WinMoveTo((width - BAGVIEWSIZE::STORAGE_WIDTH) / 2, y);
  const Vec2 target{(width + BAGVIEWSIZE::STORAGE_WIDTH) / 2 + SLIDE_OFFSET.x, y + SLIDE_OFFSET.y};
  // Ends a slide still running from an earlier open, so that two moves do not pull at the root
  // together.
  root->stopAllActions();
  // The flag is set as the last step of the sequence, so guides are not told that a node is ready
  // while it is still moving.
  root->runAction(
      Sequence::create({MoveTo::create(BagView::SLIDE_TIME, target),
                        CallFunc::create(ui.GetLifetime().Guard([this] { is_move_back_ = true; }))}));
}

void RecycleView::OnFlush(const FlushParams& param_list, int) {
  if (param_list.Covers(RECYCLE_LIST)) ShowRows();
}

void RecycleView::ShowRows() {
  BagData& bag = *BagData::Instance;
  // The rows are read only after this call, in this order at each refresh.
  bag.InitRecycleBagList();
  const std::vector<RecycleRow> rows = bag.setRecycleBagListData();
  total_ = RecycleTotal::Of(rows);
  XButton& all = ui.Button("btn_recycle_all");
  all.setTitleText(Language::Text("reCycleEquip", "cycleCountAll"));
  XUI::SetButtonEnabled(&all, total_.count > 0);
  XText& exp = ui.Text("text_cycle_all_exp");
  exp.setString(std::to_string(total_.exp));
  XUI::setCommonTextNode(exp, true, true);
  // The list is built at the first refresh and kept until the layout is released; later refreshes
  // only replace its data.
  if (!list_) {
    list_.emplace();
    const auto view =
        list_->CreateView(ui.Ph("ph_recycleList"), {.bounce = true, .ui_config = ui.Ph("ph_cycleRender")});
    if (view) {
      view->setAnchorPoint(0, 0);
      view->setPosition(ui.Ph("ph_recycleList")->x, ui.Ph("ph_recycleList")->y);
      ui.Layout("layout_recycle").addChild(view, LIST_ZORDER);
    }
    list_->SetItemsInterval(ROW_GAP);
    list_->SetJumpDirection(ListView::Top);
    list_->SetSelectCallBack([](RecycleRender* item, int) {
      if (item != nullptr && item->Data() != nullptr) Recycle(item->Data()->cycleList);
    });
  }
  list_->SetDataList(rows);
}

void RecycleView::OnClickRecycleAll() {
  if (total_.count > 0) Recycle(total_.series);
}

void RecycleView::CloseCallBack() {
  PlayOpenCloseSound();
  is_move_back_ = false;
  if (BagData::Instance != nullptr) BagData::Instance->InitRecycleBagList();
  if (BagView* bag = BagView::Find()) bag->WinResetPosition();
}

void RecycleView::ReleaseCallBack() {
  // Emptying list_ makes ShowRows build a new list for the next layout instead of filling the one
  // that belonged to the old layout.
  list_.reset();
  bag_observer_.Reset();
  total_ = {};
}

}  // namespace ostrel
