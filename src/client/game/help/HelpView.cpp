#include "client/game/help/HelpView.h"

#include <fmt/format.h>

#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/help/HelpCtrl.h"
#include "client/game/help/HelpData.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XScrollView.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr Color3B EVEN_ROW{255, 255, 255}, ODD_ROW{128, 128, 128};

}  // namespace

void HelpListItem::OnFlush() {
  const HelperRow* row = Data();
  SetVisible(row != nullptr);
  if (row == nullptr) return;
  ui.Text("txt_title").setString(row->title);
  ui.Button("btn_go").setTitleText(row->btn_name);
  RichTextUtil::ParseRichText(ui.Rich("rich_star"), fmt::format("{{star;{};{}}}", row->star, row->star));
  if (const std::shared_ptr<XLayout>& view = GetView())
    view->setBackGroundColor(GetIndex() % 2 == 0 ? EVEN_ROW : ODD_ROW);
  ui.OnClick("btn_go", [row = *row] { HelpCtrl::OnClickRow(row); });
}

HelpView::HelpView(HelpData& data) : XuiBaseView(ViewName::Help), data_(data) {
  config_tab = {{"help_ui_cfg", "layout_help_top", {0}}, {"help_ui_cfg", "layout_help_list", {0}}};
  // A guide that the player reads and leaves: a tap beside it closes it.
  is_modal = is_any_click_close = true;
  def_index = 1;
}

void HelpView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  tabbar_.emplace();
  tabbar_->CreateWithNameList(
      ui.Get<XScrollView>("scroll_tabbar"), 0, 0, [this](int index) { ChangeToIndex(index); },
      data_.GetHelpNameList(), true, ResPath::GetCommon("btn_102"));
  tabbar_->SetSpaceInterval(TAB_SPACING);
  list_.emplace();
  const UiConfig area = ui.Ph("ph_help_list");
  if (const auto view = list_->CreateView(area, {.ui_config = ui.Ph("ph_help_item")})) {
    view->setAnchorPoint(0, 0);
    if (area) view->setPosition(area->x, area->y);
    ui.Layout("layout_help_list").addChild(view);
  }
  list_->SetItemsInterval(ITEM_GAP);
  list_->SetMargin(LIST_MARGIN);
}

void HelpView::ReleaseCallBack() {
  tabbar_.reset();
  list_.reset();
}

void HelpView::ShowIndexCallBack(int index) {
  if (tabbar_) tabbar_->ChangeToIndex(index);
  ui.Image("img_top_bg").loadTexture(ResPath::GetBigPainting(fmt::format("help_bg_{}", index)), false);
  Flush();
}

void HelpView::OnFlush(const FlushParams&, int) {
  if (list_) {
    list_->SetDataList(data_.GetHelpListByType(GetShowIndex()));
    list_->JumpToTop();
  }
  const std::string gm_line = data_.GmLine();
  XText& line = ui.Text("txt_open_time");
  line.setVisible(!gm_line.empty());
  line.setString(gm_line);
}

}  // namespace ostrel
