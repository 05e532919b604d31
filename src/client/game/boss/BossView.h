#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/game/boss/BossCarriedPage.h"
#include "client/game/boss/BossData.h"
#include "client/game/boss/BossSoulPanel.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class ModelAnimate;
struct ItemConfigRecord;

// A boss of the hall's list: its name, the month card it needs and, for a personal boss worth a visit, a red
// dot.
class BossTypeRender : public RenderOf<BossInfo> {
 public:
  bool ShowsRemind() const;

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override;
};

// The boss hall: a tab a kind, the kind's bosses and the chosen boss's scene, refresh state, condition, cost
// and drops, with a button that carries the player there.
class BossView : public XuiBaseView {
 public:
  static constexpr int PERSONAL_TAB = 5, ELITE_TAB = 7, TABS = 7;

  BossView();
  ~BossView() override;

  // The tab position of a show index: a TabIndex of 10 or more is ten times it.
  static int TabPosition(int index) { return index >= 10 ? index / 10 : index; }
  int ShownTab() const { return TabPosition(GetShowIndex()); }
  const BossInfo* SelectData() const { return select_data_.get(); }
  ListOf<BossTypeRender>* BossList() { return boss_list_ ? &*boss_list_ : nullptr; }
  ListOf<BaseCell>* DropList() { return drop_list_ ? &*drop_list_ : nullptr; }
  Tabbar* Tabs() { return tabbar_ ? &*tabbar_ : nullptr; }
  const NumberBar* LevelNumber() const { return level_.get(); }
  // The selected boss's monster, facing down at the standing frame interval.
  const ModelAnimate* Model() const { return model_.get(); }

  void OnClickGoto();
  void OnClickMapName();

  // Builds one of the pages no tab shows over the hall, in place of any built before, and fills it. Needs
  // the layout.
  BossCarriedPage* BuildCarriedPage(BossCarriedPage::Kind kind);
  BossCarriedPage* CarriedPage() { return carried_page_.get(); }
  // Builds the soul page over the hall and draws it at the current grade. Needs the layout.
  BossSoulPanel* BuildSoulPage();
  BossSoulPanel* SoulPage() { return soul_page_.get(); }
  // The selection mark of the hall's rows: the common "0099" centred on the row, added to it.
  static NodePtr CreateRowSelectMark(Node& row);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void FillList();
  void FlushTabReminds();
  void SelectRow(int position);
  void DrawDetail();
  void OnItemConfigs(const std::vector<ItemConfigRecord>& arrived);
  void OnRemindChange(std::string_view name, int count);

  BossInfoPtr select_data_;
  std::vector<BossItem> drops_;
  int personal_remind_ = 0;
  // Answers the window's pages, TabIndex values among them, with the tab of their position.
  class PageTabs : public Tabbar {
   public:
    GuideTarget GetToggleTarget(int index) override { return {GetToggle(TabPosition(index))}; }
  };

  std::optional<PageTabs> tabbar_;
  std::optional<ListOf<BossTypeRender>> boss_list_;
  std::optional<ListOf<BaseCell>> drop_list_;
  std::unique_ptr<NumberBar> level_;
  std::unique_ptr<ModelAnimate> model_;
  std::unique_ptr<BossCarriedPage> carried_page_;
  std::unique_ptr<BossSoulPanel> soul_page_;
  Subscription item_configs_;
  Subscription remind_change_;
};

}  // namespace ostrel
