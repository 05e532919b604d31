/*
 * Runs two levels of tabs: a column of groups and, for each group with names, a row of pages. A
 * page number joins both, the group in the tens and the position in the units. Strips are made
 * lazily on the parent given to ChangeToIndex, so that call comes after Init and the rest of the
 * setup. Positions, the group gap and hidden pages are remembered until a strip exists to take
 * them. Touches on either strip end in OnSelectSubCallback, which works out the page from both and
 * reports it if it changed.
 */
#include "client/gameui/widgets/TabbarTwo.h"

#include <algorithm>

#include "client/game/common/ResPath.h"

namespace ostrel {
namespace {

constexpr int PAGES_PER_GROUP = 10;

int GroupOf(int index) {
  return index / PAGES_PER_GROUP;
}

int GroupOrFirst(int index) {
  // Pages below 10 have no group of their own and use the row of group 1: page 3 is its third tab,
  // while page 23 is the third of group 2.
  return std::max(GroupOf(index), 1);
}

int SubOf(int index) {
  return index % PAGES_PER_GROUP;
}

int PageOf(int group, int sub) {
  return group * PAGES_PER_GROUP + sub;
}

}  // namespace

void TabbarTwo::Init(Tabbar::Texts group_cfg_list, std::map<int, Tabbar::Texts> sub_cfg_list,
                     bool group_is_text) {
  group_cfg_list_ = std::move(group_cfg_list);
  sub_cfg_list_ = std::move(sub_cfg_list);
  // A group without names gets no row, and the lookups below take a missing entry to mean just
  // that.
  std::erase_if(sub_cfg_list_, [](const auto& row) { return row.second.empty(); });
  group_is_text_ = group_is_text;
}

void TabbarTwo::Release() {
  tabbar_group_.reset();
  tabbar_list_.clear();
  // With the page back at 0, the next ChangeToIndex to a real page is not taken for a repeat and
  // builds the strips anew.
  cur_index_ = 0;
  parent_.reset();
}

bool TabbarTwo::ChangeToIndex(int index, Node* parent) {
  if (index == cur_index_) return false;
  cur_index_ = index;
  // The parent is kept because a row may be made much later, when its group is first touched.
  parent_ = parent != nullptr ? parent->shared_from_this() : nullptr;
  if (index >= PAGES_PER_GROUP) ChangeGroupIndex(GroupOf(index));
  ChangeSubIndex(GroupOrFirst(index), SubOf(index));
  return true;
}

void TabbarTwo::SelectIndex(int index, Node* parent) {
  if (!ChangeToIndex(index, parent)) return;
  // The callback runs from a copy, so it may replace the stored one while it runs.
  if (const SelectCallback callback = select_callback_) callback(index);
}

int TabbarTwo::GetCurSelectIndex() const {
  const int group = tabbar_group_ ? tabbar_group_->GetCurSelectIndex() : 1;
  const Tabbar* row = FindSubStrip(group);
  // Group 2 with its third tab selected gives 23, or 20 if it has no row; with no group strip, the
  // third tab gives 3.
  return PageOf(tabbar_group_ ? group : 0, row != nullptr ? row->GetCurSelectIndex() : 0);
}

void TabbarTwo::SetGroupPosition(double x, double y) {
  group_position_ = {x, y};
  if (tabbar_group_) tabbar_group_->SetPosition(x, y);
}

void TabbarTwo::SetSubPosition(double x, double y) {
  sub_position_ = {x, y};
  for (const auto& [group, row] : tabbar_list_) row->SetPosition(x, y);
}

void TabbarTwo::SetInterval(double interval) {
  space_interval_ = interval;
  if (tabbar_group_) tabbar_group_->SetSpaceInterval(interval);
}

void TabbarTwo::SetToggleVisible(int index, bool is_visible) {
  const int group = GroupOrFirst(index);
  if (Tabbar* row = FindSubStrip(group)) row->SetToggleVisible(SubOf(index), is_visible);
  if (is_visible) {
    hidden_pages_.erase(index);
  } else {
    // The row may not exist yet, so the page is noted here and hidden when the row is made.
    hidden_pages_.insert(index);
  }
  if (tabbar_group_) tabbar_group_->SetToggleVisible(group, IsGroupTabIndexVisible(group));
}

bool TabbarTwo::IsGroupTabIndexVisible(int group) const {
  const auto names = sub_cfg_list_.find(group);
  // A group without a row depends on its own page, such as 20 for group 2; one with a row stays
  // visible until all its named pages are hidden.
  if (names == sub_cfg_list_.end()) return !hidden_pages_.contains(PageOf(group, 0));
  for (int sub = 1; sub <= std::ssize(names->second); ++sub) {
    if (!hidden_pages_.contains(PageOf(group, sub))) return true;
  }
  return false;
}

void TabbarTwo::SetBtnModalEnabled(int index, bool value, std::function<void()> callback) {
  const int group = GroupOrFirst(index);
  if (tabbar_group_ && (group != tabbar_group_->GetCurSelectIndex() || SubOf(index) == 0)) {
    tabbar_group_->SetBtnModalEnabled(group, value, callback);
  }
  if (Tabbar* row = FindSubStrip(group)) row->SetBtnModalEnabled(SubOf(index), value, std::move(callback));
}

void TabbarTwo::SetRemindNumByIndex(int index, int num) {
  if (TabbarBtn* tab = FindBadgeTab(index)) tab->SetRemindNum(num);
}

void TabbarTwo::SetRemindByIndex(int index, bool vis, const RemindLook& look) {
  if (TabbarBtn* tab = FindBadgeTab(index)) tab->SetRemind(vis, look);
}

GuideTarget TabbarTwo::GetToggleByIndex(int index) const {
  const int group = GroupOrFirst(index);
  const bool is_group_page = SubOf(index) == 0;
  // A page of another group is reached through its group tab first: while group 1 is open, page 23
  // yields the second group tab.
  if (tabbar_group_ && (group != tabbar_group_->GetCurSelectIndex() || is_group_page)) {
    return {tabbar_group_->GetToggle(group), is_group_page};
  }
  const Tabbar* row = FindSubStrip(group);
  return {row != nullptr ? row->GetToggle(SubOf(index)) : nullptr};
}

void TabbarTwo::ChangeGroupIndex(int group) {
  if (!parent_ || group_cfg_list_.empty()) return;
  if (!tabbar_group_) {
    tabbar_group_ = std::make_unique<Tabbar>();
    // Set before the tabs are made so that the first layout already checks the screen's edge.
    tabbar_group_->keep_on_screen = true;
    const auto on_select = [this](int selected) { OnSelectGroupCallback(selected); };
    const auto [x, y] = group_position_;
    if (group_is_text_) {
      tabbar_group_->CreateWithNameList(*parent_, x, y, on_select, group_cfg_list_, true,
                                        ResPath::GetCommon("011_toggle"));
    } else {
      tabbar_group_->CreateWithPathList(*parent_, x, y, on_select, group_cfg_list_, true);
    }
    for (int each = 1; each <= std::ssize(group_cfg_list_); ++each) {
      tabbar_group_->SetToggleVisible(each, IsGroupTabIndexVisible(each));
    }
    // This has to follow the creation, which puts the standard gap on a strip of names.
    tabbar_group_->SetSpaceInterval(space_interval_);
  }
  tabbar_group_->ChangeToIndex(group);
}

void TabbarTwo::ChangeSubIndex(int group, std::optional<int> index) {
  if (!parent_) return;
  const auto names = sub_cfg_list_.find(group);
  if (names != sub_cfg_list_.end() && !tabbar_list_.contains(group)) {
    Tabbar& row = *(tabbar_list_[group] = std::make_unique<Tabbar>());
    row.CreateWithNameList(
        *parent_, sub_position_.x, sub_position_.y, [this](int) { OnSelectSubCallback(); }, names->second,
        false, ResPath::GetCommon("toggle_118"));
    for (const int page : hidden_pages_) {
      // If page 23 was hidden before group 2 was first opened, its third tab is hidden now.
      if (GroupOrFirst(page) == group) row.SetToggleVisible(SubOf(page), false);
    }
  }
  if (Tabbar* row = FindSubStrip(group); row != nullptr && index) row->ChangeToIndex(*index);
  // Rows once made are kept, and only the current group's is shown, so each remembers its selected
  // tab.
  for (const auto& [row_group, row] : tabbar_list_) row->SetVisible(row_group == group);
}

void TabbarTwo::OnSelectGroupCallback(int group) {
  // No index is passed, so the row keeps its last choice: coming back to group 2 after page 23
  // opens 23 again.
  ChangeSubIndex(group, {});
  OnSelectSubCallback();
}

void TabbarTwo::OnSelectSubCallback() {
  const SelectCallback callback = select_callback_;
  const int index = GetCurSelectIndex();
  // The exchange stores the new page before the callback runs, and a touch that leads to the same
  // page reports nothing.
  if (callback && std::exchange(cur_index_, index) != index) callback(index);
}

Tabbar* TabbarTwo::FindSubStrip(int group) const {
  const auto found = tabbar_list_.find(group);
  return found != tabbar_list_.end() ? found->second.get() : nullptr;
}

TabbarBtn* TabbarTwo::FindBadgeTab(int index) const {
  if (const Tabbar* row = FindSubStrip(GroupOrFirst(index))) return row->GetToggle(SubOf(index));
  // A group without a row, such as page 30's, wears the badge on its group tab.
  return tabbar_group_ && SubOf(index) == 0 ? tabbar_group_->GetToggle(GroupOf(index)) : nullptr;
}

}  // namespace ostrel
