/*
 * Turns a team member list into the rows of the team page and draws one such row. TeamRowRecords
 * decides which rows exist and in what order; the row class then picks icon, text and click action
 * from the record's reander_type string, so a new kind needs a branch in both OnFlush and OnClick.
 * The leader mark comes from the row's position, which ties the drawing to that order.
 */
#include "client/game/mainui/TeamRow.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr Color3B NAME_COLOR{255, 247, 219};

void OpenTeam(int page) {
  // Without a view manager the click does nothing.
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Team, page);
}

}  // namespace

std::vector<TeamRowRecord> TeamRowRecords(const std::vector<TeamMemberInfo>& members, uint32_t leader_id) {
  std::vector<TeamRowRecord> records;
  for (const TeamMemberInfo& member : members) records.push_back({.reander_type = "role", .info = member});
  // Reads info unchecked, which holds because only member records exist yet; the rows without info
  // must be added after this search.
  const auto leader = std::find_if(records.begin(), records.end(),
                                   [&](const TeamRowRecord& record) { return record.info->role_id == leader_id; });
  // Moves the leader to the front and keeps the others in order: A, B, L, C becomes L, A, B, C. An
  // unknown leader id changes nothing.
  if (leader != records.end()) std::rotate(records.begin(), leader, leader + 1);
  if (members.empty()) {
    records.push_back({.reander_type = "near_team"});
    records.push_back({.reander_type = "create"});
  }
  // Counts members, not rows, so the two rows added for an empty team take up no places.
  if (members.size() < static_cast<size_t>(TeamPort::MAX_MEMBER_COUNT)) records.push_back({.reander_type = "invite"});
  return records;
}

MainuiTeamItemReander::MainuiTeamItemReander() {
  SetContentSize(WIDTH, HEIGHT);
  IsShowSelectEffect(false);
  AddClickEventListener({}, true);
}

void MainuiTeamItemReander::CreateChild() {
  BaseRender::CreateChild();
  // The name text doubles as the sign that the children have been built, so a repeated call adds
  // nothing twice.
  if (name_) return;
  XLayout& view = *GetView();
  if (auto bg = XUI::CreateImageViewScale9(WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT, ResPath::GetMainui("task_bg"))) {
    view.addChild(bg, -1);
  }
  // Starts without a picture; OnFlush loads the one that fits the record.
  icon_ = XUI::CreateImageView(24, HEIGHT / 2, {});
  captain_ = XUI::CreateImageView(WIDTH - 20, HEIGHT / 2, ResPath::GetMainui("team_captain"));
  name_ = XUI::CreateText(WIDTH / 2 + 20, HEIGHT / 2 + 10, 140, 24, {},
                          {.h_alignment = TextHAlignment::LEFT, .color = NAME_COLOR});
  for (const NodePtr& node : {NodePtr(icon_), NodePtr(captain_), NodePtr(name_)}) {
    if (node) view.addChild(node);
  }
}

void MainuiTeamItemReander::OnFlush() {
  const TeamRowRecord* record = GetData<TeamRowRecord>();
  if (record == nullptr) return;
  std::string text;
  if (record->reander_type == "create") {
    icon_name_ = "team_add";
    text = Language::Text("Team", "Create");
  } else if (record->reander_type == "near_team") {
    icon_name_ = "team_find";
    text = Language::Text("Team", "NearTeam");
  } else if (record->reander_type == "invite") {
    icon_name_ = "team_add";
    text = Language::Text("Team", "Invite");
  } else if (record->info) {
    // A member's icon follows the profession number, so prof 2 gives "team_prof_2".
    icon_name_ = "team_prof_" + std::to_string(record->info->prof);
    text = record->info->name;
  }
  // Relies on TeamRowRecords having put the leader in the first row, which has index 1.
  leader_shown_ = record->reander_type == "role" && GetIndex() == 1;
  if (icon_) icon_->loadTexture(ResPath::GetMainui(icon_name_));
  if (captain_) captain_->setVisible(leader_shown_);
  name_->setString(text);
}

std::string MainuiTeamItemReander::GetText() const { return name_ ? name_->getString() : std::string(); }

bool MainuiTeamItemReander::IsLeaderMarkShown() const { return leader_shown_; }

void MainuiTeamItemReander::OnClick() {
  const TeamRowRecord* record = GetData<TeamRowRecord>();
  if (record == nullptr) return;
  if (record->reander_type == "create") {
    // The one row that sends a request directly; the others open a page of the team window.
    TeamPort::Get().SendCreateTeamReq();
  } else if (record->reander_type == "near_team") {
    OpenTeam(TabIndex::team_near_t);
  } else if (record->reander_type == "invite") {
    OpenTeam(TabIndex::team_near_r);
  } else {
    OpenTeam(TabIndex::team_info);
  }
}

}  // namespace ostrel
