/*
 * Drives the guild window by routing each load, refresh and release through a table of hooks keyed
 * by page number. The constructor fills that table; loading a layout runs the page's init hooks,
 * and a full refresh runs its flush hooks. Showing a page either asks the server for its data or
 * refreshes it at once. The main role's guild id decides which pages are reachable, and it is
 * checked again whenever a page is shown or refreshed. The tab strip and the observers are set up
 * on loading and dropped on release, so the window can be built again afterwards.
 */
#include "client/game/guild/GuildView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/pages/GuildActivityPage.h"
#include "client/game/guild/pages/GuildAddMemberPage.h"
#include "client/game/guild/pages/GuildBuildPage.h"
#include "client/game/guild/pages/GuildEventsPage.h"
#include "client/game/guild/pages/GuildInfoPage.h"
#include "client/game/guild/pages/GuildJoinListPage.h"
#include "client/game/guild/pages/GuildJoinReqPage.h"
#include "client/game/guild/pages/GuildListPage.h"
#include "client/game/guild/pages/GuildMemberPage.h"
#include "client/game/guild/pages/GuildRedEnvelopePage.h"
#include "client/game/guild/pages/GuildStoragePage.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/Links.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

using namespace TabIndex;

constexpr double TAB_SPACING = 10;
constexpr double BENIFIT_FONT_SIZE = 22;
// Also used for the check box ticks, which have to lie above the other children of their parent.
constexpr int EFFECT_ZORDER = 9999;
constexpr int RED_ENVELOPE_EFFECT = 916;
constexpr Vec2 RED_ENVELOPE_EFFECT_POSITION{498, 358};
constexpr int NO_BAG_INDEX = 999;  // The key of a bag change without a cell.

// The pages' release hooks run in this order.
constexpr int RELEASE_ORDER[] = {guild_info,       guild_member,           guild_build,
                                 guild_list,       guild_storage,          guild_activity,
                                 guild_events,     guild_rob_red_envelope, guild_join_req_list,
                                 guild_add_member, guild_join_list};

// The joining page's benefit areas and the keys of their GuildBenifitTips texts.
constexpr std::pair<const char*, int> BENIFIT_AREAS[] = {
    {"layout_wzzb", 1}, {"layout_hhzb", 2}, {"layout_hhfl", 3}, {"layout_hhhd", 5}};

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

GuildView::GuildView() : XuiBaseView(ViewName::Guild) {
  texture_path_list = {"res/xui/guild.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame"},
                {"guild_ui_cfg", "layout_guild_frame"},
                {"guild_ui_cfg",
                 "layout_guild_bg_top",
                 {guild_info, guild_build, guild_activity, guild_rob_red_envelope}},
                {"guild_ui_cfg",
                 "layout_guild_bg_list",
                 {guild_join_list, guild_member, guild_storage, guild_join_req_list, guild_add_member}},
                {"guild_ui_cfg", "layout_guild_create", {guild_create}},
                {"guild_ui_cfg", "layout_guild_info", {guild_info}},
                {"guild_ui_cfg", "layout_guild_member", {guild_member}},
                {"guild_ui_cfg", "layout_guild_build", {guild_build}},
                {"guild_ui_cfg", "layout_guild_list", {guild_list}},
                {"guild_ui_cfg", "layout_guild_storage", {guild_storage}},
                {"guild_ui_cfg", "layout_guild_activitys", {guild_activity}},
                {"guild_ui_cfg", "layout_guild_red_envelope", {guild_rob_red_envelope}},
                {"guild_ui_cfg", "layout_guild_join_req", {guild_join_req_list}},
                {"guild_ui_cfg", "layout_guild_build_flag", {guild_build}},
                {"guild_ui_cfg", "layout_common_bg_1", {guild_join_list}},
                {"guild_ui_cfg", "layout_guild_add_member", {guild_add_member}},
                {"guild_ui_cfg", "layout_guild_join_hidden", {guild_join_list, guild_create}, false},
                {"guild_ui_cfg", "layout_guild_info_hidden", {guild_info}, false},
                {"guild_ui_cfg", "layout_guild_events", {guild_events}}};
  titlePath = ResPath::GetGuild("002");
  is_modal = true;
  is_any_click_close = true;
  // Runs in the constructor so that the page table is filled before LoadCallBack looks up the
  // first layout's hooks.
  CreateFuncList();
}

