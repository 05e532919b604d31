#include "client/game/roleold/RoleView.h"

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/events/OtherEventType.h"
#include "client/events/SettingEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/IntroPage.h"
#include "client/game/role/view/RoleViewKeys.h"
#include "client/game/roleold/OlderInnerPage.h"
#include "client/game/roleold/OlderSkillBarPage.h"
#include "client/game/roleold/OlderSkillPage.h"
#include "client/game/roleold/WingEvolPage.h"
#include "client/game/roleold/WingFaZhenPage.h"
#include "client/game/roleold/WingImagePage.h"
#include "client/game/wing/older/WingCtrl.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"

namespace ostrel {
namespace {

constexpr int PAGE_PER_TAB = 10;
constexpr int TITLE_GROUP = 6;
// The groups of the tab list that this window has no page for.
constexpr int NO_PAGE_TABS[] = {TabIndex::role_wordrobe, TabIndex::role_mind};

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

int Remind(std::string_view name) {
  return RemindManager::Instance != nullptr ? RemindManager::Instance->GetRemind(name) : 0;
}

bool IsTitlePage(int index) {
  return index == TabIndex::role_ls_title || index == TabIndex::role_yj_title;
}

// A page with a layout and a tab but no content yet: the title and reincarnation pages.
class EmptyPage : public RolePage {
 public:
  void Build() override {}
  void Flush(const FlushParams&) override {}
  void Release() override {}
};

}  // namespace

RoleView::RoleView() : Singleton(this, "RoleView") {
  using namespace TabIndex;
  def_index = role_intro;
  is_modal = true;
  texture_path_list = {"res/xui/role.png", "res/xui/equipbg.png", "res/xui/skill.png"};
  config_tab = {
      {"common_ui_cfg", 1, {0}},
      {"role_ui_cfg", 1, {role_intro, role_skill, role_skill_select, role_zhuansheng}},
      {"role_ui_cfg", 2, {role_intro}},
      {"role_ui_cfg", 3, {role_skill}},
      {"role_ui_cfg", 4, {role_skill_select}},
      {"role_ui_cfg", 5, {role_skill_select}},
      {"role_ui_cfg", 6, {role_inner}},
      {"role_ui_cfg", 7, {role_ls_title, role_yj_title}},
      {"role_ui_cfg", 8, {role_zhuansheng}},
      {"common_ui_cfg", 2, {0}},
  };
  tabbar_two_.Init(Language::List("Role", "TabGrop"), {{TITLE_GROUP, Language::List("Role", "TabSub4")}},
                   true);
  tabbar_two_.SetSelectCallback([this](int index) { OnTabChangeHandler(index); });
  for (const int page : NO_PAGE_TABS) tabbar_two_.SetToggleVisible(page, false);
  tabbar = &tabbar_two_;

  pages_[role_intro] = std::make_unique<IntroPage>(*this);
  pages_[role_skill] = std::make_unique<OlderSkillPage>(*this);
  pages_[role_skill_select] = std::make_unique<OlderSkillBarPage>(*this);
  pages_[role_inner] = std::make_unique<OlderInnerPage>(*this);
  pages_[role_ls_title] = std::make_unique<EmptyPage>();
  pages_[role_yj_title] = std::make_unique<EmptyPage>();
  pages_[role_zhuansheng] = std::make_unique<EmptyPage>();
  // The wing evolution's tab, when the older wing controller exists; it has no tab of the column.
  if (WingCtrl::Instance != nullptr) {
    texture_path_list.push_back("res/xui/wing.png");
    AddPage(role_wj, std::make_unique<WingEvolPage>(*this, WingCtrl::Instance->Evol()),
            {"role_wing_ui_cfg", 1, {role_wj}});
    AddPage(role_wf, std::make_unique<WingFaZhenPage>(*this, WingCtrl::Instance->Evol()),
            {"role_wing_ui_cfg", 2, {role_wf}});
    AddPage(role_wh, std::make_unique<WingImagePage>(*this, WingCtrl::Instance->Evol()),
            {"role_wing_ui_cfg", 3, {role_wh}});
  }

  if (GlobalEventSystem != nullptr) {
    remind_event_ = GlobalEventSystem->Bind(OtherEventType::REMIND_CAHANGE,
                                            [this](std::string_view name, int) { RemindChange(name); });
    skill_bar_event_ = GlobalEventSystem->Bind(SettingEventType::SKILL_BAR_CHANGE, [this] {
      XuiBaseView::Flush(TabIndex::role_skill_select, FLUSH_SHOW_SKILL);
    });
  }
}

RoleView::~RoleView() = default;

int RoleView::TabOf(int index) {
  return index == TabIndex::role_skill_select ? TabIndex::role_skill : index;
}

RolePage* RoleView::GetPage(int index) const {
  const auto found = pages_.find(index);
  return found == pages_.end() ? nullptr : found->second.get();
}

bool RoleView::IsPageBuilt(int index) const {
  const auto found = built_.find(index);
  return found != built_.end() && found->second;
}

void RoleView::AddPage(int index, std::unique_ptr<RolePage> page, LayoutRow row) {
  pages_[index] = std::move(page);
  config_tab.insert(config_tab.end() - 1, std::move(row));
}

void RoleView::LoadCallBack(int index, int loaded_times) {
  if (RolePage* page = GetPage(index); page != nullptr && !IsPageBuilt(index)) {
    built_[index] = true;
    page->Build();
  }
  if (loaded_times <= 1) {
    if (RoleData::Instance != nullptr) {
      attr_listener_ = RoleData::Instance->NotifyAttrChange(
          [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); });
    }
    itemconfig_listener_ = ItemPort::Get().NotifyItemConfigCallBack(
        [this](const std::vector<ItemConfigRecord>& arrived) { ItemConfigCallback(arrived); });
    if (ItemData::Instance != nullptr) {
      bag_listener_ = ItemData::Instance->NotifyDataChangeCallBack(
          [this](const ItemChange&) { XuiBaseView::Flush(TabIndex::role_skill_select, FLUSH_BAG_CHANGE); });
    }
    MoveTabbarTo(index);
    if (ViewManager::Instance != nullptr)
      ViewManager::Instance->RegsiterTabFunUi(ViewName::Role, &tabbar_two_);
  }
  UptateTabbarRemind();
}

