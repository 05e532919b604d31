/*
 * Shows the mind tasks in a scrolling list and lets the player hand one in. Loading and later
 * flushes both end in FlushList, which builds the list when it is absent, has the task data
 * recount and sort itself, and passes the rows on. Each row then chooses between a state image and
 * the hand-in button, whose click sends the request through the controller.
 */
#include "client/game/mind/MindTaskView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/mind/MindSysCtrl.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr double FONT_SIZE = 18;
constexpr double ROW_GAP = 5;
constexpr int LIST_ZORDER = 100;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

// A row.

void MindTaskRender::CreateChild() {
  BaseRender::CreateChild();
  ui.OnClick("btn_duihuan", [this] {
    // The task is read at the moment of the click, so the index sent is that of the row's current
    // data.
    if (const MindTaskRow* task = Data()) MindSysCtrl::CSOPMindTask(task->index);
  });
}

void MindTaskRender::OnFlush() {
  const MindTaskRow* task = Data();
  if (task == nullptr) return;
  const std::string counter = " (" + std::to_string(task->hasCount) + "/" + std::to_string(task->consumeNum) + ")";
  // The description is escaped so that its characters are not taken for markup, while the counter
  // sits inside a colour tag on purpose. Holding 3 of 5 appends " (3/5)".
  RichTextUtil::ParseRichText(ui.Rich("rich_title_text"),
                              RichTextUtil::Escape(task->desc) + "{wordcolor;1CF21C;" + counter + "}", FONT_SIZE,
                              COLOR3B::COLOR_FFE199);
  RichTextUtil::ParseRichText(ui.Rich("rich_mind_value"),
                              Language::Format("Mind", "mind_value", std::to_string(task->award_count)), FONT_SIZE,
                              COLOR3B::WHITE);
  XImage& state = ui.Image("img_state");
  XButton& hand_in = ui.Button("btn_duihuan");
  // The handed-in state is tested first, so such a task keeps its image whatever the bag now
  // holds.
  if (task->state == 1) {
    state.loadTexture(ResPath::GetMindTask("001"));
    state.setVisible(true);
    hand_in.setVisible(false);
  } else if (task->hasCount < task->consumeNum) {
    state.loadTexture(ResPath::GetMindTask("002"));
    state.setVisible(true);
    hand_in.setVisible(false);
  } else {
    // Holding exactly the needed number is enough: 5 of 5 shows the button.
    state.setVisible(false);
    hand_in.setVisible(true);
  }
}

// The window.

MindTaskView::MindTaskView() : XuiBaseView(ViewName::MindTask) {
  texture_path_list = {"res/xui/mind_task.png"};
  config_tab = {{"mind_task_ui_cfg", "layout_ly006", {0}}};
  is_any_click_close = true;
}

void MindTaskView::LoadCallBack(int, int) {
  FlushList();
}

void MindTaskView::OpenCallBack() {
  PlayOpenCloseSound();
}

void MindTaskView::CloseCallBack() {
  PlayOpenCloseSound();
}

void MindTaskView::OnFlush(const FlushParams&, int) {
  FlushList();
}

void MindTaskView::FlushList() {
  if (!ui.FindPh("ph_task_list")) return;
  // The list is built on the first refresh and kept until ReleaseCallBack resets it, after which
  // the next refresh builds a new one.
  if (!task_list_) {
    task_list_.emplace();
    task_list_->CreateView(ui.Ph("ph_task_list"), {.bounce = true, .ui_config = ui.Ph("ph_ly007")});
    task_list_->SetItemsInterval(ROW_GAP);
    task_list_->SetJumpDirection(ListView::Top);
    ui.Layout("layout_ly006").addChild(task_list_->GetView(), LIST_ZORDER);
  }
  if (MindSysCtrl::Instance == nullptr) return;
  MindTaskData& data = MindSysCtrl::Instance->TaskData();
  // This must come before the rows are passed on, since it updates and reorders the very vector
  // GetConfig returns.
  data.CheckEquipData();
  task_list_->SetDataList(data.GetConfig());
}

}  // namespace ostrel
