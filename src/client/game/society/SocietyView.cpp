/*
 * Draws the society window: three relation lists, the suggestions and the death records, each on
 * its own tab. LoadCallBack builds the shared frame once and then the list of the loaded tab;
 * ShowIndexCallBack and data changes lead through Flush to OnFlush, which renews the captions and
 * redraws the list. Redraw takes the rows from SocietyData, while clicks go out as requests
 * through SocietyCtrl, so the window doesn't edit the relation lists itself. ReleaseCallBack
 * undoes the building, and the next load starts again from nothing.
 */
#include "client/game/society/SocietyView.h"

#include <cmath>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/config/TextFormat.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/society/SocietyCtrl.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/MenuEntry.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/systool/FrameClock.h"
#include "engine/widgets/EditBox.h"

namespace ostrel {
namespace {

using enum SOCIETY_RELATION_TYPE;
using enum MenuAction;

constexpr int LIST_ZORDER = 10;
constexpr double TAB_SPACE = 10;
constexpr double TABS_TOP = 440;
// Small enough that the blacklist's title with its count, "黑名单(20/20)", stays on its tab.
constexpr double TAB_TITLE_SIZE = 16;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Names the guild, or says there is none.
std::string GuildText(const std::string& guild_name) {
  // A single space counts as no guild as well as an empty name.
  return guild_name.empty() || guild_name == " " ? Language::Text("Common", "No") : guild_name;
}

// Stripes the list by row index: even rows white, odd rows gray. A row layout without the image is
// left as it is.
void PaintBackground(BaseRender& row) {
  if (auto* bg = row.ui.Find<XImage>("img9_bg"))
    bg->setColor(row.GetIndex() % 2 == 0 ? COLOR3B::WHITE : COLOR3B::GRAY);
}

void ShowLabels(BaseRender& row, const std::string& name, int level, int prof, const std::string& guild,
                const Color3B& color) {
  const std::pair<std::string_view, std::string> labels[] = {
      {"lbl_name", name},
      {"lbl_level", std::to_string(level)},
      {"lbl_profession", RoleData::GetProfNameByType(prof)},
      {"lbl_guild_name", GuildText(guild)}};
  for (const auto& [node, text] : labels) {
    XText& label = row.ui.Text(node);
    label.setString(text);
    label.setColor(color);
  }
}

// Rows are also used as blank filler, so texts of an earlier record must be wiped.
void ClearLabels(BaseRender& row) {
  for (const auto node : {"lbl_name", "lbl_level", "lbl_profession", "lbl_guild_name"})
    row.ui.Text(node).setString("");
}

void AddFrame(BaseRender& row, NodePtr& frame) {
  const Size size = row.GetView()->getContentSize();
  // Placed at the row's middle and stretched to its full size. The high order of 100 in the next
  // call keeps it above the row's other content.
  frame = XUI::CreateImageViewScale9(size.width / 2, size.height / 2, size.width, size.height,
                                     ResPath::GetCommon("img9_109"));
  if (frame) row.GetView()->addChild(frame, 100);
}

void OpenMenu(std::vector<MenuEntry> entries, const std::string& name, int64_t role_id,
              const std::string& guild_name) {
  if (UiInstanceMgr::Instance == nullptr) return;
  UiInstanceMgr::Instance->OpenCustomMenu(
      std::move(entries),
      MenuRole{.name = name, .role_id = static_cast<int32_t>(role_id), .guild_name = guild_name});
}

// Pads the records with blank rows up to the rows that fit in the list's height.
template <class Record>
std::vector<AnyValue> Padded(const std::vector<Record>& records, const ListView& list, double row_height) {
  std::vector<AnyValue> rows(records.begin(), records.end());
  const auto& view = list.GetView();
  if (view && row_height > 0) {
    // With a height of 300 and rows of 64, 4.69 rounds up to 5, so 2 records get 3 blank rows.
    // Longer lists get none. The check above keeps a row height of 0 out of the division.
    const auto fit = static_cast<size_t>(std::ceil(view->getContentSize().height / row_height));
    while (rows.size() < fit) rows.emplace_back();
  }
  return rows;
}

// Returns copies in the order of the sorted list, so filtering leaves the stored rows untouched.
std::vector<RelationEntry> Filtered(SOCIETY_RELATION_TYPE type, bool only_online) {
  std::vector<RelationEntry> rows;
  if (SocietyData::Instance == nullptr) return rows;
  for (const RelationEntry& row : SocietyData::Instance->GetRelationshipList(type)) {
    if (!only_online || row.is_online == SOCIETY_ONLINE) rows.push_back(row);
  }
  return rows;
}

// Requests an addition only. The list changes when the server's answer reaches SocietyData, not
// here.
void Ask(SOCIETY_RELATION_TYPE list, int64_t role_id, const std::string& name) {
  if (SocietyCtrl::Instance == nullptr) return;
  SocietyCtrl::Instance->AskAddOrDeleteSomeBody(SOCIETY_OPERATE_TYPE::ADD, list,
                                                static_cast<int32_t>(role_id), name);
}

}  // namespace

// Rows.

std::vector<MenuEntry> InfoListItem::MenuEntries(const RelationEntry& entry) {
  // The menu follows the type of this row's copy, so a role that is both friend and enemy gets a
  // different menu on each tab. A friend without a guild, for example, gets browse, chat, trade,
  // team invitation, delete, blacklist and guild invitation, in that order.
  std::vector<MenuEntry> entries = {{BROWSE}, {PRIVATE_CHAT}};
  if (entry.type == FRIEND || entry.type == BLACKLIST) entries.push_back({TRADE});
  if (entry.type == FRIEND) {
    entries.insert(entries.end(), {{INVITE_TO_TEAM}, {DELETE_FRIEND}, {ADD_TO_BLACKLIST}});
    if (entry.guild_name.empty()) entries.push_back({INVITE_TO_GUILD});
  } else if (entry.type == ENEMY) {
    entries.insert(entries.end(), {{ADD_FRIEND}, {ADD_TO_BLACKLIST}, {DELETE_ENEMY}});
  } else if (entry.type == BLACKLIST) {
    entries.insert(entries.end(), {{REMOVE_FROM_BLACKLIST}, {ADD_FRIEND}});
  }
  return entries;
}

void InfoListItem::CreateChild() {
  RenderOf::CreateChild();
  // The record is read at the click and not when the row is built, so the menu belongs to whatever
  // the row shows at that moment. Blank rows and records without id, name or type open nothing.
  ui.OnClick("img9_bg", [this] {
    const RelationEntry* entry = Data();
    if (entry == nullptr || entry->role_id == 0 || entry->name.empty() || !entry->type) return;
    OpenMenu(MenuEntries(*entry), entry->name, entry->role_id, entry->guild_name);
  });
}

void InfoListItem::OnFlush() {
  PaintBackground(*this);
  const RelationEntry* entry = Data();
  if (entry == nullptr) {
    ClearLabels(*this);
    // A blank row must not keep the selection frame of a record that stood here before.
    SetSelect(false);
    return;
  }
  ShowLabels(*this, entry->name, entry->level, entry->prof, entry->guild_name,
             entry->is_online == SOCIETY_ONLINE ? COLOR3B::COLOR_1CF21C : COLOR3B::G_W);
}

void InfoListItem::CreateSelectEffect() {
  AddFrame(*this, select_effect_);
}

std::vector<MenuEntry> ApplyListItem::MenuEntries(const ApplyEntry& entry) {
  std::vector<MenuEntry> entries = {{BROWSE}, {TRADE}, {PRIVATE_CHAT}, {INVITE_TO_TEAM}, {APPLY_TO_TEAM}};
  // No value means the guild is unknown, and then no invitation is offered; an empty string means
  // the role surely has no guild. Suggestions carry no value, so they don't get this entry.
  if (entry.guild_name && entry.guild_name->empty()) entries.push_back({INVITE_TO_GUILD});
  const SocietyData* data = SocietyData::Instance;
  // The enemy list is asked first, so a role in both lists gets the enemy entries. Without the
  // data object the role is treated as being in neither list.
  if (data != nullptr && data->IsInList(ENEMY, entry.role_id)) {
    entries.insert(entries.end(), {{ADD_TO_BLACKLIST}, {static_cast<MenuAction>(31)}, {DELETE_ENEMY}});
  } else if (data != nullptr && data->IsInList(BLACKLIST, entry.role_id)) {
    entries.push_back({REMOVE_FROM_BLACKLIST});
  } else {
    entries.push_back({ADD_TO_BLACKLIST});
  }
  return entries;
}

void ApplyListItem::CreateChild() {
  RenderOf::CreateChild();
  // Sends a friend request for this one role; AgreeAll does the same for the whole list.
  ui.OnClick("btn_agree", [this] {
    if (const ApplyEntry* entry = Data()) Ask(FRIEND, entry->role_id, entry->name);
  });
  ui.OnClick("lbl_name", [this] {
    if (const ApplyEntry* entry = Data())
      OpenMenu(MenuEntries(*entry), entry->name, entry->role_id, entry->guild_name.value_or(""));
  });
}

void ApplyListItem::OnFlush() {
  PaintBackground(*this);
  const ApplyEntry* entry = Data();
  XButton& agree = ui.Button("btn_agree");
  // Hidden on blank rows, where there is nobody to agree to.
  agree.setVisible(entry != nullptr);
  if (entry == nullptr) {
    ClearLabels(*this);
    SetSelect(false);
    return;
  }
  const bool is_friend =
      SocietyData::Instance != nullptr && SocietyData::Instance->IsMyFriend(entry->role_id);
  // Stays visible but can't be pressed once the role is a friend.
  agree.setEnabled(!is_friend);
  ShowLabels(*this, entry->name, entry->level, entry->prof, entry->guild_name.value_or(""), COLOR3B::WHITE);
}

void ApplyListItem::CreateSelectEffect() {
  AddFrame(*this, select_effect_);
}

void DeadRecordItem::OnFlush() {
  PaintBackground(*this);
  const DeadRecordLine* line = Data();
  // A blank row parses an empty text, which replaces the record shown before.
  RichTextUtil::ParseRichText(ui.Rich("rich_dead_desc"), line != nullptr ? line->text : "");
}

// The window.

SocietyView::SocietyView() : XuiBaseView(ViewName::Society) {
  is_modal = true;
  is_any_click_close = true;
  def_index = TabIndex::society_friend;
  titlePath = "res/xui/common/society.png";
  // The last five layouts are each bound to one tab index. BuildTab looks up that tab's nodes when
  // LoadCallBack is given the index, so a new tab needs an entry here and a case there.
  config_tab = {{"common_new_ui_cfg", "layout_common_frame"},
                {"society_ui_cfg", "layout_society_frame"},
                {"society_ui_cfg", "layout_society_lists"},
                {"society_ui_cfg", "layout_friend", {TabIndex::society_friend}},
                {"society_ui_cfg", "layout_enemy", {TabIndex::society_enemy}},
                {"society_ui_cfg", "layout_blacklist", {TabIndex::society_blacklist}},
                {"society_ui_cfg", "layout_apply_list", {TabIndex::society_apply_list}},
                {"society_ui_cfg", "layout_add_list", {TabIndex::society_search_add}}};
}

void SocietyView::FlushTabs(const std::vector<int>& indexes, std::string_view key) {
  Flush(indexes, key);
}

// Redraws at once without going through Flush, and does nothing until the tab's list has been
// built.
void SocietyView::OnFlushApplyListView() {
  if (apply_list_) Redraw(TabIndex::society_apply_list);
}

void SocietyView::ToggleOnlyShowOnline() {
  only_show_online_ = !only_show_online_;
  ui.Image("img_online_tick").setVisible(only_show_online_);
  // The three relation tabs share one filter, so all of them are flushed and not only the open
  // one.
  Flush({TabIndex::society_friend, TabIndex::society_enemy, TabIndex::society_blacklist});
}

// Gives the list of a tab, or null while that tab hasn't been built or for an unknown index. The
// callers depend on null to skip such tabs.
ListView* SocietyView::GetList(int tab_index) const {
  const auto pick = [](const auto& list) -> ListView* {
    return list ? const_cast<ListView*>(static_cast<const ListView*>(&*list)) : nullptr;
  };
  switch (tab_index) {
    case TabIndex::society_friend:
      return pick(friend_list_);
    case TabIndex::society_enemy:
      return pick(enemy_list_);
    case TabIndex::society_blacklist:
      return pick(black_list_);
    case TabIndex::society_apply_list:
      return pick(apply_list_);
    case TabIndex::society_search_add:
      return pick(record_list_);
    default:
      return nullptr;
  }
}

void SocietyView::LoadCallBack(int index, int) {
  // The frame comes before the first tab and only once, whichever tab is loaded first.
  if (!tabbar_made_) BuildFrame();
  BuildTab(index);
}

void SocietyView::BuildFrame() {
  tabbar_made_ = true;
  only_show_online_ = false;
  ui.Image("img_online_tick").setVisible(false);
  ui.OnClick("layout_box_show_online", [this] { ToggleOnlyShowOnline(); });
  // Tab indexes start at 1, and the names must be pushed in index order. These are the raw texts;
  // Recaption fills in the counts at the next flush.
  std::vector<std::string> names;
  for (int tab = 1; tab <= TabIndex::society_search_add; ++tab)
    names.push_back(Language::Text("Society", "TabGroup", tab));
  tabbar_.CreateWithNameList(
      ui.Layout("layout_tabs"), 0, TABS_TOP, [this](int tab) { ChangeToIndex(tab); }, names, true, {},
      TAB_TITLE_SIZE);
  tabbar_.SetSpaceInterval(TAB_SPACE);
  // Only the tab's button is hidden; its list is still built, refreshed and drawn when the index
  // is shown.
  tabbar_.SetToggleVisible(TabIndex::society_apply_list, false);
  // The base class's pointer refers to a member here, and ReleaseCallBack clears it again.
  tabbar = &tabbar_;
  if (ViewManager::Instance != nullptr) ViewManager::Instance->RegsiterTabFunUi(ViewName::Society, &tabbar_);
}

void SocietyView::BuildTab(int index) {
  // Builds a tab's list inside its placeholder area and remembers the row height for Padded.
  const auto make = [this, index](auto& list, std::string_view body, std::string_view place,
                                  std::string_view item, double interval, double margin) {
    // A list that exists is kept, so loading a tab twice doesn't add a second view.
    if (list) return;
    // The list object exists from here on even if the area is missing. It then has no view, which
    // is why Padded checks for one.
    list.emplace();
    const UiConfig area = ui.FindPh(place);
    const UiConfig row = ui.FindPh(item);
    if (!area) return;
    // Without a row template the height is 0, and Padded adds no blank rows.
    row_height_[index] = row ? row->h : 0;
    if (const auto view = list->CreateView(area, {.ui_config = row})) {
      // Anchored at its corner, because the area's x and y are used as the corner and not the
      // middle.
      view->setAnchorPoint(0, 0);
      view->setPosition(area->x, area->y);
      ui.Layout(body).addChild(view, LIST_ZORDER);
    }
    list->SetItemsInterval(interval);
    list->SetMargin(margin);
  };
  switch (index) {
    case TabIndex::society_friend:
      make(friend_list_, "layout_friend", "ph_info_list", "ph_friend_list_item", 2, 2);
      // A remove button that nothing uses lies over the left end of the name box, where the typing shows
      // and the tap that starts it lands.
      if (ui.Has("btn_friend_remove")) ui.Button("btn_friend_remove").setVisible(false);
      ui.Edit("edit_search_name").setPlaceHolder(Language::Text("Society", "DefaultName"));
      ui.OnClick("btn_search_add", [this] { AddByName(); });
      break;
    case TabIndex::society_enemy:
      make(enemy_list_, "layout_enemy", "ph_info_list", "ph_enemy_list_item", 2, 2);
      ui.Button("btn_remove_the_col").setVisible(false);
      break;
    case TabIndex::society_blacklist:
      make(black_list_, "layout_blacklist", "ph_info_list", "ph_black_list_item", 2, 2);
      ui.Button("btn_blacklist_remove").setVisible(false);
      break;
    case TabIndex::society_apply_list:
      make(apply_list_, "layout_apply_list", "ph_info_list", "ph_apply_list_item", 2, 2);
      ui.OnClick("btn_all_agree", [this] { AgreeAll(); });
      // This button refuses nobody: it asks for a new set of suggestions.
      ui.OnClick("btn_all_refuse", [this] { RefreshSuggestions(); });
      break;
    case TabIndex::society_search_add:
      make(record_list_, "layout_add_list", "ph_dead_info_list", "ph_add_list_item", 0, 0);
      break;
    default:
      break;
  }
}

void SocietyView::OpenCallBack() {
  PlayOpenCloseSound();
  // Both requests go out on each opening. The window shows what SocietyData already holds until
  // the answers arrive.
  SocietyCtrl::AskGetRelationshipList();
  SocietyCtrl::OnRequestDeadRecord();
}

void SocietyView::ShowIndexCallBack(int index) {
  // Keeps the tab bar in step when the index was changed by something other than a click on it.
  tabbar_.ChangeToIndex(index);
  // Showing the tab asks for suggestions, but the controller sends nothing if the last request was
  // less than 3 seconds ago.
  if (index == TabIndex::society_apply_list && SocietyCtrl::Instance != nullptr)
    SocietyCtrl::Instance->OnGetFriendRecommend();
  // The online filter works on the friend, enemy and blacklist tabs only, so its box and label are
  // hidden on the other two.
  const bool filters = index != TabIndex::society_apply_list && index != TabIndex::society_search_add;
  ui.Layout("layout_box_show_online").setVisible(filters);
  ui.Text("lbl_check_box").setVisible(filters);
  if (ui.Has("layout_right_bg"))
    ui.Layout("layout_right_bg").setVisible(index != TabIndex::society_search_add);
  Flush(index);
}

void SocietyView::OnFlush(const FlushParams& param_list, int index) {
  // Captions are renewed on every flush, whatever its key, because counts can change for tabs that
  // aren't open. The list is rebuilt only for the full key.
  Recaption();
  if (param_list.Has(FLUSH_ALL)) Redraw(index);
}

void SocietyView::Recaption() {
  // Relies on the friend, enemy and blacklist indexes following one another. Each text takes the
  // online count first and the total second, so 3 online of 20 fills in 3 and 20.
  for (int tab = TabIndex::society_friend; tab <= TabIndex::society_blacklist; ++tab) {
    const SocietySum sum = SocietyData::GetOnlineAndTotalNum(tab);
    tabbar_.SetNameByIndex(tab,
                           FormatText(Language::Text("Society", "TabGroup", tab), sum.online, sum.total));
  }
}

void SocietyView::Redraw(int index) {
  ListView* list = GetList(index);
  // A flush can name a tab that was never opened; it has no list yet, and its rows are read when
  // it is built and flushed.
  if (list == nullptr) return;
  switch (index) {
    case TabIndex::society_friend:
      ui.Edit("edit_search_name").setPlaceHolder(Language::Text("Society", "DefaultName"));
      list->SetDataList(Padded(Filtered(FRIEND, only_show_online_), *list, row_height_[index]));
      break;
    case TabIndex::society_enemy:
      list->SetDataList(Padded(Filtered(ENEMY, only_show_online_), *list, row_height_[index]));
      break;
    case TabIndex::society_blacklist:
      list->SetDataList(Padded(Filtered(BLACKLIST, only_show_online_), *list, row_height_[index]));
      break;
    case TabIndex::society_apply_list:
      list->SetDataList(Padded(SocietyData::Instance->GetApplyListData(), *list, row_height_[index]));
      break;
    case TabIndex::society_search_add: {
      // Each line is wrapped in the record type that DeadRecordItem reads.
      std::vector<DeadRecordLine> lines;
      for (const std::string& text : SocietyData::Instance->dead_record_list) lines.push_back({text});
      list->SetDataList(Padded(lines, *list, row_height_[index]));
      break;
    }
    default:
      return;
  }
  // Each redraw scrolls back to the first row, so a position the player had scrolled to is lost.
  list->JumpToTop();
}

void SocietyView::AddByName() {
  EditBox& box = ui.Edit("edit_search_name");
  // Only the name is known here, so the role id is sent as 0. The box is cleared right away
  // without waiting for an answer.
  Ask(FRIEND, 0, box.getText());
  box.setText("");
  box.setPlaceHolder(Language::Text("Society", "DefaultName"));
}

void SocietyView::RefreshSuggestions() {
  SocietyData* data = SocietyData::Instance;
  // Checked here as well as in the controller, so that the message below appears only when a
  // request is due. With a next time of 103, a click at 101 does nothing at all.
  if (data == nullptr || SocietyCtrl::Instance == nullptr || data->nNextClickFlushTime > Status.NowTime)
    return;
  SocietyCtrl::Instance->OnGetFriendRecommend();
  SysMsgCtrl::FloatingTopRightText(Language::Text("Society", "FriendRecFlush"));
}

void SocietyView::AgreeAll() {
  if (SocietyData::Instance == nullptr) return;
  // A copy, since GetApplyListData returns a reference to the live list and the loop must hold
  // even if that list changes while requests are sent.
  const std::vector<ApplyEntry> entries = SocietyData::Instance->GetApplyListData();
  for (const ApplyEntry& entry : entries) {
    // One request goes out for each suggested role; those who are friends already are passed over.
    if (!SocietyData::Instance->IsMyFriend(entry.role_id)) Ask(FRIEND, entry.role_id, entry.name);
  }
}

void SocietyView::CloseCallBack() {
  PlayOpenCloseSound();
  // Search rows last only as long as the window is open.
  if (SocietyData::Instance != nullptr) SocietyData::Instance->EmptySearchResult();
}

void SocietyView::ReleaseCallBack() {
  // Must run before the flag is cleared below: it tells whether BuildFrame ever registered the tab
  // bar.
  if (tabbar_made_ && ViewManager::Instance != nullptr)
    ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Society);
  tabbar = nullptr;
  tabbar_made_ = false;
  // The lists must be emptied, because BuildTab skips a list that exists and would leave the next
  // window without it.
  friend_list_.reset();
  enemy_list_.reset();
  black_list_.reset();
  apply_list_.reset();
  record_list_.reset();
  row_height_.clear();
  only_show_online_ = false;
}

// The default factory of SocietyCtrl's constructor, which knows the window only as a
// SocietyWindow.
std::unique_ptr<SocietyWindow> MakeSocietyView() {
  return NewView<SocietyView>();
}

}  // namespace ostrel
