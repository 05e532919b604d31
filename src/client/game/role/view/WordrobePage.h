#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/game/role/view/RolePage.h"
#include "client/game/wordrobe/WordrobeCtrl.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class RoleDisplay;
class XuiBaseView;

// The time left of a timed fashion: whole days and "天" from one day on, else "h:m:s" without leading
// zeros; 0:0:0 once nothing is left.
std::string WordrobeTimeText(int64_t seconds);

// A cell of the wardrobe grid: the fashion's icon, and its own selection frame. An empty cell shows neither.
class WordrobeBagCell : public RenderOf<WordrobeEntry> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override;
  void OnSelectChange(bool is_select) override;
};

// The wardrobe page: the role's model, a tab per group, the group's fashions in a grid, the chosen fashion's
// name, stars and attributes with its time left when it is timed, and the buttons that wear or take off and
// upgrade it, explain the wardrobe and total its attributes.
class WordrobePage : public RolePage {
 public:
  static constexpr int CELLS = 20;
  static constexpr int COLUMNS = 5;
  static constexpr int ROWS = 4;
  static constexpr int STARS = 10;
  static constexpr int TIMED_GROUP = 3;

  explicit WordrobePage(XuiBaseView& view);
  ~WordrobePage() override;

  void Build() override;
  void Flush(const FlushParams& keys) override;
  void Release() override;

  int GetSelectedGroup() const { return group_; }
  std::optional<WordrobeEntry> GetSelection() const { return selection_; }
  GridOf<WordrobeBagCell>* GetGrid() { return grid_ ? &*grid_ : nullptr; }
  void ShowWordrobeByType(int group);
  // The seconds the chosen timed fashion has left, while its label counts down.
  std::optional<int64_t> GetTimeLeft() const { return time_left_; }

 private:
  void SelectWordrobeCell(WordrobeBagCell& cell);
  void ShowSelection();
  void StartTimeLeft(const WordrobeEntry& entry);
  void TickTimeLeft();
  void OnWear() const;
  void OnTotal() const;
  void ResetModel();

  XuiBaseView& view_;
  int group_ = 1;
  std::optional<WordrobeEntry> selection_;
  std::optional<GridOf<WordrobeBagCell>> grid_;
  std::unique_ptr<Tabbar> tabbar_;
  std::unique_ptr<RoleDisplay> model_;
  std::optional<int64_t> time_left_;
  Subscription ticking_;
  Subscription appearance_;
};

}  // namespace ostrel
