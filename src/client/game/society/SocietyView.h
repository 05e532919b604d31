#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/society/SocietyData.h"
#include "client/game/society/SocietyWindow.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/Tabbar.h"

namespace ostrel {

struct MenuEntry;

// One ready line of the death records.
struct DeadRecordLine {
  std::string text;
};

// A row of the friends, enemies or blacklist: name, level, profession and guild, green while online; a tap
// opens the role menu with the entries of the row's list.
class InfoListItem : public RenderOf<RelationEntry> {
 public:
  static std::vector<MenuEntry> MenuEntries(const RelationEntry& entry);

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override;
};

// A suggested player, with a button that adds it as a friend.
class ApplyListItem : public RenderOf<ApplyEntry> {
 public:
  static std::vector<MenuEntry> MenuEntries(const ApplyEntry& entry);

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override;
};

// A line of the death records.
class DeadRecordItem : public RenderOf<DeadRecordLine> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

// The society window: friends, enemies, blacklist, suggestions and death records, a tab each.
class SocietyView : public XuiBaseView, public SocietyWindow {
 public:
  SocietyView();

  void Open(std::optional<int> index) override { XuiBaseView::Open(index); }
  void FlushTabs(const std::vector<int>& indexes, std::string_view key) override;
  int GetShowIndex() const override { return XuiBaseView::GetShowIndex(); }
  void OnFlushApplyListView() override;

  bool IsOnlyShowOnline() const { return only_show_online_; }
  void ToggleOnlyShowOnline();
  // The list widget of a tab; null before the tab is built.
  ListView* GetList(int tab_index) const;
  Tabbar& GetTabbar() { return tabbar_; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void BuildFrame();
  void BuildTab(int index);
  void Recaption();
  void Redraw(int index);
  void AddByName();
  void RefreshSuggestions();
  void AgreeAll();

  Tabbar tabbar_;
  bool tabbar_made_ = false;
  std::optional<ListOf<InfoListItem>> friend_list_, enemy_list_, black_list_;
  std::optional<ListOf<ApplyListItem>> apply_list_;
  std::optional<ListOf<DeadRecordItem>> record_list_;
  std::map<int, double> row_height_;  // By tab.
  bool only_show_online_ = false;     // The "only_show_online" check box.
};

}  // namespace ostrel