// Defined here, where Alert is a complete type, because the unique_ptr member has to delete it and
// the header only declares it.
GuildView::~GuildView() = default;

// Init and flush hooks pile up in the order they are added, but a page has one release hook and a
// later one replaces it. Two parts adding to the same page therefore both build, while only the
// last one given releases.
void GuildView::AddPageHooks(int page, GuildPageHooks hooks) {
  GuildPageHooks& entry = pages_[page];
  for (auto& init : hooks.init) entry.init.push_back(std::move(init));
  for (auto& flush : hooks.flush) entry.flush.push_back(std::move(flush));
  if (hooks.release) entry.release = std::move(hooks.release);
}

// Meant to run once per window: a second call would append every init and flush hook again, and
// each page would be built and refreshed twice. The tips hook is entered first, so it precedes the
// other init hooks of the joining page.
void GuildView::CreateFuncList() {
  AddPageHooks(guild_join_list, {.init = {[this] { InitJoinGuildCommon(); }}});
  AdoptPagePart(std::make_unique<GuildInfoPage>(*this));
  AdoptPagePart(std::make_unique<GuildMemberPage>(*this));
  AdoptPagePart(std::make_unique<GuildJoinListPage>(*this));
  AdoptPagePart(std::make_unique<GuildJoinReqPage>(*this));
  AdoptPagePart(std::make_unique<GuildEventsPage>(*this));
  AdoptPagePart(std::make_unique<GuildListPage>(*this));
  AdoptPagePart(std::make_unique<GuildAddMemberPage>(*this));
  storage_page = GuildStoragePage::Add(*this);
  build_page = GuildBuildPage::Add(*this);
  red_envelope_page = GuildRedEnvelopePage::Add(*this);
  activity_page = GuildActivityPage::Add(*this);
}

bool GuildView::HasGuild() {
  return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GUILD_ID) > 0;
}

bool GuildView::IsTabShown(int page, bool has_guild) {
  // Has to precede the range test below, since guild_add_member is the upper end of that range and
  // would pass it for a guild member.
  if (page == guild_create || page == guild_build || page == guild_add_member) return false;
  if (page == guild_join_list) return !has_guild;
  return has_guild && page >= guild_info && page <= guild_add_member;
}

void GuildView::SetTabVisible() {
  // The guild id decides everything below, so nothing is changed until the role's information has
  // arrived.
  if (!RolePort::Get().RoleInfoIsOk()) return;
  const bool has_guild = HasGuild();
  if (!tabs_) {
    def_index = has_guild ? guild_info : guild_join_list;
    return;
  }
  for (int page = guild_join_list; page <= guild_add_member; ++page) {
    tabs_->SetToggleVisible(page, IsTabShown(page, has_guild));
  }
  if (!IsOpen()) return;
  const int shown = GetShowIndex();
  // Page numbers up to guild_create belong to players without a guild. Someone who joins while on
  // the join list is moved to guild_info, and someone who leaves while on a guild page goes back
  // to the join list.
  if (has_guild && shown <= guild_create) {
    ChangeToIndex(guild_info);
  } else if (!has_guild && shown > guild_create) {
    ChangeToIndex(guild_join_list);
  }
}

bool GuildView::JudgeIsCanOpenGuildView(int page) {
  if (page == guild_join_list || HasGuild()) return false;
  // Changes page only in an open window that is not already on the join list, which keeps the
  // switch from repeating itself. The answer is true even when no switch was needed, so the caller
  // still drops its request.
  if (IsOpen() && GetShowIndex() != guild_join_list) ChangeToIndex(guild_join_list);
  return true;
}

