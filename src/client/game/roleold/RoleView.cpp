/*
 * Sets up the tabbed role window and routes refreshes to its pages. The constructor registers a
 * page for each tab index in `pages_` and lists the layouts a tab loads; afterwards the window's
 * load, show, flush, close and release callbacks are passed on to `pages_`. Changes of reminders,
 * bag, skill bar, role attributes and item configurations become flushes of the tabs concerned,
 * which reach the page through OnFlush. The wing tabs are added only if the older wing controller
 * exists at construction.
 */
#include "client/game/roleold/RoleView.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/events/OtherEventType.h"
#include "client/events/SettingEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/RoleViewKeys.h"
#include "client/game/roleold/OlderInnerPage.h"
#include "client/game/roleold/OlderIntroPage.h"
#include "client/game/roleold/OlderSkillBarPage.h"
#include "client/game/roleold/OlderSkillPage.h"
#include "client/game/roleold/WingEvolPage.h"
#include "client/game/roleold/WingFaZhenPage.h"
#include "client/game/roleold/WingImagePage.h"
#include "client/game/skill/SkillTables.h"
#include "client/game/wing/older/WingCtrl.h"
#include "client/ports/SettingPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "client/systool/EventSystem.h"

namespace ostrel {
namespace {

constexpr int TITLE_GROUP = 6;
// The groups of the tab list that this window has no page for.
constexpr int NO_PAGE_TABS[] = {TabIndex::role_wordrobe, TabIndex::role_mind};

bool IsTitlePage(int index) {
  return index == TabIndex::role_ls_title || index == TabIndex::role_yj_title;
}

// A page with a layout and a tab but no content yet: the title and reincarnation pages.
class EmptyPage : public RolePage {
 public:
  explicit EmptyPage(XuiBaseView&) {}
  void Build() override {}
  void Flush(const FlushParams&) override {}
  void Release() override {}
};

// Gives each page type a plain function pointer, so that the constant table below can name a page
// without creating it.
template <class Page>
std::unique_ptr<RolePage> Make(XuiBaseView& view) {
  return std::make_unique<Page>(view);
}
template <class Page>
std::unique_ptr<RolePage> MakeWing(XuiBaseView& view, WingEvol& evol) {
  return std::make_unique<Page>(view, evol);
}

// The window's pages, a line a page.
struct PageSlot {
  int index;
  std::unique_ptr<RolePage> (*make)(XuiBaseView&);
};
constexpr PageSlot PAGES[] = {
    {TabIndex::role_intro, Make<OlderIntroPage>},           {TabIndex::role_skill, Make<OlderSkillPage>},
    {TabIndex::role_skill_select, Make<OlderSkillBarPage>}, {TabIndex::role_inner, Make<OlderInnerPage>},
    {TabIndex::role_ls_title, Make<EmptyPage>},        {TabIndex::role_yj_title, Make<EmptyPage>},
    {TabIndex::role_zhuansheng, Make<EmptyPage>},
};

// The wing evolution's tabs, made while the older wing controller exists, a line a tab: its page and the node
// of its root in the wing layout module (no page yet: no tab).
struct WingPageSlot {
  int index;
  std::unique_ptr<RolePage> (*make)(XuiBaseView&, WingEvol&);
  const char* layout_root;
};
constexpr std::string_view WING_LAYOUT = "role_wing_ui_cfg";
constexpr WingPageSlot WING_PAGES[] = {
    {TabIndex::role_wj, MakeWing<WingEvolPage>, "layout_wing_jinjie"},
    {TabIndex::role_wf, MakeWing<WingFaZhenPage>, "layout_wing_fz"},
    {TabIndex::role_wh, MakeWing<WingImagePage>, "layout_wing_huanhua"},
};

// Slots are numbered from 1, and an empty slot has no entry. The type is compared as well as the
// id, because a skill on the bar could carry the same number as an item.
bool OnSkillBar(int item_id) {
  for (int slot = 1; slot <= SKILL_BAR_COUNT; ++slot) {
    const std::optional<SkillBarEntry> entry = SettingPort::Get().GetOneShowSkill(slot);
    if (entry && entry->type == static_cast<int>(SKILL_BAR_TYPE::ITEM) && entry->id == item_id) return true;
  }
  return false;
}

}  // namespace

RoleView::RoleView() : Singleton(this, "RoleView") {
  using namespace TabIndex;
  def_index = role_intro;
  is_modal = true;
  texture_path_list = {"res/xui/role.png", "res/xui/equipbg.png", "res/xui/skill.png"};
  config_tab = {
      {"common_ui_cfg", "layout_transmit_bg", {0}},
      {"role_ui_cfg", "layout_role_frame", {role_intro, role_skill, role_skill_select, role_zhuansheng}},
      {"role_ui_cfg", "layout_role_intro", {role_intro}},
      {"role_ui_cfg", "layout_role_skill", {role_skill}},
      {"role_ui_cfg", "layout_role_skill_select", {role_skill_select}},
      {"role_ui_cfg", "layout_skill_select_tips", {role_skill_select}},
      {"role_ui_cfg", "layout_inner", {role_inner}},
      {"role_ui_cfg", "layout_role_title_pages", {role_ls_title, role_yj_title}},
      {"role_ui_cfg", "layout_role_zhuansheng_page", {role_zhuansheng}},
      {"common_ui_cfg", "layout_areas", {0}},
  };
  tabbar_two_.Init(Language::List("Role", "TabGrop"), {{TITLE_GROUP, Language::List("Role", "TabSub4")}},
                   true);
  tabbar_two_.SetSelectCallback([this](int index) { pages_.OnTabChange(index); });
  // Hides the groups that have no page, so the player can't choose a tab that `pages_` knows
  // nothing about.
  for (const int page : NO_PAGE_TABS) tabbar_two_.SetToggleVisible(page, false);
  tabbar = &tabbar_two_;

  // The page objects are created here, but their widgets are built later, when LoadCallBack runs
  // for their tab.
  for (const PageSlot& slot : PAGES) pages_.Add(slot.index, slot.make(*this));
  // Tested once, so a controller created after this window adds no wing tabs to it. The wing
  // texture is listed only together with those tabs.
  if (WingCtrl::Instance != nullptr) {
    texture_path_list.push_back("res/xui/wing.png");
    for (const WingPageSlot& slot : WING_PAGES) {
      if (slot.make == nullptr) continue;
      AddPage(slot.index, slot.make(*this, WingCtrl::Instance->Evol()),
              {std::string(WING_LAYOUT), slot.layout_root, {slot.index}});
    }
  }

  if (GlobalEventSystem != nullptr) {
    // Both handlers capture `this`, so neither binding may outlive the window.
    remind_event_ = GlobalEventSystem->Bind(OtherEventType::REMIND_CAHANGE,
                                            [this](std::string_view name, int) { RemindChange(name); });
    skill_bar_event_ = GlobalEventSystem->Bind(SettingEventType::SKILL_BAR_CHANGE, [this] {
      XuiBaseView::Flush(TabIndex::role_skill_select, FLUSH_SHOW_SKILL);
    });
  }
}

RoleView::~RoleView() = default;

// Gathers flags first, so a page is listed once however many records match. Three records, two of
// them on the bar and one in ZHUANSHENG_ITEM, give two pages; an empty list gives none.
std::vector<int> RoleView::PagesForItemConfigs(const std::vector<ItemConfigRecord>& arrived) {
  bool skill_bar = false;
  bool zhuansheng = false;
  for (const ItemConfigRecord& config : arrived) {
    skill_bar = skill_bar || OnSkillBar(config.item_id);
    zhuansheng =
        zhuansheng || std::ranges::find(ZHUANSHENG_ITEM, config.item_id) != std::end(ZHUANSHENG_ITEM);
  }
  std::vector<int> pages;
  if (skill_bar) pages.push_back(TabIndex::role_skill_select);
  if (zhuansheng) pages.push_back(TabIndex::role_zhuansheng);
  return pages;
}

void RoleView::AddPage(int index, std::unique_ptr<RolePage> page, LayoutRow row) {
  pages_.Add(index, std::move(page));
  // Inserted before the last row, so that `layout_areas` stays at the end of the list however many
  // pages are added.
  config_tab.insert(config_tab.end() - 1, std::move(row));
}

void RoleView::LoadCallBack(int index, int loaded_times) {
  pages_.Build(index);
  // The bag listener and the attribute and item callbacks serve the whole window, so they are set
  // up with the first load and not again for each further tab.
  if (loaded_times <= 1) {
    if (ItemData::Instance != nullptr) {
      bag_listener_ = ItemData::Instance->NotifyDataChangeCallBack(
          [this](const ItemChange&) { XuiBaseView::Flush(TabIndex::role_skill_select, FLUSH_BAG_CHANGE); });
    }
    pages_.FirstLoad(
        index, [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); },
        [this](const std::vector<ItemConfigRecord>& arrived) { ItemConfigCallback(arrived); });
  }
  pages_.UpdateGrowthReminds();
}

