/*
 * Draws the window for one entrust quest and sends the player's choice to TaskCtrl. A flush names
 * the quest, and BuildPage then reads its configuration and its BookTaskInfo, clears the old page
 * and lays out buttons, costs, stars and rewards for the quest's state. Button clicks end in
 * Press, which sends the request directly or after a confirmation. The window changes no quest
 * state itself: a new state becomes visible with the next flush.
 */
#include "client/game/task/view/BookTaskView.h"

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/TaskFlushFields.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr std::string_view GROUP = "BookTask";
constexpr double DESC_FONT_SIZE = 20;
// Place of the first button; AddButton sets each further one BUTTON_STEP higher in y.
constexpr double BUTTON_X = 500;
constexpr double BUTTON_Y = 40;
constexpr double REWARD_X = 60;
constexpr double REWARD_Y = 60;
constexpr double REWARD_FONT_SIZE = 16;
constexpr double STAR_X = 14;  // The first star's middle in the star row.
constexpr double STAR_Y = 15;
constexpr double COST_X = 365;  // The middle of a claim cost, left of its button.
constexpr double COST_WIDTH = 96;
constexpr double COST_FONT_SIZE = 16;
constexpr const char* STAR_FILLED = "star_1_select";
constexpr const char* STAR_EMPTY = "star_1_lock";
constexpr const char* REWARD_BG = "cell_100";  // The cells of entrust rewards stand on it.

// Operations of the entrust request.
constexpr int OP_ACCEPT = 1;
constexpr int OP_CLAIM = 2;
constexpr int OP_FINISH_NOW = 3;

// Default loader, used when the constructor gets none. Without a ConfigManager it returns an empty
// Json, which BuildPage rejects through its IsObject check.
Json LoadConfig(int task_id) {
  if (ConfigManager::Instance == nullptr) return {};
  return ConfigManager::Instance->GetServerConfig("quest/quests/task" + std::to_string(task_id)).At(0);
}

int RoleAttr(int slot) {
  return static_cast<int>(RolePort::Get().GetAttr(slot));
}

// A missing or negative sex fits everyone, while 0 is a value to compare; for job, 0 also fits
// everyone. Only the last digit of the role's profession counts, so a profession of 23 matches a
// row with job 3.
bool FitsRole(const Json& row) {
  const bool sex_fits =
      !row.Has("sex") || row["sex"].AsInt() < 0 || row["sex"].AsInt() == RoleAttr(OBJ_ATTR::ACTOR_SEX);
  const bool job_fits =
      !row.Has("job") || row["job"].AsInt() <= 0 || row["job"].AsInt() == RoleAttr(OBJ_ATTR::ACTOR_PROF) % 10;
  return sex_fits && job_fits;
}

}  // namespace

BookTaskView::BookTaskView(ConfigLoader config)
    : XuiBaseView(ViewName::BookTaskNpcDialog),
      config_(config ? std::move(config) : ConfigLoader(LoadConfig)),
      reward_cells_({.x = REWARD_X,
                     .y = REWARD_Y,
                     .step = REWARD_STEP,
                     .font_size = REWARD_FONT_SIZE,
                     .cell_bg = ResPath::GetCommon(REWARD_BG)}) {
  config_tab = {{"npc_dialog_ui_cfg", "layout_book_task"}};
  is_any_click_close = true;
}

BookTaskView::~BookTaskView() = default;

void BookTaskView::LoadCallBack(int, int) {
  XLayout& row = ui.Layout("layout_stars");
  star_images_.clear();
  for (int i = 0; i < MAX_STARS; ++i) {
    star_images_.push_back(
        XUI::CreateImageView(STAR_X + STAR_STEP * i, STAR_Y, ResPath::GetCommon(STAR_EMPTY)));
    row.addChild(star_images_.back());
  }
  // Where the refresh button stands below ten stars.
  max_star_image_ =
      XUI::CreateImageView(BUTTON_X, BUTTON_Y + BUTTON_STEP * 2, ResPath::GetNpcDialog("max_star"));
  ui.Layout("layout_btns").addChild(max_star_image_);
  // Gives the new images the star state held in the fields, instead of leaving them all visible
  // and empty.
  DrawStars();
}