void GuildView::OpenCallBack() {
  GuildCtrl::GetAllGuildInfo();
  PlayOpenCloseSound();
  ShowRedTabDot();
  // The link's request is tested for a value before the comparison, because two empty optionals
  // are equal and a missing text would otherwise count as a match.
  if (ui.Find<XLayout>("layout_guild_activitys") != nullptr && RichTextUtil::openViewType &&
      RichTextUtil::openViewType == Language::Find("LinkOpenViewType", 1) && on_click_into_guild_fuben) {
    on_click_into_guild_fuben();
  }
  // Cleared whether or not it matched, so that a later opening does not act on an old link.
  RichTextUtil::openViewType.reset();
  GuildCtrl::GetGuildEvents(1);
}

void GuildView::LoadCallBack(int index, int /*loaded_times*/) {
  // An empty tabs_ marks a frame that is not set up yet. Layouts load one by one, and this keeps
  // later loads from making a second strip; after ReleaseCallBack the setup runs again.
  if (!tabs_) {
    InitTabbar();
    RegisterObservers();
  }
  const auto page = pages_.find(index);
  if (page == pages_.end()) return;
  for (const auto& init : page->second.init) {
    if (init) init();
  }
}

// The callbacks capture this window, so their subscriptions are kept in members and reset in
// ReleaseCallBack.
void GuildView::RegisterObservers() {
  role_observer_ = RolePort::Get().NotifyAttrChange(
      [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); });
  if (ItemData::Instance != nullptr) {
    bag_observer_ = ItemData::Instance->NotifyDataChangeCallBack([this](const ItemChange& change) {
      // A negative index becomes the key "999", while cell 12 stays "12". OnFlush goes by the name
      // "baglist_change" alone and refills the whole depot grid.
      const int index = change.index >= 0 ? change.index : NO_BAG_INDEX;
      Flush(0, "baglist_change", {{std::to_string(index), std::make_shared<ItemChange>(change)}});
    });
  }
  config_observer_ = ItemPort::Get().NotifyItemConfigCallBack(
      [this](const std::vector<ItemConfigRecord>&) { Flush(0, "storage_flush"); });
}

void GuildView::RoleDataChangeCallback(const RoleAttrChange& change) {
  // Contribution is the one attribute followed here; other changes of the role would only cause
  // needless refreshes of these three pages.
  if (change.slot != OBJ_ATTR::ACTOR_GUILD_CON) return;
  Flush({guild_info, guild_build, guild_storage});
}

void GuildView::InitTabbar() {
  if (XScrollView* scroll = ui.Find<XScrollView>("scroll_tabbar")) {
    tabs_.emplace();
    tabs_->SetSpaceInterval(TAB_SPACING);
    tabs_->CreateWithNameList(
        *scroll, 0, 0, [this](int page) { ChangeToIndex(page); }, Language::List("Guild", "TabGroup"), true,
        ResPath::GetCommon("085"));
    // Points into the optional, so it has to be cleared before tabs_ is reset.
    tabbar = &*tabs_;
    tabs_->ChangeToIndex(GetShowIndex());
  }
  // Runs without a strip too, since it then still picks the default page.
  SetTabVisible();
}

void GuildView::ShowIndexCallBack(int index) {
  // Once the request has been diverted to the join list, asking the server for this page or
  // selecting its tab would undo the switch.
  if (JudgeIsCanOpenGuildView(index)) return;
  if (index == guild_info) {
    GuildCtrl::GetGuildDetailedInfo();
  } else if (index == guild_member) {
    GuildCtrl::GetGuildMemberList();
  } else if (index == guild_join_req_list) {
    GuildCtrl::GetJoinGuildReqInfo();
  } else if (index == guild_rob_red_envelope) {
    GuildCtrl::GetGuildRedEnvelopeInfo();
  } else if (index == guild_events) {
    // The first visit asks for events page 1; later visits ask for the page last chosen.
    if (!event_select_index) event_select_index = 1;
    GuildCtrl::GetGuildEvents(*event_select_index);
  } else {
    Flush(index);
  }
  if (tabs_) tabs_->ChangeToIndex(index);
}

