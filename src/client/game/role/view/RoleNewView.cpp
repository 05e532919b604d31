/*
 * Runs a tabbed window by passing nearly all work to a set of page modules. The constructor
 * registers layouts, title pictures and page objects; the hooks then hand load, show, flush, close
 * and release on to pages_, which moves the same tab strip that the window owns. Data changes
 * become Flush calls on a page index, which return through OnFlush and reach a page only while it
 * is built. Index 0 stands for the window itself and carries the red-dot refresh. The bag and
 * equipment listeners last from the first load to the release, while the event bindings made in
 * the constructor stay.
 */
#include "client/game/role/view/RoleNewView.h"

#include <string>

#include "client/config/Language.h"
#include "client/events/OtherEventType.h"
#include "client/events/SettingEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/inner/InnerPage.h"
#include "client/game/mind/MindPage.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/IntroPage.h"
#include "client/game/role/view/RoleViewKeys.h"
#include "client/game/role/view/SkillBarPage.h"
#include "client/game/role/view/SkillPage.h"
#include "client/game/role/view/TitlePage.h"
#include "client/game/role/view/WordrobePage.h"
#include "client/game/role/view/ZhuanshengPage.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

// Every page with its tab; the bar selection page has none of its own.
constexpr int ALL_PAGES[] = {TabIndex::role_intro,        TabIndex::role_inner,      TabIndex::role_skill,
                             TabIndex::role_skill_select, TabIndex::role_zhuansheng, TabIndex::role_wordrobe,
                             TabIndex::role_title,        TabIndex::role_mind};

}  // namespace

RoleNewView::RoleNewView() : XuiBaseView(ViewName::Role) {
  using namespace TabIndex;
  def_index = role_intro;
  is_modal = true;
  is_any_click_close = true;
  texture_path_list = {"res/xui/common.png", "res/xui/equipbg.png",  "res/xui/skill.png",
                       "res/xui/role.png",   "res/xui/wordrobe.png", "res/xui/mind.png"};
  // The frame lists all eight pages, so it lies under each of them. One index may have several
  // parts: role_mind has three besides the frame. A new page needs its index here, in ALL_PAGES
  // and in an Add call below.
  config_tab = {
      {"common_new_ui_cfg",
       "layout_common_frame",
       {role_intro, role_inner, role_skill, role_skill_select, role_zhuansheng, role_wordrobe, role_title,
        role_mind}},
      {"role_new_ui_cfg", "layout_role_intro", {role_intro}},
      {"role_new_ui_cfg", "layout_inner", {role_inner}},
      {"role_new_ui_cfg", "layout_role_skill", {role_skill}},
      {"role_new_ui_cfg", "layout_role_skill_select", {role_skill_select}},
      {"role_new_ui_cfg", "layout_role_zhuansheng", {role_zhuansheng}},
      {"role_new_ui_cfg", "layout_role_wordrobe", {role_wordrobe}},
      {"role_new_ui_cfg", "layout_role_title", {role_title}},
      {"mind_ui_cfg", "layout_3", {role_mind}},
      {"mind_ui_cfg", "layout_activity_mind", {role_mind}},
      {"mind_ui_cfg", "layout_upgrade_mind", {role_mind}},
  };
  // The picture is chosen by tab, not by page, so role_skill_select gets the same title as
  // role_skill.
  for (const int page : ALL_PAGES) {
    titlePathIndex[page] = ResPath::GetRole("0_view_title_" + std::to_string(TabOf(page)));
  }
  tabbar_two_.Init(Language::List("Role", "TabGrop"), {}, true);
  tabbar_two_.SetSelectCallback([this](int index) { pages_.OnTabChange(index); });
  tabbar = &tabbar_two_;

  // The key and the type belong together: ChooseTitle and OnFlushMoney cast the pages of
  // role_title and role_zhuansheng with static_cast, which checks nothing at run time. The page
  // objects stay for the window's life; only their widgets come and go.
  pages_.Add(role_intro, std::make_unique<IntroPage>(*this));
  pages_.Add(role_skill, std::make_unique<SkillPage>(*this));
  pages_.Add(role_skill_select, std::make_unique<SkillBarPage>(*this));
  pages_.Add(role_title, std::make_unique<TitlePage>(*this));
  pages_.Add(role_zhuansheng, std::make_unique<ZhuanshengPage>(*this));
  pages_.Add(role_wordrobe, std::make_unique<WordrobePage>(*this));
  pages_.Add(role_mind, std::make_unique<MindPage>(*this));
  pages_.Add(role_inner, std::make_unique<InnerPage>(*this));

  // Bound here and not in LoadCallBack, so a release and a new load neither lose nor double them.
  // A refresh they cause for a page that is not built goes no further than pages_.Flush.
  if (GlobalEventSystem != nullptr) {
    remind_event_ = GlobalEventSystem->Bind(OtherEventType::REMIND_CAHANGE,
                                            [this](std::string_view name, int) { RemindChange(name); });
    skill_bar_event_ = GlobalEventSystem->Bind(SettingEventType::SKILL_BAR_CHANGE, [this] {
      XuiBaseView::Flush(TabIndex::role_skill_select, FLUSH_SHOW_SKILL);
    });
  }
}

RoleNewView::~RoleNewView() = default;

void RoleNewView::ChooseTitle(int title_id) {
  // The page object exists from the constructor on, so the test is for its widgets, not for null.
  // A title chosen before the page is built is dropped, not kept for later.
  if (IsPageBuilt(TabIndex::role_title))
    static_cast<TitlePage&>(*pages_.Get(TabIndex::role_title)).ChooseTitle(title_id);
}

