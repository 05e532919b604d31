#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "client/ports/TeamPort.h"

namespace ostrel {

class XImage;
class XText;

// One row of the tracker's team page: a member, or a way into the team window.
struct TeamRowRecord {
  std::string reander_type;  // "role", "near_team", "create" or "invite"
  std::optional<TeamMemberInfo> info;  // For "role".
};

// The team page's rows: the members, leader first; without a team "near_team" and "create"; below a full team
// "invite".
std::vector<TeamRowRecord> TeamRowRecords(const std::vector<TeamMemberInfo>& members, uint32_t leader_id);

class MainuiTeamItemReander : public BaseRender {
 public:
  using Record = TeamRowRecord;
  static constexpr double WIDTH = 201;
  static constexpr double HEIGHT = 44;

  MainuiTeamItemReander();
  void OnClick() override;

  // For tests: what the row shows.
  const std::string& GetIconName() const { return icon_name_; }
  std::string GetText() const;
  bool IsLeaderMarkShown() const;

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  std::shared_ptr<XImage> icon_;
  std::shared_ptr<XImage> captain_;
  std::shared_ptr<XText> name_;
  std::string icon_name_;
  bool leader_shown_ = false;
};

}  // namespace ostrel