void GuildView::OnFlush(const FlushParams& param_list, int index) {
  ShowRedTabDot();
  JudgeIsCanOpenGuildView(index);
  for (const auto& [key, values] : param_list) {
    // Page hooks run for a full refresh only. The named parameters below are handled whichever
    // page is showing, and one flush may carry several of them.
    if (key == FLUSH_ALL) {
      const auto page = pages_.find(index);
      if (page == pages_.end()) continue;
      for (const auto& flush : page->second.flush) {
        if (flush) flush(param_list);
      }
    } else if (key == "storage_flush" || key == "baglist_change") {
      SetGuildStorageData();
    } else if (key == "red_envolope_suc") {
      PlayShowEffect(RED_ENVELOPE_EFFECT, RED_ENVELOPE_EFFECT_POSITION.x, RED_ENVELOPE_EFFECT_POSITION.y);
    }
  }
}

void GuildView::CloseCallBack() {
  PlayOpenCloseSound();
  if (guild_create_boss_team != nullptr && guild_create_boss_team->IsOpen()) guild_create_boss_team->Close();
  // The player may have joined or left a guild while the window was open, so the next opening's
  // page is chosen afresh.
  def_index = HasGuild() ? guild_info : guild_join_list;
}

void GuildView::ReleaseCallBack() {
  // Ticks and their states go together, so GetCheckBoxStatus answers false for each key until the
  // boxes are made again.
  check_box_list_.clear();
  tabbar = nullptr;
  tabs_.reset();
  // The observers go before the page hooks run, so no bag or role change can refresh a page that
  // is being taken down.
  role_observer_.Reset();
  bag_observer_.Reset();
  config_observer_.Reset();
  for (const int page : RELEASE_ORDER) {
    const auto found = pages_.find(page);
    if (found != pages_.end() && found->second.release) found->second.release();
  }
  bag_grid = nullptr;  // It went with the depot page's layout.
  play_eff_.reset();
  // The next joining layout has new widgets, which need their touch listeners added again.
  is_benifit_marked_ = false;
}

void GuildView::CreateCheckBox(const std::string& key, Widget& parent) {
  const Size size = parent.getContentSize();
  // Making a box again under the same key reuses the entry: the old tick leaves its parent first
  // and the state returns to unticked.
  CheckBox& box = check_box_list_[key];
  if (box.tick) box.tick->removeFromParent();
  box.tick = XUI::CreateImageView(size.width / 2, size.height / 2, ResPath::GetCommon("033"));
  box.status = false;
  if (box.tick) {
    box.tick->setVisible(false);
    parent.addChild(box.tick, EFFECT_ZORDER);
  }
  // The listener keeps the key and not a reference to the entry, so a click after the list was
  // cleared finds nothing and is ignored.
  XUI::AddClickEventListener(parent, ui.GetLifetime().Guard([this, key] { OnClickSelectBoxHandler(key); }),
                             true);
}

void GuildView::OnClickSelectBoxHandler(const std::string& key) {
  const auto found = check_box_list_.find(key);
  if (found == check_box_list_.end()) return;
  CheckBox& box = found->second;
  // The state is flipped before the refresh because the page reads it through GetCheckBoxStatus
  // while flushing. A box with another key changes its tick and refreshes nothing.
  box.status = !box.status;
  if (box.tick) box.tick->setVisible(box.status);
  if (key == "show_online_member") {
    Flush(guild_member);
  } else if (key == "show_exchange" || key == "show_self_prof") {
    Flush(guild_storage);
  }
}

bool GuildView::GetCheckBoxStatus(const std::string& key) const {
  const auto found = check_box_list_.find(key);
  return found != check_box_list_.end() && found->second.status;
}

