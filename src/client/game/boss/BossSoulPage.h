#pragma once

#include <string>
#include <vector>

#include "client/game/boss/BossData.h"
#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The rules of the boss window's soul page: a paged grid with one page for each soul grade, a title, the
// energy label, the exchange panel and what a click on a point does. The page reads the role's soul count
// (ACTOR_SOUL1), energy, level and circle through the role port.
namespace BossSoulPage {

inline constexpr int SH_MAX_LEVEL = 12, SH_MAX_GRADE = 16;
inline constexpr int ACTIVE_EFFECT = 987, NEXT_EFFECT = 920;

// The pages the grid holds: the current grade, and one more while that grade is full and below the last.
int PageCount(int count);
// The page a refresh with a jump shows: the current grade's, or the next grade's when the current is full.
int JumpPage(int count);
// A page may be shown only when every point of the grades before it is activated.
bool CanMoveTo(int page, int count);
// The effect on each of a page's 12 points: ACTIVE_EFFECT, NEXT_EFFECT or 0.
std::vector<int> PointEffects(int page, int count);
// The background painting and point layout of a page: 1 to 4, repeating.
int PageStyle(int page);
// "{wordcolor;ffff66;<name>(<points>级)}", with the top text after it on the last page.
std::string PageTitle(const BossData& data, int page);
// The next point can be activated when the energy covers it and the role meets its level and circle.
int CheckShouHunCanAct(const BossData& data);
// Red while the energy is below the next point's cost.
bool IsEnergyShort(const BossData& data);

// What a click on point `point` of page `grade` does.
enum class PointClick { Activate, ActivateAndTip, Tip };
PointClick OnClickPoint(const BossData& data, int grade, int point);

// The exchange panel's labels.
struct ExchangeLabels {
  std::string level, after_level, give_energy, times_left;
  bool has_times_left = false;  // Green while above 0, red at 0.
};
ExchangeLabels GetExchangeLabels(const BossData& data);

}  // namespace BossSoulPage

// The tip of one soul point: its name and state, the level, circle and energy it asks, and its attributes.
class BossSoulTips : public XuiBaseView {
 public:
  static constexpr double WIDTH = 350;

  explicit BossSoulTips(const BossData& data);
  ~BossSoulTips() override;

  void OpenTips(int grade, int point);
  // The tip's lines, top to bottom, as markup; a divider line is "-".
  static std::vector<std::string> Lines(const BossData& data, int grade, int point);
  const std::vector<std::string>& ShownLines() const { return lines_; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;

 private:
  void Draw();

  const BossData& data_;
  int grade_ = 1, point_ = 1;
  std::vector<std::string> lines_;
};

}  // namespace ostrel
