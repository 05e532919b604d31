#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "client/game/eqcompose/EqComposeRenders.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
struct BagChange;

// The item synthesis window: a page per recipe group 1..4 with a tree of rows and the chosen row's recipes.
// The pages are built at the first opening of a run, for the profession and open-server day of then. With
// one-key ticked a compose button sends a series of requests, one per ten composes the bag allows (rounded
// up), 0.2 s apart; the window owns the series' timer, and a new press, another row or the close ends it.
class EqComposeView : public XuiBaseView {
 public:
  static constexpr int COMPOSE_EFFECT = 903;
  static constexpr int COMPOSES_PER_REQUEST = 10;
  static constexpr double SERIES_INTERVAL = 0.2;

  EqComposeView();
  ~EqComposeView() override;

  // The requests a one-key press sends with `held` of a material that one compose takes `need` of.
  static int64_t OneKeyRequests(int64_t held, int64_t need);

  void ClickComposeHander(const EqComposeRecipeEntry& recipe);
  void StopSeries() { series_timer_.Reset(); }
  bool IsSeriesRunning() const { return series_timer_.IsActive(); }
  void OnClickOneKey();
  void SelectTreeRow(int position);

  const std::vector<EqComposeTreeEntry>& GetTree(int page) const;
  const std::vector<EqComposeRecipeEntry>& GetRecipes(int page, int row_key) const;
  ListOf<EqComposeTreeItem>* GetTreeList() { return tree_ ? &*tree_ : nullptr; }
  ListOf<EqComposeChildItem>* GetRecipeList() { return recipes_ ? &*recipes_ : nullptr; }
  AnimateSprite* GetPlayEff() const { return play_eff_.get(); }

 protected:
  void OpenCallBack() override;
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void BuildPages();
  void FlushPage(int page);
  void ShowRecipes(int page);
  void SendNext(int page, EqComposeRecipeEntry recipe, int64_t left);
  void OnCompose(const EqComposeRecipeEntry& recipe) const;
  void ItemDataChangeCallback(const BagChange& change);
  void RemindEqComposeChange(std::string_view remind_name);
  void FlushTabRemind();

  bool pages_built_ = false;
  std::map<int, std::vector<EqComposeTreeEntry>> group_data_;
  std::map<int, std::map<int, std::vector<EqComposeRecipeEntry>>> group_child_data_;
  std::map<int, int> page_remind_;  // By page, as the remind changes last gave them.
  int chosen_row_ = 0;              // Tree position, from 1.
  int shown_page_ = 0;              // Set first thing when a page shows.
  std::optional<ScrollTabbar> tabbar_;
  std::optional<ListOf<EqComposeTreeItem>> tree_;
  std::optional<ListOf<EqComposeChildItem>> recipes_;
  std::shared_ptr<AnimateSprite> play_eff_;
  Subscription series_timer_;
  Subscription bag_notice_, config_notice_, remind_change_;
};

std::unique_ptr<XuiBaseView> MakeEqComposeView();

}  // namespace ostrel