void GuildView::ShowAlert(const std::string& text, std::function<void()> ok_func,
                          std::function<void()> cancel_func, std::optional<std::string> ok_label,
                          std::optional<std::string> cancel_label) {
  if (!alert_) alert_ = NewView<Alert>();
  alert_->SetLableString(text);
  // The dialog is reused, so a callback that was not given is set to null explicitly; otherwise
  // the previous question's action would run. The labels are set each time for the same reason.
  alert_->SetOkFunc(ok_func ? Alert::OkFunc(std::move(ok_func)) : Alert::OkFunc(nullptr));
  alert_->SetCancelFunc(cancel_func ? Alert::CancelFunc(std::move(cancel_func)) : Alert::CancelFunc(nullptr));
  alert_->SetOkString(ok_label.value_or(Language::Text("Common", "Confirm")));
  alert_->SetCancelString(cancel_label.value_or(Language::Text("Common", "Cancel")));
  alert_->Open();
}

void GuildView::PlayShowEffect(int effect_id, double x, double y) {
  XLayout* root = GetRootNode();
  if (root == nullptr) return;
  RenderUnit::ReplayEffect(play_eff_, *root, effect_id, Vec2{x, y}, EFFECT_ZORDER);
}

void GuildView::SetGuildStorageData() {
  if (bag_grid == nullptr || GuildData::Instance == nullptr) return;
  BaseGrid::Records records;
  for (int index = 0; const ItemRecord& item : GuildData::Instance->GetDonateEquipList()) {
    // Records are copied because GuildData reuses its list. Keys run from 0 without gaps, so
    // donatable items from bag cells 4 and 9 land in grid cells 0 and 1.
    records.emplace(index++, std::make_shared<ItemRecord>(item));
  }
  bag_grid->SetDataList(std::move(records));
}

void GuildView::ShowRedTabDot() {
  if (tabs_ && GuildCtrl::Instance != nullptr) {
    tabs_->SetRemindByIndex(guild_rob_red_envelope, GuildCtrl::Instance->GetRedRemindNum() > 0);
  }
}

void GuildView::InitJoinGuildCommon() {
  // The mark keeps a repeated load from adding the listeners twice. It stays unset while the
  // layout is missing, so a later load can still do the work.
  if (is_benifit_marked_ || ui.Find<XLayout>("layout_common_bg_1") == nullptr) return;
  is_benifit_marked_ = true;
  if (XLayout* tips = ui.Find<XLayout>("layout_join_guild_tips")) tips->setVisible(false);
  for (const auto& [name, key] : BENIFIT_AREAS) {
    XLayout& area = ui.Layout(name);
    area.setTouchEnabled(true);
    area.addTouchEventListener(
        [this, key](Widget&, XuiTouchEventType type, const Touch&) { OnBtnTouch(key, type); });
  }
}

void GuildView::OnBtnTouch(int key, XuiTouchEventType type) {
  XLayout* tips = ui.Find<XLayout>("layout_join_guild_tips");
  if (tips == nullptr) return;
  // A cancelled touch hides the tip just as a lifted finger does, or it would stay on screen.
  // Moves change nothing.
  if (type == XuiTouchEventType::Ended || type == XuiTouchEventType::Canceled) return tips->setVisible(false);
  if (type != XuiTouchEventType::Began) return;
  const std::optional<std::string> img_name = Language::Find("Guild", "GuildBenifitTips", key, "img_name");
  const std::optional<std::string> text = Language::Find("Guild", "GuildBenifitTips", key, "text");
  // Both texts are needed before any widget is touched, so a tip never mixes a new picture with
  // old words. An image name "a" loads "icon_a" and "word_a".
  if (!img_name || !text) return;
  ui.Image("img_benifit_coin").loadTexture(ResPath::GetGuild("icon_" + *img_name));
  ui.Image("img_benifit_text").loadTexture(ResPath::GetGuild("word_" + *img_name));
  RichTextUtil::ParseRichText(ui.Rich("rich_guild_benifit"), *text, BENIFIT_FONT_SIZE, COLOR3B::OLIVE);
  tips->setVisible(true);
}

}  // namespace ostrel
