#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "client/game/team/TeamRenders.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The codes of the two command buttons; a button's caption is Language's Team.TeamBtnList at its code.
namespace TEAM_BTN_TYPE {
inline constexpr int NONE = 0;   // A hidden button.
inline constexpr int CJ = 1;     // Create a team.
inline constexpr int JS = 2;     // Dismiss the team.
inline constexpr int SQ = 3;     // Apply to the selected team.
inline constexpr int YQ = 4;     // Invite the selected player.
inline constexpr int TYRD = 5;   // Accept the selected application.
inline constexpr int JJRD = 6;   // Refuse the selected application.
inline constexpr int YC = 7;     // The leader leaves.
inline constexpr int TC = 8;     // Leave the team.
inline constexpr int JSYQ = 9;   // Accept the selected invitation.
inline constexpr int JJYQ = 10;  // Refuse the selected invitation.
inline constexpr int QBTY = 11;  // Accept all.
inline constexpr int QBJJ = 12;  // Refuse all.
}  // namespace TEAM_BTN_TYPE

// The player's place in a team.
enum class TeamRole { NO_TEAM, LEADER, MEMBER };

// The team window: six pages (the team, nearby teams, nearby players, friends, guild members, requests), two
// option boxes that set how requests are answered and two command buttons that follow the page and the
// player's place in a team.
class TeamView : public XuiBaseView {
 public:
  TeamView();

  // The codes of button 1 and button 2 on a page.
  static std::pair<int, int> ButtonsFor(int page, TeamRole role, bool has_rows);
  // The rows of a page as the data holds them now.
  static std::vector<TeamViewRow> RowsFor(int page);

  std::pair<int, int> GetButtonCodes() const { return {btn_type_t_[0], btn_type_t_[1]}; }
  const std::optional<TeamViewRow>& GetSelectData() const { return select_data_; }
  const std::vector<TeamViewRow>& GetRows() const { return team_info_; }
  bool IsBoxTicked(int box) const;

  void OnClickButton(int position);  // 1 or 2.
  void OnClickBox(int box);          // 0 accept automatically, 1 refuse automatically.
  void SelectRow(int index);         // As a tap on a row of the shown list.

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void RebuildRows(int page);
  void RemoveMemberRows();
  void UpdateHandleBtn(int page);
  void ShowTicks();
  void RunButton(int code);
  ListView* ListOfPage(int page);

  std::optional<Tabbar> tabs_;
  std::optional<ListOf<TeamItemRender>> team_list_;
  std::optional<ListOf<TeamPlayerItemRender>> player_list_;
  std::optional<ListOf<TeamApplyItemRender>> apply_list_;
  std::vector<TeamViewRow> team_info_;  // The rows being shown.
  int select_index_ = 0;
  std::optional<TeamViewRow> select_data_;
  std::array<int, 2> btn_type_t_{};
  bool boxes_made_ = false;
  Subscription guild_member_change_;
};

}  // namespace ostrel
