#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "client/gameui/widgets/Tabbar.h"

namespace ostrel {

namespace TabbarPosDef {
inline constexpr double GroupX = -100;
inline constexpr double GroupY = 523;
inline constexpr double SubX = 90;
inline constexpr double SubY = 570;
}  // namespace TabbarPosDef

// A column of group tabs and, for the selected group, a row of sub tabs. A page's number is group * 10 plus
// its position in the row, or plus 0 in a group without a row. A number below 10 is a position in the row of
// group 1, for windows without a column.
//
// The strips are made when a page is first shown. Which pages are hidden is remembered until then, and over a
// Release; badges and blocks act only on the strips that exist.
class TabbarTwo : public TabControl {
 public:
  using SelectCallback = std::function<void(int index)>;

  // `group_cfg_list` holds titles or else image paths; `sub_cfg_list` the titles of a row by group, from 1.
  void Init(Tabbar::Texts group_cfg_list, std::map<int, Tabbar::Texts> sub_cfg_list = {},
            bool group_is_text = true);
  void Release();  // For the window's ReleaseCallBack.

  void SetSelectCallback(SelectCallback callback) { select_callback_ = std::move(callback); }
  // Shows a page, making strips under `parent`. Answers whether the page changed; SelectIndex reports that.
  bool ChangeToIndex(int index, Node* parent);
  void SelectIndex(int index, Node* parent);
  int GetCurSelectIndex() const;

  void SetGroupPosition(double x, double y);
  void SetSubPosition(double x, double y);
  void SetInterval(double interval);  // The gap in the column.

  // A group whose pages are all hidden is hidden too.
  void SetToggleVisible(int index, bool is_visible) override;
  bool IsGroupTabIndexVisible(int group) const;
  void SetBtnModalEnabled(int index, bool value, std::function<void()> callback = {}) override;
  void SetRemindNumByIndex(int index, int num);
  void SetRemindByIndex(int index, bool vis, const RemindLook& look = {});

  // The tab to touch next on the way to a page.
  GuideTarget GetToggleByIndex(int index) const;
  GuideTarget GetToggleTarget(int index) override { return GetToggleByIndex(index); }

 private:
  void ChangeGroupIndex(int group);
  void ChangeSubIndex(int group, std::optional<int> index);
  void OnSelectGroupCallback(int group);
  void OnSelectSubCallback();
  Tabbar* FindSubStrip(int group) const;
  TabbarBtn* FindBadgeTab(int index) const;

  Tabbar::Texts group_cfg_list_;
  std::map<int, Tabbar::Texts> sub_cfg_list_;
  bool group_is_text_ = true;
  std::unique_ptr<Tabbar> tabbar_group_;
  std::map<int, std::unique_ptr<Tabbar>> tabbar_list_;  // The rows, by group.
  SelectCallback select_callback_;
  int cur_index_ = 0;
  NodePtr parent_;
  std::set<int> hidden_pages_;
  double space_interval_ = 15;
  Vec2 group_position_{TabbarPosDef::GroupX, TabbarPosDef::GroupY};
  Vec2 sub_position_{TabbarPosDef::SubX, TabbarPosDef::SubY};
};

}  // namespace ostrel