void BookTaskView::OpenCallBack() {
  // Forgets a claim from an earlier opening, which could otherwise close the window at its first
  // flush.
  claimed_ = false;
}

// Drops the window's hold on its widgets and alerts. DrawStars copes with the result: it loops
// over no stars and tests the maximum image for null.
void BookTaskView::ReleaseCallBack() {
  accept_alert_.reset();
  finish_alert_.reset();
  buttons_.clear();
  star_images_.clear();
  max_star_image_.reset();
  cost_labels_.clear();
  reward_cells_.Release();
}

// A flush without a quest id keeps the current one, so it serves as a plain refresh. The page is
// rebuilt once, after all entries are read.
void BookTaskView::OnFlush(const FlushParams& param_list, int) {
  for (const auto& [key, values] : param_list) {
    if (const int* task_id = values.Find(BOOK_TASK_ID)) task_id_ = *task_id;
  }
  BuildPage();
}

// Takes the nodes out of their parent before the vectors let go of them, since the layout would
// otherwise go on showing them. ShowState needs buttons_ empty, because it places and finds
// buttons by index.
void BookTaskView::ClearPage() {
  for (Button& button : buttons_) {
    if (button.node) button.node->removeFromParent();
  }
  buttons_.clear();
  for (const std::shared_ptr<XText>& label : cost_labels_) label->removeFromParent();
  cost_labels_.clear();
  cost_texts_.clear();
  rewards_.clear();
  reward_cells_.HideAll();
}

// Rebuilds the page from configuration and quest data. The checks before ClearPage return early,
// so missing data leaves the buttons and rewards of the previous page standing.
void BookTaskView::BuildPage() {
  if (TaskCtrl::Instance == nullptr) return;
  const Json config = config_(task_id_);
  if (!config.IsObject()) return;
  const BookTaskInfo* info = TaskCtrl::Instance->Data().GetBookTaskInfo(task_id_);
  if (info == nullptr) return;
  // Closes the window after the last run has been claimed: with 10 runs allowed and 10 done, 0 are
  // left and the quest is no longer held. claimed_ is required so that a player who opens the
  // window with no runs left can still see it.
  if (claimed_ && info->total_times - info->repeat_times == 0 && info->state == BookTaskInfo::NOT_HELD) {
    claimed_ = false;
    Close();
    return;
  }
  const Json target = config["target"].At(static_cast<size_t>(info->random_target_id));
  if (!target.IsObject()) return;
  description_ = config["CompMsTip"].At(0).AsString();
  RichTextUtil::ParseRichText(ui.Rich("rich_desc"), description_, DESC_FONT_SIZE, COLOR3B::COLOR_FFE199);
  ClearPage();
  times_left_ = std::to_string(info->total_times - info->repeat_times);
  ui.Text("lbl_times").setString(times_left_);
  ui.Text("lbl_times").setColor(COLOR3B::GREEN);
  ShowState(info->state, info->level);
  // The drawn target names its reward set by rewardId, used as a text key. If that set is missing,
  // the page stays up without rewards, as ClearPage has already hidden the cells.
  const Json awards = config["awards"][std::to_string(target["rewardId"].AsInt())];
  if (!awards.IsArray()) return;
  ShowRewards(awards, task_id_);
}

void BookTaskView::AddButton(Action action, int row, int entry, bool highlighted) {
  Button button{.action = action,
                .label = Language::Find(GROUP, "BtnsTitleTexts", row, entry).value_or(""),
                .highlighted = highlighted};
  // The height follows from the buttons already present: the first stands at BUTTON_Y, the third
  // at BUTTON_Y plus two steps. The new button must therefore join buttons_ only after this.
  button.node = XUI::CreateButton(BUTTON_X, BUTTON_Y + BUTTON_STEP * static_cast<double>(buttons_.size()), 0,
                                  0, false, ResPath::GetNpcDialog("btn_option"));
  button.node->setTitleText(button.label);
  // Captures the action by value, because the local button is moved into the vector and gone when
  // the click comes.
  XUI::AddClickEventListener(*button.node, [this, action] { Press(action); });
  ui.Layout("layout_btns").addChild(button.node);
  XUI::SetButtonEffect(*button.node, highlighted);
  buttons_.push_back(std::move(button));
}

