/*
 * Shows one ranking per tab, with the player's own place and a menu on other players' rows.
 * Opening the window requests every type it can show through RankingListCtrl, so switching tabs
 * just redraws from RankingListData. The controller flushes the window after replies, and OnFlush
 * then maps the shown tab to its type and hands the rows to the list. RankingRender draws each
 * row, treating the first three places and the fillers specially.
 */
#include "client/game/rankinglist/RankingListView.h"

#include <string>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/ViewName.h"
#include "client/game/rankinglist/RankingListCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/ports/RolePort.h"

namespace ostrel {
namespace {

using TYPE = RankingListData::RankingList_TYPE;

constexpr int CROWNED_ROWS = 3;
// Text colours of places 1 to 3, in that order; OnFlush reads entry n - 1.
constexpr std::string_view CROWN_COLORS[CROWNED_ROWS] = {"de00ff", "00c0ff", "00ff00"};
constexpr Color4B CROWN_OUTLINE{40, 16, 0, 255};
constexpr int CROWN_OUTLINE_SIZE = 2;
// Must hold each type GetSendRankingListType can return, since changing tabs sends no request. The
// warrior, mage and wizard lists also feed GetServerHighestLevel.
constexpr int REQUESTED_TYPES[] = {TYPE::level,  TYPE::warrior, TYPE::mage,
                                   TYPE::wizard, TYPE::wing,    TYPE::combat};

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// The heading of the value column for a tab: level, wings, else combat power.
std::string ValueHeading(int tab) {
  const int entry = tab == 1 ? 1 : tab == 3 ? 3 : 2;
  return Language::Text("RankingList", "Name", entry);
}

}  // namespace

// For wings the value is a number that RolePort turns into a name, with 0 meaning no wing; for the
// other types the value itself is shown. A filler gives an empty text.
std::string RankingRender::ValueText(const RankingRow& row) {
  if (row.no_data) return {};
  if (row.entry.rankinglist_type != TYPE::wing) return std::to_string(row.entry.ranking_value);
  if (row.entry.ranking_value == 0) return Language::Text("RankingList", "Wu");
  return RolePort::Get().GetWingName(static_cast<int>(row.entry.ranking_value));
}

void RankingRender::OnFlush() {
  const RankingRow* row = Data();
  const int n = GetIndex();
  // A missing row is drawn like a filler, so the row pointer may be used only after the filler
  // branch below has returned.
  const bool filler = row == nullptr || row->no_data;
  // Depends on the place alone, so places 1 to 3 keep their colour and outline even as fillers,
  // while the crown pictures also need a real row.
  const bool crowned = n >= 1 && n <= CROWNED_ROWS;
  ui.Image("img9_bg_2").setVisible(n % 2 == 0);
  ui.Image("img_crown_bg").setVisible(crowned && !filler);
  ui.Image("img_rank").setVisible(crowned && !filler);
  // The pictures are loaded by place number, and this test keeps the number within 1 to 3.
  if (crowned) {
    ui.Image("img_crown_bg").loadTexture(ResPath::GetRankingList("bg_crowns_" + std::to_string(n)));
    ui.Image("img_rank").loadTexture(ResPath::GetRankingList("ranking_" + std::to_string(n)));
  }
  XText& rank = ui.Text("txt_rank");
  // The plain number stands in for the rank picture from place 4 on.
  rank.setVisible(!filler && !crowned);
  rank.setString(std::to_string(n));
  const Color3B color = crowned ? Str2C3b(CROWN_COLORS[n - 1]) : COLOR3B::WHITE;
  const auto show = [&](std::string_view name, std::string text) {
    XText& label = ui.Text(name);
    label.setString(filler ? std::string() : std::move(text));
    label.setColor(color);
    // The crowned rows' colours lie on their gold background: a dark outline keeps them readable.
    if (crowned) {
      label.enableOutline(CROWN_OUTLINE, CROWN_OUTLINE_SIZE);
    } else {
      // Removes the outline that an earlier flush may have set on this label while the row was
      // crowned.
      label.disableEffect();
    }
  };
  if (filler) {
    // Each label is emptied explicitly, or a text from an earlier flush would stay visible.
    for (const std::string_view name : {"txt_name", "txt_prof", "txt_guild", "txt_value"}) show(name, {});
    return;
  }
  const RankingEntry& entry = row->entry;
  show("txt_name", entry.role_name);
  show("txt_prof", Language::Text("Common", "ProfName", entry.role_job));
  // A player without a guild gets the same word as one without wings.
  show("txt_guild", entry.guild_name.empty() ? Language::Text("RankingList", "Wu") : entry.guild_name);
  show("txt_value", ValueText(*row));
}

void RankingRender::OnClick() {
  BaseRender::OnClick();
  const RankingRow* row = Data();
  // Fillers have nobody to act on, and the player's own row, recognised by its name, offers no
  // menu.
  if (row == nullptr || row->no_data || row->entry.role_name == RolePort::Get().GetRoleName()) return;
  if (UiInstanceMgr::Instance == nullptr) return;
  std::vector<MenuEntry> entries;
  for (const MenuAction action :
       {MenuAction::BROWSE, MenuAction::PRIVATE_CHAT, MenuAction::ADD_FRIEND, MenuAction::INVITE_TO_TEAM,
        MenuAction::APPLY_TO_TEAM, MenuAction::ADD_TO_BLACKLIST}) {
    entries.push_back({.menu_index = action});
  }
  // Name and role id of the clicked row go along, so the menu's actions know whom they concern.
  UiInstanceMgr::Instance->OpenCustomMenu(std::move(entries),
                                          {.name = row->entry.role_name, .role_id = row->entry.role_id});
}

RankingListView::RankingListView() : XuiBaseView(ViewName::RankingList) {
  texture_path_list = {"res/xui/rankinglist.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame"}, {"rankinglist_ui_cfg", "layout_rankinglist"}};
  titlePath = ResPath::GetRankingList("rank_name");
  is_any_click_close = true;
  // Tabs count from 1, as GetSendRankingListType expects.
  def_index = 1;
}

