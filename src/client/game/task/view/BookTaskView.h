#pragma once

// The entrust quest's NPC window: the drawn target's description, the runs left, the stars, the rewards at
// the current stars and the buttons of the run's state (take it, finish it at once, raise its stars, go on
// with it, claim it at one, two or three times the reward), the price of each paid one beside it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/task/view/TaskRewardCells.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/base/Json.h"

namespace ostrel {

class Alert;
class XButton;
class XImage;
class XText;

class BookTaskView : public XuiBaseView {
 public:
  static constexpr int MAX_STARS = 10;
  static constexpr double BUTTON_STEP = 55;
  static constexpr double REWARD_STEP = 110;
  static constexpr double STAR_STEP = 40;

  enum class Action { RefreshStars, FinishNow, Accept, Continue, ClaimTriple, ClaimDouble, ClaimOnce };
  struct Button {
    Action action;
    std::string label;
    bool highlighted = false;
    std::shared_ptr<XButton> node;
  };
  struct Reward {
    int item_id = 0;
    std::optional<int64_t> count;
  };

  // `config` gives the entrust quest's configuration row (server configuration quest/quests/task<id>).
  using ConfigLoader = std::function<Json(int task_id)>;
  explicit BookTaskView(ConfigLoader config = {});
  ~BookTaskView() override;

  int GetTaskId() const { return task_id_; }
  const std::string& GetDescription() const { return description_; }
  const std::string& GetTimesLeft() const { return times_left_; }
  const std::vector<Button>& GetButtons() const { return buttons_; }
  const std::vector<Reward>& GetRewards() const { return rewards_; }
  const std::vector<TaskRewardCells::Cell>& GetRewardCells() const { return reward_cells_.GetCells(); }
  const std::vector<std::string>& GetCostTexts() const { return cost_texts_; }
  int GetStarsFilled() const { return stars_filled_; }
  bool IsStarsShown() const { return stars_shown_; }
  bool IsMaxStarShown() const { return max_star_shown_; }
  bool IsNoticeShown() const { return notice_shown_; }
  Alert* GetAcceptAlert() const { return accept_alert_.get(); }
  Alert* GetFinishAlert() const { return finish_alert_.get(); }

  void Press(Action action);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void BuildPage();
  void ClearPage();
  void AddButton(Action action, int row, int entry, bool highlighted);
  void ShowState(int state, int stars);
  void DrawStars();
  void ShowCost(const Button& beside, const std::string& text);
  void ShowRewards(const Json& awards, int task_id);
  void Confirm(std::unique_ptr<Alert>& alert, const std::string& text, int op_type);

  ConfigLoader config_;
  int task_id_ = 0;
  bool claimed_ = false;
  std::string description_;
  std::string times_left_;
  std::vector<Button> buttons_;
  std::vector<Reward> rewards_;
  TaskRewardCells reward_cells_;
  std::vector<std::string> cost_texts_;
  int stars_filled_ = 0;
  bool stars_shown_ = false;
  bool max_star_shown_ = false;
  bool notice_shown_ = false;
  // The ten stars, the max-star image and the claim costs beside their buttons, gone with the layout.
  std::vector<std::shared_ptr<XImage>> star_images_;
  std::shared_ptr<XImage> max_star_image_;
  std::vector<std::shared_ptr<XText>> cost_labels_;
  std::unique_ptr<Alert> accept_alert_;  // Made on first use, gone with the layout.
  std::unique_ptr<Alert> finish_alert_;
};

}  // namespace ostrel