// Lays out the page by state: 0 offers accepting, finishing at once and refreshing, 1 continuing,
// 2 the three claims. Any other value, such as NOT_HELD, gets no buttons. The flags are reset
// first so that nothing from the previous state stays visible.
void BookTaskView::ShowState(int state, int stars) {
  notice_shown_ = false;
  stars_shown_ = false;
  max_star_shown_ = false;
  stars_filled_ = 0;
  if (state == 0) {
    notice_shown_ = true;
    ui.Text("lbl_notice").setString(Language::Text(GROUP, "NeedMoneyByFinsh"));
    ui.Text("lbl_notice").setColor(COLOR3B::RED);
    AddButton(Action::Accept, 1, 3, stars >= MAX_STARS);
    // Finishing at once and the refresh are paid: each price stands beside its button.
    AddButton(Action::FinishNow, 1, 2, false);
    cost_texts_ = {
        Language::Format(GROUP, "RewardTexts", TaskCtrl::Instance->Data().GetBookTaskFinishCost())};
    // buttons_.back() is the button just added, so each ShowCost has to follow its AddButton
    // directly.
    ShowCost(buttons_.back(), cost_texts_.back());
    if (stars < MAX_STARS) {
      // As the third button it takes the very place of max_star_image_. The two never show
      // together: this one needs fewer than MAX_STARS stars, the image at least that many.
      AddButton(Action::RefreshStars, 1, 1, true);
      const TaskData::StarCost cost = TaskCtrl::Instance->Data().GetBookTaskStarCost();
      cost_texts_.push_back(Language::Format(GROUP, "StarCostText", cost.count,
                                             Language::Text("MoneyType", cost.in_bound_coins ? "0" : "3")));
      ShowCost(buttons_.back(), cost_texts_.back());
    }
    stars_shown_ = true;
    stars_filled_ = std::clamp(stars, 0, MAX_STARS);
    max_star_shown_ = stars >= MAX_STARS;
  } else if (state == 1) {
    AddButton(Action::Continue, 2, 1, false);
  } else if (state == 2) {
    AddButton(Action::ClaimOnce, 3, 3, false);
    AddButton(Action::ClaimDouble, 3, 2, false);
    AddButton(Action::ClaimTriple, 3, 1, true);
    const auto [double_cost, triple_cost] =
        TaskCtrl::Instance->Data().GetBookTaskClaimCosts(RoleAttr(OBJ_ATTR::CREATURE_LEVEL));
    cost_texts_ = {Language::Format(GROUP, "RewardTexts", triple_cost),
                   Language::Format(GROUP, "RewardTexts", double_cost)};
    // The indexes follow the order of the AddButton calls above: 2 is the triple claim and 1 the
    // double. The single claim at 0 gets no cost label.
    ShowCost(buttons_[2], cost_texts_[0]);
    ShowCost(buttons_[1], cost_texts_[1]);
  }
  ui.Text("lbl_notice").setVisible(notice_shown_);
  DrawStars();
}

void BookTaskView::DrawStars() {
  for (int i = 0; i < std::ssize(star_images_); ++i) {
    star_images_[i]->loadTexture(ResPath::GetCommon(i < stars_filled_ ? STAR_FILLED : STAR_EMPTY));
    star_images_[i]->setVisible(stars_shown_);
  }
  if (max_star_image_) max_star_image_->setVisible(max_star_shown_);
}