void RankingListView::LoadCallBack(int, int loaded_times) {
  // The tabs and the list are built on the first load; a repeat would add a second set to the
  // layout.
  if (loaded_times != 1) return;
  if (XLayout* root = GetRootNode()) {
    tabs_.emplace().CreateWithNameList(
        *root, 30, 520, [this](int index) { ChangeToIndex(index); },
        Language::List("RankingList", "TabGroup"), true, ResPath::GetCommon("btn_085"));
    tabs_->SetSpaceInterval(5);
    // Points into the optional tabs_, so it must be cleared before tabs_ is reset, as
    // ReleaseCallBack does.
    tabbar = &*tabs_;
  }
  list_.emplace();
  const UiConfig area = ui.Ph("ph_ranking_list");
  if (const auto view = list_->CreateView(area, {.ui_config = ui.Ph("ph_ranking_item")})) {
    view->setAnchorPoint(0, 0);
    if (area) view->setPosition(area->x, area->y);
    ui.Layout("layout_rankinglist").addChild(view);
  }
  list_->SetItemsInterval(0);
}

void RankingListView::OpenCallBack() {
  PlayOpenCloseSound();
  if (RankingListCtrl::Instance == nullptr) return;
  // Asks for the first page of each type. The controller drops types requested within its
  // interval, so closing and reopening quickly sends nothing new.
  for (const int type : REQUESTED_TYPES) RankingListCtrl::Instance->SendRankingListReq(type, 1);
}

void RankingListView::ShowIndexCallBack(int index) {
  // The index can be set by other means than a click on a tab, so the tab bar is brought in line
  // here.
  if (tabs_) tabs_->ChangeToIndex(index);
  if (list_) list_->SelectIndex(1);
  Flush(index);
}

void RankingListView::OnFlush(const FlushParams&, int) {
  // The shown tab decides, not the index passed in, because a flush after replies may come without
  // one.
  const int tab = GetShowIndex();
  if (tab == NO_INDEX || RankingListData::Instance == nullptr) return;
  const int type = RankingListData::GetSendRankingListType(tab);
  ui.Text("txt_value_name").setString(ValueHeading(tab));
  // A place of 0 means unranked or not yet reported, and a text is shown in place of the number.
  const int own = RankingListData::Instance->GetMyData(type);
  ui.Text("txt_my_ranking")
      .setString(own == 0 ? Language::Text("RankingList", "MyRanking") : std::to_string(own));
  if (tabs_) tabs_->ChangeToIndex(tab);
  if (list_) {
    list_->SetDataList(RankingListData::Instance->GetRankingListData(type));
    // New rows start at the top, so a scroll position from another tab is not carried over.
    list_->JumpToTop();
  }
}

void RankingListView::CloseCallBack() {
  PlayOpenCloseSound();
}

void RankingListView::ReleaseCallBack() {
  list_.reset();
  // Cleared before tabs_ is destroyed, so that it never points at a dead tab bar.
  tabbar = nullptr;
  tabs_.reset();
}

}  // namespace ostrel
