/*
 * Draws the daily vitality window and acts on its buttons. The first load builds the number bar
 * and the two lists, asks the server for the state and flushes; each flush then pulls fresh rows
 * from the data singleton and hands them to the lists, whose renders fill their own widgets. A
 * claim button sends the grade's index through the controller, and a task's button opens a window
 * or starts travel to an NPC. Widgets are held in optionals, so a placeholder missing from a
 * grade's layout or a released window simply leaves nothing to update.
 */
#include "client/game/activedegree/ActiveDegreeView.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/activedegree/ActiveDegreeCtrl.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/widgets/CornerList.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double LIST_SPACING = 4;
constexpr double GRADE_DIGIT_SCALE = 0.8;

ActiveDegreeData* Store() {
  return ActiveDegreeData::Instance;
}

}  // namespace

void ActiveDegreeRewardRender::CreateChild() {
  RenderOf::CreateChild();
  for (size_t k = 0; k < cells_.size(); ++k) {
    // The layout numbers its placeholders from 1. A missing one leaves its cell empty, and OnFlush
    // skips that cell.
    const UiConfig place = ui.FindPh("ph_grade_cell_" + std::to_string(k + 1));
    if (!place) continue;
    cells_[k].emplace();
    cells_[k]->SetPosition(place->x, place->y);
    GetView()->addChild(cells_[k]->GetView());
  }
  if (const UiConfig place = ui.FindPh("ph_grade_points")) {
    points_.emplace();
    points_->Create(place->x, place->y, place->w, place->h, ResPath::GetActiveDegree("num_110_"));
    points_->GetView()->setScale(GRADE_DIGIT_SCALE);
    GetView()->addChild(points_->GetView());
  }
  ui.OnClick("btn_receive", [this] { OnClickGetRewardBtn(); });
}

void ActiveDegreeRewardRender::OnFlush() {
  const VitalityGrade* grade = Data();
  if (grade == nullptr) return;
  for (size_t k = 0; k < cells_.size(); ++k) {
    if (!cells_[k]) continue;
    // A grade with fewer awards than cells clears the rest, so a render that is given another
    // grade keeps no old item. Awards beyond the third are not shown.
    if (k < grade->award.size()) {
      const VitalityAward& award = grade->award[k];
      cells_[k]->SetData(
          AnyValue(CellItem{.item_id = award.id, .num = award.count, .is_bind = award.bind == 1}));
    } else {
      cells_[k]->ClearData();
    }
  }
  if (points_) points_->SetNumber(grade->liveness);
  // The three flags exclude each other, so exactly one of the stamp, the button and the claimed
  // mark is visible.
  ui.Image("img_not_reached").setVisible(grade->get_reward_flag == 0);
  ui.Button("btn_receive").setVisible(grade->get_reward_flag == 1);
  ui.Image("img_claimed").setVisible(grade->get_reward_flag == 2);
}

void ActiveDegreeRewardRender::OnClickGetRewardBtn() {
  const VitalityGrade* grade = Data();
  if (grade != nullptr && ActiveDegreeCtrl::Instance != nullptr)
    ActiveDegreeCtrl::Instance->SendActivenessActivityReq(ActiveDegreeCtrl::CLAIM, grade->reward_index);
}

// An open_type of 0 takes open_tag as a window name with an optional page after '#'; any other
// value takes it as an NPC id. The result tells whether the press was answered, not whether a
// window opened.
bool ActiveDegreeActivityRender::Go(const VitalityTask& task) {
  if (!task.open_type || task.open_tag.IsNull()) return false;
  ActiveDegreeCtrl* ctrl = ActiveDegreeCtrl::Instance;
  if (*task.open_type == 0) {
    if (!task.open_tag.IsString()) return false;
    const std::string tag = task.open_tag.AsString();
    const size_t mark = tag.find('#');
    // Without a '#', mark is npos and substr returns the whole text. A tag "A#B" gives the window
    // "A" and the page name "B".
    const std::string view = tag.substr(0, mark);
    // The names come from a table: only the fixed windows and pages may open.
    if (!ViewName::Contains(view)) {
      Log("[ActiveDegree] no window is named", view);
      return false;
    }
    if (view == ViewName::Guild && RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GUILD_ID) <= 0) {
      SysMsgCtrl::ErrorRemind(Language::Text("Common", "PleaseJoinGuild"));
      // The reminder already answers the press, so this counts as handled although no window opens
      // and this one stays up.
      return true;
    }
    std::optional<int> index;
    // The index stays empty when the tag names no page, and Open receives that empty index.
    if (mark != std::string::npos) index = TabIndex::Find(tag.substr(mark + 1));
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(view, index);
    if (ctrl != nullptr) ctrl->CloseMyView();
    return true;
  }
  std::optional<int64_t> npc;
  if (task.open_tag.IsNumber()) {
    npc = task.open_tag.AsInt64();
  } else if (task.open_tag.IsString()) {
    npc = ParseInteger(task.open_tag.AsString());
  }
  // The id is parsed as 64 bits and checked here, so the cast to int below cannot change its
  // value. Text that is not an integer also ends here.
  if (!npc || *npc < 0 || *npc > INT32_MAX) return false;
  if (ctrl != nullptr) {
    ctrl->TransportToNpc(static_cast<int>(*npc));
    ctrl->CloseMyView();
  }
  return true;
}

