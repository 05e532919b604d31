#include "client/game/openserviceacitivity/OpenServerBossPage.h"

#include "client/config/Language.h"
#include "client/game/boss/BossData.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityCtrl.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int LIST_ZORDER = 10;
constexpr double HEAD_GAP = 20;
constexpr std::string_view GROUP = "OpenServiceAcitivity";
constexpr int STATUS_CLAIMED = 2;
constexpr int STATUS_CLAIMABLE = 1;
constexpr Vec2 CLAIMED_TEXT_AT{50, 50};  // Where the claimed notice starts on the claim button.

const OpenServiceAcitivityData* Data() {
  return OpenServiceAcitivityData::Instance;
}

const OpenServerBlock* BossBlock() {
  return Data() != nullptr ? Data()->GetActorConfigByActivityType(OpenServerActivityType::HuntBoss) : nullptr;
}

std::string Entry(std::string_view key, int position) {
  const std::vector<std::string> list = Language::List(GROUP, key);
  return position >= 1 && position <= std::ssize(list) ? list[static_cast<size_t>(position - 1)] : "";
}

}  // namespace

void BossHeadListRender::OnFlush() {
  const BossHead* head = Data();
  if (head == nullptr) return;
  ui.Image("img_kill_flg").setVisible(head->kill_flag != 0);
  ui.Image("img_boss_head")
      .loadTexture(ResPath::GetOpenServerActivities("boss_head_" + std::to_string(head->picture)));
  const MonsterRow* monster =
      BossData::Instance != nullptr ? BossData::Instance->GetMosterCfg(head->bossID) : nullptr;
  if (monster != nullptr) ui.Text("lab_boss_name").setString(monster->name);
}

std::vector<BossHead> OpenServerBossPage::GetBossHeadListData() const {
  std::vector<BossHead> heads;
  const OpenServerBlock* cfg = BossBlock();
  if (cfg == nullptr || Data() == nullptr || cur_boss_index_ > std::ssize(cfg->HuntBossId)) return heads;
  const std::vector<HuntBossGroup>& groups = Data()->GetBossGroups();
  if (cur_boss_index_ > std::ssize(groups)) return heads;
  const std::vector<int>& ids = cfg->HuntBossId[static_cast<size_t>(cur_boss_index_ - 1)];
  const std::vector<uint8_t>& flags = groups[static_cast<size_t>(cur_boss_index_ - 1)].kill_boss_flag_list;
  if (flags.empty() || flags.size() != ids.size()) return heads;
  for (size_t k = 0; k < ids.size(); ++k) {
    heads.push_back({.bossID = ids[k],
                     .kill_flag = flags[k],
                     .picture = (cur_boss_index_ - 1) * HEADS_PER_GROUP + static_cast<int>(k) + 1});
  }
  return heads;
}

void OpenServerBossPage::Init(const UiNodes& ui) {
  Make(ui);
  ui.OnClick("btn_left_boss", [this] { ChangeKillBossIndex(1); });
  ui.OnClick("btn_right_boss", [this] { ChangeKillBossIndex(2); });
  ui.OnClick("btn_draw_award", [this] { OnClickDrawBtn(); });
}

void OpenServerBossPage::Make(const UiNodes& ui) {
  ui_ = &ui;
  if (heads_ || !ui.Has("layout_kill_boss")) return;
  const UiConfig place = ui.Ph("ph_total_boss_list");
  if (!place) return;
  heads_.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                          {.direction = ScrollDir::Horizontal, .ui_config = ui.Ph("ph_alone_boss_list")});
  heads_->SetItemsInterval(HEAD_GAP);
  ui.Layout("layout_kill_boss").addChild(heads_->GetView(), LIST_ZORDER);
  awards_.emplace().Create(ui.Layout("layout_kill_boss"), ui.Ph("ph_boss_award_list"), {.gap = 0});
}

void OpenServerBossPage::Flush(const UiNodes& ui) {
  Make(ui);
  if (Data() == nullptr) return;
  ui.Button("btn_right_boss").setRotation(180);
  const int type = OpenServerActivityType::HuntBoss;
  ui.Text("lab_killboss_activity_time").setString(Data()->GetActivityTimeLabByType(type));
  ui.Text("lab_killboss_tips").setString(Entry("ActivityTips", type));
  DrawGroup(ui);
}

void OpenServerBossPage::DrawGroup(const UiNodes& ui) {
  if (Data() == nullptr) return;
  const int status = Data()->GetKillBossDrawAwardStatusByIndex(cur_boss_index_);
  XButton& button = ui.Button("btn_draw_award");
  button.setTitleText(Entry("BossBtnTitle", status + 1));
  XUI::SetButtonEnabled(&button, status != STATUS_CLAIMED);
  if (heads_) heads_->SetDataList(GetBossHeadListData());
  const OpenServerBlock* cfg = BossBlock();
  if (awards_ && cfg != nullptr && cur_boss_index_ <= std::ssize(cfg->bossAwards)) {
    awards_->SetAwards(CommonFunc::ChangeDataListByParam(
        Json::Array(cfg->bossAwards[static_cast<size_t>(cur_boss_index_ - 1)]),
        {.by_job = true, .by_sex = true, .as_money = true}));
  }
}

void OpenServerBossPage::ChangeKillBossIndex(int direction) {
  const OpenServerBlock* cfg = BossBlock();
  const int groups = cfg != nullptr ? static_cast<int>(cfg->HuntBossId.size()) : 0;
  const int next = direction == 1 ? cur_boss_index_ - 1 : cur_boss_index_ + 1;
  if (next < 1 || next > groups) return;
  cur_boss_index_ = next;
  if (ui_ != nullptr) DrawGroup(*ui_);
}

void OpenServerBossPage::OnClickDrawBtn() {
  if (Data() == nullptr) return;
  const int status = Data()->GetKillBossDrawAwardStatusByIndex(cur_boss_index_);
  if (status == STATUS_CLAIMABLE) {
    OpenServiceAcitivityCtrl::CSOpenServerActivityOperator(OpenServerActivityType::HuntBoss, cur_boss_index_);
  } else if (status == STATUS_CLAIMED) {
    // The notice rises over the button that was pressed, in the window.
    if (ui_ != nullptr) {
      SysMsgCtrl::FloatingText(&ui_->Button("btn_draw_award"), Language::Text(GROUP, "BossDrawTitle"),
                               CLAIMED_TEXT_AT.x, CLAIMED_TEXT_AT.y);
    }
  } else if (ViewManager::Instance != nullptr) {
    if (ViewManager::Instance->CanShowUi(ViewName::Boss) && close_window_) close_window_();
    ViewManager::Instance->Open(ViewName::Boss);
  }
}

void OpenServerBossPage::Release() {
  heads_.reset();
  awards_.reset();
  cur_boss_index_ = 1;
  ui_ = nullptr;
}

}  // namespace ostrel