// Takes its height from the button's node, so the button must already be placed. The label is kept
// in cost_labels_ so that ClearPage can remove it.
void BookTaskView::ShowCost(const Button& beside, const std::string& text) {
  auto label = XUI::CreateText(COST_X, beside.node->getPositionY(), COST_WIDTH, COST_FONT_SIZE + 6, text,
                               {.font_size = COST_FONT_SIZE,
                                .color = COLOR3B::COLOR_FFF7D8,
                                .v_alignment = TextVAlignment::CENTER,
                                .is_outline = true});
  ui.Layout("layout_btns").addChild(label);
  cost_labels_.push_back(std::move(label));
}

void BookTaskView::ShowRewards(const Json& awards, int task_id) {
  for (const Json& row : awards.Items()) {
    if (!FitsRole(row)) continue;
    const int type = row["type"].AsInt();
    const bool is_item = type == static_cast<int>(tagAwardType::qatEquipment);
    // An equipment row names its item directly; other types are shown through the virtual item for
    // that type. Where there is none, the reward is still recorded, with item id 0, and its cell
    // gets no item.
    const std::optional<int> item_id =
        is_item ? std::optional<int>(row["id"].AsInt()) : ItemPort::Get().GetVirtualItemId(type);
    Reward reward{.item_id = item_id.value_or(0)};
    reward.count = TaskCtrl::Instance->Data().GetBookTaskAwardCount(
        task_id, {.type = type, .id = row["id"].AsInt(), .count = row["count"].AsInt()});
    std::optional<CellItem> shown;
    if (item_id) shown = CellItem{.item_id = *item_id, .num = 0, .is_bind = is_item};
    // rewards_.size() serves as the cell index, so rows skipped for another sex or job leave no
    // gap. It must be read before the push_back below.
    reward_cells_.Show(ui.Layout("layout_rewards"), rewards_.size(), shown, reward.count);
    rewards_.push_back(reward);
  }
}

// Builds the alert on first use and keeps it until ReleaseCallBack, so the text and operation of
// the first call stay in force; each operation therefore has its own alert. task_id_ is read when
// the player confirms, so a reused alert acts on the quest shown by then.
void BookTaskView::Confirm(std::unique_ptr<Alert>& alert, const std::string& text, int op_type) {
  if (!alert) {
    alert = NewView<Alert>(Alert::Options{
        .text = text,
        .ok_func = [this, op_type](
                       bool, const AnyValue&) { TaskCtrl::Instance->OnBookTaskOpReq(op_type, task_id_, 0); },
        .has_checkbox = true});
  }
  alert->Open();
}

void BookTaskView::Press(Action action) {
  if (TaskCtrl::Instance == nullptr) return;
  TaskCtrl& ctrl = *TaskCtrl::Instance;
  const BookTaskInfo* info = ctrl.Data().GetBookTaskInfo(task_id_);
  // With no record the stars count as not full, so accepting or finishing asks for confirmation
  // first.
  const bool full_stars = info != nullptr && info->level >= MAX_STARS;
  switch (action) {
    case Action::Accept:
      ctrl.Data().is_book_task_auto_fight = true;
      if (full_stars) return ctrl.OnBookTaskOpReq(OP_ACCEPT, task_id_, 0);
      return Confirm(accept_alert_, Language::Text("Task", "BookTaskAlert"), OP_ACCEPT);
    case Action::FinishNow:
      if (full_stars) return ctrl.OnBookTaskOpReq(OP_FINISH_NOW, task_id_, 0);
      return Confirm(finish_alert_,
                     Language::Format(GROUP, "NoAllStarTips", ctrl.Data().GetBookTaskFinishCost()),
                     OP_FINISH_NOW);
    case Action::RefreshStars:
      return ctrl.OnBookTaskRefreshStar(0, task_id_);
    case Action::Continue:
      return ctrl.OnContinueTask(task_id_);
    case Action::ClaimOnce:
    case Action::ClaimDouble:
    case Action::ClaimTriple: {
      // Set before the request goes out, so that the refresh following the claim can close the
      // window in BuildPage.
      claimed_ = true;
      const int rate = action == Action::ClaimOnce ? 1 : action == Action::ClaimDouble ? 2 : 3;
      return ctrl.OnBookTaskOpReq(OP_CLAIM, task_id_, rate);
    }
  }
}

}  // namespace ostrel