void ActiveDegreeActivityRender::CreateChild() {
  RenderOf::CreateChild();
  ui.OnClick("btn_open", [this] { OnClickOpenBtn(); });
}

void ActiveDegreeActivityRender::OnClickOpenBtn() {
  // Go works on a copy because it may close the window this row belongs to, and its reference
  // should not depend on the row's data meanwhile.
  if (const VitalityTask* task = Data()) Go(VitalityTask(*task));
}

void ActiveDegreeActivityRender::OnFlush() {
  const VitalityTask* task = Data();
  if (task == nullptr) return;
  ui.Text("lbl_title").setString(task->title);
  ui.Text("lbl_count").setString(std::to_string(task->finish_num) + "/" + std::to_string(task->limitTimes));
  ui.Text("lbl_score").setString(std::to_string(task->score));
  // Captions are looked up from 1, so open_type 0 reads entry 1. A task without a type, or a type
  // without a caption, gets an empty button text.
  const std::optional<std::string> caption =
      task->open_type ? Language::Find("ActiveDegree", "ActivityBtnText", *task->open_type + 1)
                      : std::nullopt;
  ui.Button("btn_open").setTitleText(caption.value_or(""));
}

ActiveDegreeView::ActiveDegreeView() : XuiBaseView(ViewName::ActiveDegree) {
  texture_path_list = {"res/xui/active_degree.png"};
  config_tab = {{"common_ui_cfg", "layout_transmit_bg", {0}},
                {"active_degree_ui_cfg", "layout_active_degree", {0}},
                {"common_ui_cfg", "layout_areas", {0}}};
  is_modal = true;
  is_any_click_close = true;
}

void ActiveDegreeView::LoadCallBack(int, int loaded_times) {
  // Later calls return here, so the widgets are built and the state is requested only on the first
  // load.
  if (loaded_times != 1) return;
  XLayout& page = ui.Layout("layout_active_degree");
  const UiConfig digits = ui.Ph("ph_vitality");
  points_.emplace();
  points_->Create(digits->x, digits->y, digits->w, digits->h, ResPath::GetActiveDegree("num_110_"));
  points_->SetGravity(NumberBarGravity::Left);
  page.addChild(points_->GetView());
  reward_list_.emplace();
  AddCornerList(page, *reward_list_, ui.Ph("ph_grade_list"), ui.Ph("ph_grade_item"));
  reward_list_->SetItemsInterval(LIST_SPACING);
  reward_list_->SetJumpDirection(ListView::Top);
  task_list_.emplace();
  AddCornerList(page, *task_list_, ui.Ph("ph_task_list"), ui.Ph("ph_vitality_task"));
  task_list_->SetItemsInterval(LIST_SPACING);
  task_list_->SetJumpDirection(ListView::Top);
  if (ActiveDegreeCtrl::Instance != nullptr)
    ActiveDegreeCtrl::Instance->SendActivenessActivityReq(ActiveDegreeCtrl::ASK_STATE);
  // Draws what is already stored instead of waiting for the answer to the request above.
  Flush();
}

void ActiveDegreeView::OnFlush(const FlushParams&, int) {
  // The lists and the number bar are created together and released together, so testing one list
  // covers all three. A flush before loading or after release does nothing.
  if (Store() == nullptr || !reward_list_) return;
  points_->SetNumber(Store()->GetNowVitality());
  const int max = Store()->GetMaxVitality();
  // The factor 100.0 makes the division a floating one: 30 points of 120 give 25 percent. A
  // maximum of 0 shows an empty bar instead of dividing by zero.
  ui.Progress("prog_vitality").setPercent(max > 0 ? 100.0 * Store()->GetNowVitality() / max : 0);
  const std::vector<VitalityGrade> grades = Store()->GetRewardGridData();
  reward_list_->SetDataList({grades.begin(), grades.end()});
  reward_list_->JumpToTop();
  const std::vector<VitalityTask> tasks = Store()->GetActivityGridData();
  task_list_->SetDataList({tasks.begin(), tasks.end()});
  task_list_->JumpToTop();
}

void ActiveDegreeView::ReleaseCallBack() {
  reward_list_.reset();
  task_list_.reset();
  points_.reset();
}

}  // namespace ostrel