void RoleNewView::OnFlushMoney() {
  if (IsPageBuilt(TabIndex::role_zhuansheng)) {
    static_cast<ZhuanshengPage&>(*pages_.Get(TabIndex::role_zhuansheng)).OnFlushMoney();
  }
}

RolePage* RoleNewView::GetPage(int index) const {
  return pages_.Get(index);
}

bool RoleNewView::IsPageBuilt(int index) const {
  return pages_.IsBuilt(index);
}

// Hooks.

void RoleNewView::LoadCallBack(int index, int loaded_times) {
  // Runs for each index that loads, while the block below runs only on the first load of a layout
  // build. Opening on one page and then tapping another tab builds two pages but subscribes once.
  pages_.Build(index);
  if (loaded_times <= 1) {
    if (EquipData::Instance != nullptr) {
      equip_listener_ = EquipData::Instance->NotifyDataChangeCallBack(
          [this](const EquipChange&) { XuiBaseView::Flush(TabIndex::role_mind); }, this);
    }
    if (ItemData::Instance != nullptr) {
      bag_listener_ = ItemData::Instance->NotifyDataChangeCallBack(
          [this](const ItemChange&) { ItemDataListChangeCallback(); });
    }
    pages_.FirstLoad(
        index, [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); },
        [this](const std::vector<ItemConfigRecord>& arrived) { ItemConfigCallback(arrived); });
  }
  // Stays last: on the first load it is FirstLoad above that makes the strip these dots are set
  // on.
  UptateTabbarRemind();
}

void RoleNewView::OpenCallBack() {
  pages_.Opened();
}

void RoleNewView::ShowIndexCallBack(int index) {
  pages_.ShowIndex(index);
  // An unbuilt page gets no refreshes, so each showing asks for one to bring the page up to date.
  XuiBaseView::Flush(index);
}

void RoleNewView::OnFlush(const FlushParams& param_list, int index) {
  // Index 0 has no page, so its refresh ends here, and keys other than FLUSH_REMIND have no effect
  // on it.
  if (index == 0) {
    if (param_list.Has(FLUSH_REMIND)) UptateTabbarRemind();
    return;
  }
  pages_.Flush(index, param_list);
}

void RoleNewView::CloseCallBack() {
  pages_.Closed();
}

void RoleNewView::ReleaseCallBack() {
  pages_.Released();
  // The next first load subscribes again, so these two end with the layout. The two event bindings
  // are left alone, because only the constructor makes them.
  bag_listener_.Reset();
  equip_listener_.Reset();
}

// The tab strip.

void RoleNewView::UptateTabbarRemind() {
  pages_.UpdateGrowthReminds();
  // One dot serves two reminders: counts of 0 and 2 light it, and only 0 and 0 clear it.
  tabbar_two_.SetRemindByIndex(TabIndex::role_mind, RolePageSet::Remind(RemindName::MindUp) > 0 ||
                                                        RolePageSet::Remind(RemindName::MindAct) > 0);
}

void RoleNewView::RemindChange(std::string_view name) {
  // The name only filters. The refresh reads all four counts anew, so a further dot needs its
  // reminder both here and in UptateTabbarRemind.
  if (name == RemindName::InnerUpGrade || name == RemindName::CanZhuansheng || name == RemindName::MindUp ||
      name == RemindName::MindAct) {
    XuiBaseView::Flush(0, FLUSH_REMIND);
  }
}

// Data changes.

void RoleNewView::RoleDataChangeCallback(const RoleAttrChange& change) {
  using namespace OBJ_ATTR;
  using namespace TabIndex;
  // The changes gather until the intro page draws them.
  XuiBaseView::Flush({role_intro, role_inner}, FLUSH_ATTR,
                     pages_.GatherAttrChange(change.slot, change.value));
  // The intro and inner pages have been sent the change already, whatever its slot; the slots
  // tested from here on concern other pages as well.
  if (change.slot == ACTOR_CURNEWTITLE_VALUE) XuiBaseView::Flush(role_title);
  if (change.slot == PROP_ACTOR_GOD_SOUL) XuiBaseView::Flush(role_mind);
  if (change.slot == ENTITY_MODEL_ID || change.slot == ACTOR_WEAPON_APPEARANCE) {
    XuiBaseView::Flush({role_wordrobe, role_title});
  }
}

void RoleNewView::ItemConfigCallback(const std::vector<ItemConfigRecord>& arrived) {
  // All pages are asked, built or not, so NeedsFlushFor must not rely on widgets. A refresh for an
  // unbuilt page is dropped later, in RolePageSet::Flush.
  for (const auto& [index, page] : pages_.All()) {
    if (!page->NeedsFlushFor(arrived)) continue;
    XuiBaseView::Flush(index, index == TabIndex::role_skill_select ? FLUSH_SHOW_SKILL : FLUSH_ALL);
  }
  // The mind page is refreshed for any batch, whatever its NeedsFlushFor answered.
  XuiBaseView::Flush(TabIndex::role_mind);
}

void RoleNewView::ItemDataListChangeCallback() {
  XuiBaseView::Flush(TabIndex::role_mind);
  XuiBaseView::Flush(TabIndex::role_skill_select, FLUSH_BAG_CHANGE);
}

std::unique_ptr<XuiBaseView> MakeRoleNewView() {
  return NewView<RoleNewView>();
}

}  // namespace ostrel
