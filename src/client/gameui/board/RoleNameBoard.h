#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/game/vo/BaseVo.h"
#include "client/gameui/board/NameBoard.h"
#include "client/systool/Runner.h"

namespace ostrel {

// The name board of a player, the main role's too: the name line with its signs, the partner, guild and
// office lines over it, and the special entries that circle the name when there are two or more. The texts
// come from the current scene's logic.
class RoleNameBoard : public NameBoard, public RunObject {
 public:
  static constexpr double shift_y = 24;  // The spacing of the lines.
  static constexpr Size LINE_SIZE{200, 24};
  static constexpr int RUN_LEVEL = 10;
  // The roll: 35 points left of the name, radius 18, 2 degrees a frame.
  static constexpr double ROLL_GAP = 35;
  static constexpr double ROLL_CENTRE_Y = 2;
  static constexpr double ROLL_RADIUS = 18;
  static constexpr double ROLL_STEP = 2;

  struct RollEntry {
    double angle = 0;  // Degrees.
    NodePtr node;
    std::string key;
  };

  RoleNameBoard();
  ~RoleNameBoard() override;

  // Draws the board from a player's record. With both tile coordinates and the developer's position switch
  // on, the name line ends in the tile.
  void SetRole(const RoleVo& role_vo, std::optional<int> logic_pos_x = {},
               std::optional<int> logic_pos_y = {});

  void SetGuildNameList(const std::optional<NameBoardList>& list);
  void SetPartnerNameList(const std::optional<NameBoardList>& list);
  void SetOfficeName(const std::optional<NameBoardList>& list);

  // Normal mode shows the office title, simple mode leaves its line empty. A change redraws the last record, without its tile.
  void SetIsSimple(bool is_simple);
  bool IsSimple() const { return is_simple_; }
  // The guild line hides in the scenes that mask guilds.
  void UpdateFactionBattleBoardView(const RoleVo& role_vo);

  // The roll of the special entries (those with a key); fewer than two clear it, a missing list changes
  // nothing. Entries kept by key go on turning from where they are.
  void SetRollEffect(const std::optional<NameBoardList>& special_list);
  void ClearRollEffect();
  void Update(double now_time, double elapse_time) override;

  const std::vector<RollEntry>& GetRollList() const { return roll_list_; }
  Vec2 GetRollCentre() const { return {c_x_, c_y_}; }
  const std::shared_ptr<XRichText>& GetPartnerLine() const { return partner_line_; }
  const std::shared_ptr<XRichText>& GetGuildLine() const { return guild_line_; }
  const std::shared_ptr<XRichText>& GetOfficeLine() const { return office_line_; }

 private:
  static void FillLine(XRichText& line, const std::optional<NameBoardList>& list);
  void CheckNameBoardsPosY(const RoleVo& role_vo);
  void PlaceRollEntry(RollEntry& entry) const;
  void SetRunning(bool is_running);

  std::shared_ptr<XRichText> partner_line_;
  std::shared_ptr<XRichText> guild_line_;
  std::shared_ptr<XRichText> office_line_;
  std::optional<RoleVo> role_vo_;
  bool is_simple_ = false;
  double c_x_ = 0;
  double c_y_ = 0;
  std::vector<RollEntry> roll_list_;
  bool is_running_ = false;
};

}  // namespace ostrel