void RoleView::OpenCallBack() {
  pages_.Opened();
}

void RoleView::ShowIndexCallBack(int index) {
  pages_.ShowIndex(index);
  r_tabindex_ = index;
  // Showing either title tab puts the selected title back to 1.
  if (IsTitlePage(index)) cur_select_title_ = 1;
  XuiBaseView::Flush(index);
}

void RoleView::OnFlush(const FlushParams& param_list, int index) {
  if (param_list.Has(FLUSH_REMIND)) pages_.UpdateGrowthReminds();
  // Index 0 addresses the window and not a page. RemindChange uses it, and its work is done once
  // the reminders are updated.
  if (index == 0) return;
  // Records the index of each flush passed to a page, in order and with repeats.
  flushed_.push_back(index);
  pages_.Flush(index, param_list);
}

void RoleView::CloseCallBack() {
  pages_.Closed();
}

void RoleView::ReleaseCallBack() {
  pages_.Released();
  // Drops the listener that LoadCallBack registered. The two event bindings from the constructor
  // stay in place.
  bag_listener_.Reset();
}

void RoleView::RemindChange(std::string_view name) {
  // Other reminder names are ignored. The marks are not updated here but in OnFlush, when it sees
  // this key.
  if (name == RemindName::InnerUpGrade || name == RemindName::CanZhuansheng)
    XuiBaseView::Flush(0, FLUSH_REMIND);
}

