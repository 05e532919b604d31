#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/game/equipment/EquipTables.h"
#include "client/game/equipment/view/ComposeRenders.h"
#include "client/game/equipment/view/EquipmentPage.h"
#include "client/game/equipment/view/ReincarnationEquipRender.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/Tabbar.h"

namespace ostrel {

class EquipmentView;

// The compose page: a strip of sub-pages, each a compose table; one list of the table's suits and one of
// the chosen suit's rows. The page and the chosen suit live in the equipment store, and every refresh
// builds both lists again from the bag, so counts and buttons follow it.
class ComposePage : public EquipmentPage {
 public:
  static constexpr double TAB_FONT_SIZE = 20;
  static constexpr double TAB_SPACING = 6;
  static constexpr double SUIT_SPACING = 20;
  static constexpr double ROW_SPACING = 5;

  explicit ComposePage(EquipmentView& view) : view_(view) {}
  ~ComposePage() override;

  void Build() override { OpenComposeView(); }
  void Flush(const FlushParams&) override { OpenComposeView(); }
  void Release() override;  // ReleaseCompose
  bool NeedsFlushFor(const std::vector<ItemConfigRecord>&) const override { return isOpenCompose_; }

  void OpenComposeView();
  void ComposeChangeIndex(int index);
  void FlushComposeView(int index);
  void SelecteEquipSuitCallback(int position);
  static void OnClickComposeDesc();

  Tabbar* GetTabbar() const { return composeTabbar_.get(); }
  ListOf<EquiptSuitRender>* GetSuitList() { return equipSuitListView_ ? &*equipSuitListView_ : nullptr; }
  ListOf<ComposeEquiptPosRender>* GetPosList() { return equipPosListView_ ? &*equipPosListView_ : nullptr; }
  ListOf<ReincarnationEquipRender>* GetReincarnList() {
    return reincarnationListView_ ? &*reincarnationListView_ : nullptr;
  }
  int GetShowSuitIndex() const { return showSuitIndex_; }

 private:
  void InitComposeTabbar();
  void ComposeFlushIndex();
  void FlushEquitCompose(int index);
  void CreateLists();

  EquipmentView& view_;
  std::unique_ptr<Tabbar> composeTabbar_;
  std::optional<ListOf<EquiptSuitRender>> equipSuitListView_;
  std::optional<ListOf<ComposeEquiptPosRender>> equipPosListView_;
  std::optional<ListOf<ReincarnationEquipRender>> reincarnationListView_;
  SuitList composeEquipConfig_;
  std::vector<const ReincarnSuit*> reincarnSuits_;
  int showSuitIndex_ = 1;
  bool isOpenCompose_ = false;
};

}  // namespace ostrel