void RoleView::OpenCallBack() {
  PlayOpenCloseSound();
  MoveTabbarTo(GetShowIndex());
}

void RoleView::ShowIndexCallBack(int index) {
  MoveTabbarTo(index);
  r_tabindex_ = index;
  if (IsTitlePage(index)) cur_select_title_ = 1;
  XuiBaseView::Flush(index);
}

void RoleView::OnFlush(const FlushParams& param_list, int index) {
  if (param_list.Has(FLUSH_REMIND)) UptateTabbarRemind();
  if (index == 0) return;
  flushed_.push_back(index);
  if (RolePage* page = GetPage(index); page != nullptr && IsPageBuilt(index)) page->Flush(param_list);
  if (index == TabIndex::role_intro) attr_changes_.clear();
}

void RoleView::CloseCallBack() {
  PlayOpenCloseSound();
  // Closing ends the automatic upgrading.
  if (auto* evolution = dynamic_cast<WingEvolPage*>(GetPage(TabIndex::role_wj));
      evolution && IsPageBuilt(TabIndex::role_wj))
    evolution->StopAuto();
  if (auto* fazhen = dynamic_cast<WingFaZhenPage*>(GetPage(TabIndex::role_wf))) fazhen->StopAuto();
}

void RoleView::ReleaseCallBack() {
  for (const auto& [index, page] : pages_) {
    if (IsPageBuilt(index)) page->Release();
  }
  built_.clear();
  attr_changes_.clear();
  attr_listener_.Reset();
  tabbar_two_.Release();
  itemconfig_listener_.Reset();
  bag_listener_.Reset();
  if (ViewManager::Instance != nullptr) ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Role);
}

void RoleView::OnTabChangeHandler(int index) {
  if (TabOf(GetShowIndex()) == index) return;
  ChangeToIndex(index);
}

void RoleView::MoveTabbarTo(int index) {
  const int tab = TabOf(index);
  if (tab < PAGE_PER_TAB || GetRootNode() == nullptr) return;
  tabbar_two_.ChangeToIndex(tab, GetRootNode());
}

void RoleView::UptateTabbarRemind() {
  tabbar_two_.SetRemindByIndex(TabIndex::role_inner, Remind(RemindName::InnerUpGrade) > 0);
  tabbar_two_.SetRemindByIndex(TabIndex::role_zhuansheng, Remind(RemindName::CanZhuansheng) > 0);
}

void RoleView::RemindChange(std::string_view name) {
  if (name == RemindName::InnerUpGrade || name == RemindName::CanZhuansheng)
    XuiBaseView::Flush(0, FLUSH_REMIND);
}

void RoleView::RoleDataChangeCallback(const RoleAttrChange& change) {
  using namespace OBJ_ATTR;
  using namespace TabIndex;
  attr_changes_[change.slot] = change.value;
  XuiBaseView::Flush({role_intro, role_inner}, FLUSH_ATTR, {ROLE_ATTR_CHANGES(attr_changes_)});
  if (change.slot == ACTOR_CURRENT_HEAD_TITLE || change.slot == ACTOR_HEAD_TITLE)
    XuiBaseView::Flush({role_ls_title, role_yj_title});
  if (change.slot == ACTOR_CIRCLE_SOUL || change.slot == ACTOR_CIRCLE) XuiBaseView::Flush(role_zhuansheng);
}

void RoleView::ItemConfigCallback(const std::vector<ItemConfigRecord>& arrived) {
  for (const int index : {TabIndex::role_skill_select, TabIndex::role_zhuansheng}) {
    RolePage* page = GetPage(index);
    if (page == nullptr || !page->NeedsFlushFor(arrived)) continue;
    XuiBaseView::Flush(index, index == TabIndex::role_skill_select ? FLUSH_SHOW_SKILL : FLUSH_ALL);
  }
}

}  // namespace ostrel
