/*
 * Lists the magic-circle looks, previews the chosen one under the role model and asks to wear it.
 * Each flush rebuilds the rows from the wing data and selects the look in use. Choosing a row
 * updates the name, the preview and either the use button or a lock text. The window registers
 * with the wing controller on loading, so a new info message flushes it while open, and leaves on
 * release.
 */
#include "client/game/wing/older/SelectFaZhen.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonTexts.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/displays/ModelAnimate.h"
#include "client/gameui/displays/RoleDisplay.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RoleFigurePort.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int TIP_ZORDER = 20;
constexpr int FAZHEN_LAYER_ZORDER = -1;

// White stands in where the table has no colour for the grade.
Color3B GradeColour(int big_grade) {
  return JINJIE_COLOR3B[big_grade].value_or(COLOR3B::WHITE);
}

}  // namespace

SelectFaZhen::SelectFaZhen(WingEvol& evol) : evol_(evol) {
  is_modal = true;
  texture_path_list = {"res/xui/role.png", "res/xui/wing.png"};
  config_tab = {{"common_panel_cfg", "layout_commmon_panel", {0}},
                {"role_ui_cfg", "layout_wing_huanhua", {0}},
                {"common_panel_cfg", "layout_panel_close", {0}}};
}

SelectFaZhen::~SelectFaZhen() {
  // Release removes the window as well, so this can be a second removal of the same window.
  evol_.RemoveTabs(this);
}

std::vector<FaZhenLookRow> SelectFaZhen::BuildRows(const WingEvolData& data) {
  std::vector<FaZhenLookRow> rows;
  const FaZhenRecord& record = data.GetFaZhenData();
  const int reached = record.grade.value_or(0);
  std::optional<int> last_res_id;
  for (const auto& [grade, row] : data.Config().fazhen) {
    // Grades without a look are skipped, and a run of equal looks gives one row, from its first
    // grade. Looks 5, 5, 0, 5, 7 give two rows, for the first 5 and for 7, because the 0 does not
    // end the run.
    if (row.res_id == 0 || row.res_id == last_res_id) continue;
    last_res_id = row.res_id;
    rows.push_back({.name = row.name,
                    .is_seleted = row.grade == record.use_grade,
                    .is_active = reached >= row.grade,
                    .grade = row.grade,
                    .show_grade = row.big_grade,
                    .res_id = row.res_id});
  }
  std::ranges::sort(rows, SortKeyFunc);
  return rows;
}

// Equal rows compare as false both ways, as the sort requires. With grade 3 reached, rows 1 and 3
// come before row 4.
bool SelectFaZhen::SortKeyFunc(const FaZhenLookRow& a, const FaZhenLookRow& b) {
  if (a.is_active != b.is_active) return a.is_active;
  return a.grade < b.grade;
}

// Counts from 1, like the list's own indexes, so a match at rows[2] returns 3.
int SelectFaZhen::GetTargetSelectIndex(const std::vector<FaZhenLookRow>& rows, const WingEvolData& data) {
  const int use_grade = data.GetFaZhenData().use_grade;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].grade == use_grade) return static_cast<int>(i) + 1;
  }
  return 1;
}

void SelectFaZhen::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  // The circle and the role share one point and scale, so the circle stays under the feet; its
  // negative z-order draws it behind.
  const UiConfig stage = ui.Ph("ph_stage");
  fazhen_layer_ =
      std::make_unique<ModelAnimate>(ResPath::GetEffectUiAnimPath, &ui.Layout("layout_wing_huanhua"));
  fazhen_layer_->SetAnimPosition(stage->x, stage->y);
  fazhen_layer_->SetScale(MODEL_SCALE);
  fazhen_layer_->SetZOrder(FAZHEN_LAYER_ZORDER);
  model_ = std::make_unique<RoleDisplay>(&ui.Layout("layout_wing_huanhua"));
  model_->SetPosition(stage->x, stage->y);
  model_->SetScale(MODEL_SCALE);
  model_->Reset(RoleFigurePort::Get().GetMainRole());
  CreateList();
  ui.OnClick("btn_huanhua", [this] { OnHuanHuaHandler(); });
  evol_.AddTabs(this);
}

