#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Json.h"

namespace ostrel {

class RoleDisplay;
class XRichText;

// A row of the older window's rewards page: a post's index and up to four reward items.
struct SbkRewardRow {
  int index = 0;
  std::vector<Json> reward_data;
};

class WangChengZhengBaRewardsRender : public RenderOf<SbkRewardRow> {
 public:
  static constexpr int CELL_COUNT = 4;
  explicit WangChengZhengBaRewardsRender(bool show_tips = false) : show_tips_(show_tips) {}

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  bool show_tips_;
  std::array<std::optional<BaseCell>, CELL_COUNT> cells_;
};

// A row of the older window's application page: a signed-up guild's place and name, or an empty row.
struct SbkApplyRow {
  int rank = 0;
  std::string guild_name;  // Empty for a filling row.
};

class WangChengZhengBaRankingRender : public RenderOf<SbkApplyRow> {
 protected:
  void OnFlush() override;
};

// An older castle war window of four pages (siege, rewards, application, rules) over the older message path.
// Nothing in the running client opens it.
class WangChengZhengBaView : public XuiBaseView {
 public:
  static constexpr int RolePostMaxCount = 6;
  static constexpr int MIN_APPLY_ROWS = 8;

  WangChengZhengBaView();
  ~WangChengZhengBaView() override;

  // The rows of the rewards page: the posts from the leader down to a guild that lost.
  static std::vector<SbkRewardRow> GetSBKRewardsData();
  // The next opening as the rules page writes it.
  static std::string GetNextOpenTimeDateStr();

  ListOf<WangChengZhengBaRewardsRender>* RewardList() { return reward_list_ ? &*reward_list_ : nullptr; }
  ListOf<WangChengZhengBaRankingRender>* ApplyList() { return apply_list_ ? &*apply_list_ : nullptr; }
  int GetSelectRewardIndex() const { return select_reward_index_; }
  Tabbar* GetTabbar() { return tabbar_ ? &*tabbar_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void BuildSiegePage();
  void BuildRewardsPage();
  void BuildApplyPage();
  void BuildRulePage();
  void FlushSiegePage();
  void FlushRewardsPage();
  void FlushApplyPage();
  void OnSelectReward(int index);

  std::optional<Tabbar> tabbar_;
  std::vector<std::unique_ptr<RoleDisplay>> figures_;
  std::optional<ListOf<WangChengZhengBaRewardsRender>> reward_list_;
  std::unique_ptr<WangChengZhengBaRewardsRender> reward_show_;
  std::optional<ListOf<WangChengZhengBaRankingRender>> apply_list_;
  std::shared_ptr<XRichText> rule_text_;
  int select_reward_index_ = 0;
};

}  // namespace ostrel
