#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/worship/WorshipConfig.h"
#include "client/gameui/XuiBaseView.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"

namespace ostrel {

class Alert;
class RoleDisplay;
class XImage;
class XLoadingBar;
class XText;

// The worship window: the castellan's figure and name, the supporting and opposing shares, the player's star
// level and votes left, the castellan's award, and the vote, re-roll, draw and explanation buttons.
class WorshipView : public XuiBaseView {
 public:
  using OperatorType = WorshipOperatorType;
  using VoteType = WorshipVoteType;
  static constexpr std::string_view MONARCH_INFO_CHANGE = "monarch_info_change";

  explicit WorshipView(WorshipMonarchCfg config = WorshipMonarchCfg::Load());
  ~WorshipView() override;

  void OnClickVote(VoteType vote_type);
  void OnClickRenovate();
  void OnClickDrawAward();
  void OnClickExplain();

  const WorshipMonarchCfg& Config() const { return config_; }
  int ShownStars() const;  // Filled stars that show.
  double SupportPercent() const;
  double OpposePercent() const;
  bool HasFigure() const { return figure_ != nullptr; }
  Alert* VoteAlert() const { return alert_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void CreateStars();
  void InitMonarchAllView();
  void FlushStarTexts();
  void FlushStarStrip();
  void FlushVoteTexts();
  void FlushBars();
  void FlushAwardLabel();
  void SendVote(VoteType vote_type);
  int StarLevel() const;

  WorshipMonarchCfg config_;
  std::vector<std::shared_ptr<XImage>> filled_stars_;
  std::shared_ptr<XLoadingBar> support_bar_;
  std::shared_ptr<XLoadingBar> oppose_bar_;
  std::shared_ptr<XImage> vacant_image_;
  std::unique_ptr<RoleDisplay> figure_;
  std::shared_ptr<XText> name_label_;
  std::unique_ptr<Alert> alert_;  // Kept for the run, so that "do not ask again" holds.
};

}  // namespace ostrel