void RoleView::RoleDataChangeCallback(const RoleAttrChange& change) {
  using namespace OBJ_ATTR;
  using namespace TabIndex;
  // The intro and inner tabs are flushed for every attribute, with the gathered change as the
  // payload, while the tabs below react to their own slots only. A change of ACTOR_CIRCLE
  // therefore flushes three tabs: these two and the reincarnation tab.
  XuiBaseView::Flush({role_intro, role_inner}, FLUSH_ATTR,
                     pages_.GatherAttrChange(change.slot, change.value));
  if (change.slot == ACTOR_CURRENT_HEAD_TITLE || change.slot == ACTOR_HEAD_TITLE)
    XuiBaseView::Flush({role_ls_title, role_yj_title});
  if (change.slot == ACTOR_CIRCLE_SOUL || change.slot == ACTOR_CIRCLE) XuiBaseView::Flush(role_zhuansheng);
}

void RoleView::ItemConfigCallback(const std::vector<ItemConfigRecord>& arrived) {
  for (const int index : PagesForItemConfigs(arrived)) {
    // The skill-bar tab gets the same key as after a change of the bar, the reincarnation tab a
    // full flush.
    XuiBaseView::Flush(index, index == TabIndex::role_skill_select ? FLUSH_SHOW_SKILL : FLUSH_ALL);
  }
}

}  // namespace ostrel