void SelectFaZhen::CreateList() {
  // Without a legal grade no list is made yet; OnFlush tries again each time until one exists.
  if (!evol_.Data().IsLegalGrade(evol_.Data().GetJinHua())) return;
  list_.emplace();
  list_->CreateView(ui.Ph("ph_list"), {.bounce = true, .ui_config = ui.FindPh("ph_hh_item")});
  if (const auto& list = list_->GetView()) ui.Layout("layout_wing_huanhua").addChild(list);
  list_->SetItemsInterval(ROW_GAP);
  list_->SetSelectCallBack([this](RoleFaZhenItemRender*, int index) { OnSelectImageItemHandler(index); });
}

void SelectFaZhen::ShowIndexCallBack(int) {
  XuiBaseView::Flush();
}

void SelectFaZhen::OnEvolInfo(const SwingInfoEffects&) {
  if (IsOpen()) XuiBaseView::Flush();
}

void SelectFaZhen::OnFlush(const FlushParams&, int) {
  if (!list_) CreateList();
  FlushImageListDataSource();
}

void SelectFaZhen::FlushImageListDataSource() {
  if (!list_) return;
  // rows_ is filled before anything is selected, because the selection callback looks the row up
  // there by index.
  rows_ = BuildRows(evol_.Data());
  list_->SetDataList(rows_);
  if (rows_.empty()) return;
  const int target = GetTargetSelectIndex(rows_, evol_.Data());
  list_->SelectIndex(target);
  list_->RefreshCurItems();
  list_->SetSelectItemToTop(target);
}

void SelectFaZhen::OnSelectImageItemHandler(int index) {
  // Indexes run from 1 to the number of rows; others are ignored and the previous choice stays.
  if (index < 1 || index > static_cast<int>(rows_.size())) return;
  const FaZhenLookRow& row = rows_[static_cast<size_t>(index) - 1];
  // Keeps the grade, not the row index, since the use request is made with it.
  select_image_id_ = row.grade;
  XText& name = ui.Text("lbl_wing_name");
  name.setString(row.name);
  name.setColor(GradeColour(row.show_grade));
  if (model_) model_->Reset(RoleFigurePort::Get().GetMainRole());
  preview_res_id_ = row.res_id;
  if (fazhen_layer_) fazhen_layer_->Show(row.res_id);
  XButton& use = ui.Button("btn_huanhua");
  if (row.is_active) {
    // A reached look needs no lock text, so the node is taken out of the layout and forgotten; the
    // next locked look builds a new one.
    if (tip_) tip_->removeFromParent();
    tip_.reset();
    lock_tip_.clear();
    use.setEnabled(true);
    return;
  }
  use.setEnabled(false);
  // The name is escaped because it sits inside colour markup, where its own special characters
  // could be read as markup.
  ShowLockTip(Language::Format("Wing", "ImageTip", CommonDataManager::GetSimplifiedCHNNum(row.show_grade)) +
              "{wordcolor;" + C3b2Str(GradeColour(row.show_grade)) + ";" + RichTextUtil::Escape(row.name) +
              "}");
}

// The text node is built once and later refilled in place. If building fails, tip_ stays empty and
// the next call tries again.
void SelectFaZhen::ShowLockTip(const std::string& text) {
  lock_tip_ = text;
  if (!tip_) {
    tip_ = RichTextUtil::ParseRichText(text, TIP_FONT_SIZE, COLOR3B::YELLOW,
                                       Rect{TIP_X, TIP_Y, TIP_WIDTH, TIP_HEIGHT});
    if (tip_) ui.Layout("layout_wing_huanhua").addChild(tip_, TIP_ZORDER);
    return;
  }
  RichTextUtil::ParseRichText(*tip_, text, TIP_FONT_SIZE, COLOR3B::YELLOW);
}

void SelectFaZhen::OnHuanHuaHandler() {
  evol_.SendWingUseGrade(select_image_id_);
}

// Leaves the controller first, so no info reaches a window being taken apart, then returns the
// choice and texts to their starting values for the next load.
void SelectFaZhen::ReleaseCallBack() {
  evol_.RemoveTabs(this);
  if (fazhen_layer_) fazhen_layer_->RemoveFromParent();
  fazhen_layer_.reset();
  preview_res_id_ = 0;
  model_.reset();
  list_.reset();
  rows_.clear();
  tip_.reset();
  lock_tip_.clear();
  select_image_id_ = 1;
}

}  // namespace ostrel
