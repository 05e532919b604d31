/*
 * Fills a player's name, partner, guild and office lines and turns a ring of special effects
 * beside the name. SetRole asks the name board port for the texts, fills the lines and hands the
 * special entries to SetRollEffect. While the ring has entries, the board is registered with the
 * Runner, whose Update calls turn them. The last record is kept so that a change of simple mode
 * can redraw without the caller.
 */
#include "client/gameui/board/RoleNameBoard.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "client/game/common/Colors.h"
#include "client/game/common/GlobalData.h"
#include "client/gameui/board/BoardText.h"
#include "client/ports/NameBoardPort.h"

namespace ostrel {
namespace {

constexpr double PI = 3.14;  // As the roll has always turned.
constexpr double FULL_TURN = 360;
constexpr int ROLL_Z = -1;

}  // namespace

RoleNameBoard::RoleNameBoard()
    : partner_line_(AddLine(shift_y, LINE_SIZE, -2)),
      guild_line_(AddLine(shift_y * 2, LINE_SIZE, -1)),
      office_line_(AddLine(shift_y * 3, LINE_SIZE, 2)) {}

// Unregisters from the Runner as well as detaching the effects, so that no Update reaches a
// destroyed board.
RoleNameBoard::~RoleNameBoard() {
  ClearRollEffect();
}

void RoleNameBoard::SetRole(const RoleVo& role_vo, std::optional<int> logic_pos_x,
                            std::optional<int> logic_pos_y) {
  // SetIsSimple passes the stored record itself; comparing addresses avoids copying it onto
  // itself.
  if (!role_vo_ || &*role_vo_ != &role_vo) role_vo_ = role_vo;
  const NameBoardPort& boards = NameBoardPort::Get();
  RoleNameBoardText text = boards.GetRoleNameBoardText(role_vo);
  if (GlobalData.is_show_role_pos && logic_pos_x && logic_pos_y) {
    text.name_list.push_back(
        NameBoardText{fmt::format("({}, {})", *logic_pos_x, *logic_pos_y), COLOR3B::WHITE});
  }
  SetNameList(text.name_list);
  // Must follow SetNameList: the ring's centre is worked out from the width of the filled name
  // line.
  SetRollEffect(text.special_list);
  SetGuildNameList(boards.GetGuildNameBoardText(role_vo));
  if (!is_simple_) {
    SetPartnerNameList(boards.GetPartnerNameBoardText(role_vo));
    // The office title, for which the title board leaves room over the guild line.
    SetOfficeName(boards.GetOfficeNameText(role_vo));
    CheckNameBoardsPosY(role_vo);
  } else {
    SetOfficeName(NameBoardList{});
  }
}

void RoleNameBoard::FillLine(XRichText& line, const std::optional<NameBoardList>& list) {
  line.removeAllElements();
  if (!list) return;
  for (const NameBoardEntry& entry : *list) {
    // Pictures and effects in these lists are skipped; a missing list has already left the line
    // empty.
    if (const auto* text = std::get_if<NameBoardText>(&entry))
      BoardText::AddText(line, text->text, text->color);
  }
}

void RoleNameBoard::SetGuildNameList(const std::optional<NameBoardList>& list) {
  FillLine(*guild_line_, list);
}

void RoleNameBoard::SetPartnerNameList(const std::optional<NameBoardList>& list) {
  FillLine(*partner_line_, list);
}

void RoleNameBoard::SetOfficeName(const std::optional<NameBoardList>& list) {
  FillLine(*office_line_, list);
}

void RoleNameBoard::CheckNameBoardsPosY(const RoleVo& role_vo) {
  guild_line_->setPositionY(shift_y);
  // The office line drops into the guild's place when there is no guild: y is 24 then, and 48
  // otherwise.
  office_line_->setPositionY(role_vo.guild_name.empty() ? shift_y : shift_y * 2);
}

void RoleNameBoard::SetIsSimple(bool is_simple) {
  if (is_simple == is_simple_) return;
  is_simple_ = is_simple;
  if (role_vo_) SetRole(*role_vo_);
}

void RoleNameBoard::UpdateFactionBattleBoardView(const RoleVo& /*role_vo*/) {
  guild_line_->setVisible(!NameBoardPort::Get().IsMaskRoleGuild());
}

void RoleNameBoard::SetRollEffect(const std::optional<NameBoardList>& special_list) {
  if (!special_list) return;
  if (special_list->size() < 2) {
    ClearRollEffect();
    return;
  }
  // A name 100 wide puts the centre at x = -50 - 35 = -85. With a width of 0 the previous centre
  // stays.
  const double width = GetNameLine()->getInnerContainerSize().width;
  if (width > 0) {
    c_x_ = -width / 2 - ROLL_GAP;
    c_y_ = ROLL_CENTRE_Y;
  }

  // Entries are matched by key: those already turning are marked as kept, new ones are queued once
  // even if the list repeats them, and the unmarked ones are detached below.
  std::vector<bool> is_kept(roll_list_.size(), false);
  std::vector<const NameBoardEffect*> queued;
  for (const NameBoardEntry& entry : *special_list) {
    const auto* effect = std::get_if<NameBoardEffect>(&entry);
    if (effect == nullptr || effect->key.empty()) continue;
    const auto match = std::ranges::find(roll_list_, effect->key, &RollEntry::key);
    if (match != roll_list_.end()) {
      is_kept[match - roll_list_.begin()] = true;
    } else if (std::ranges::none_of(queued,
                                    [&](const NameBoardEffect* q) { return q->key == effect->key; })) {
      queued.push_back(effect);
    }
  }

  bool is_removed = false;
  std::vector<RollEntry> kept;
  for (size_t i = 0; i < roll_list_.size(); ++i) {
    if (is_kept[i]) {
      kept.push_back(std::move(roll_list_[i]));
    } else {
      roll_list_[i].node->removeFromParent();
      is_removed = true;
    }
  }
  roll_list_ = std::move(kept);
  // With the same set of keys nothing is respaced; the next Update moves the entries to a changed
  // centre.
  if (queued.empty() && !is_removed) return;

  for (const NameBoardEffect* effect : queued) {
    RollEntry entry{.angle = 0, .node = BoardText::CreateEffectNode(*effect), .key = effect->key};
    GetRootNode()->addChild(entry.node, ROLL_Z);
    roll_list_.push_back(std::move(entry));
  }
  // The size test above counts entries without a key too, so a list of two or more can still end
  // with nothing to turn.
  if (roll_list_.empty()) {
    ClearRollEffect();
    return;
  }
  // The whole ring is spaced evenly from its first entry, so that one does not jump. Three entries
  // with the first at 50 degrees come to 50, 170 and 290.
  const double first_angle = roll_list_.front().angle;
  const double step = FULL_TURN / static_cast<double>(roll_list_.size());
  for (size_t i = 0; i < roll_list_.size(); ++i) {
    roll_list_[i].angle = first_angle + static_cast<double>(i) * step;
    PlaceRollEntry(roll_list_[i]);
  }
  SetRunning(true);
}

void RoleNameBoard::ClearRollEffect() {
  for (RollEntry& entry : roll_list_) entry.node->removeFromParent();
  roll_list_.clear();
  SetRunning(false);
}

void RoleNameBoard::Update(double /*now_time*/, double /*elapse_time*/) {
  for (RollEntry& entry : roll_list_) {
    // The step is per call and ignores the elapsed time; at 2 degrees a full turn takes 180 calls.
    entry.angle = std::fmod(entry.angle + ROLL_STEP, FULL_TURN);
    PlaceRollEntry(entry);
  }
}

void RoleNameBoard::PlaceRollEntry(RollEntry& entry) const {
  const double radians = entry.angle * PI / 180;
  // Angle 0 lies at c_y_ - 18, straight under the centre, and a growing angle first moves the
  // entry towards greater x.
  entry.node->setPosition(c_x_ + std::sin(radians) * ROLL_RADIUS, c_y_ - std::cos(radians) * ROLL_RADIUS);
}

void RoleNameBoard::SetRunning(bool is_running) {
  // Without a Runner the flag keeps its value, so it does not claim a registration that never took
  // place.
  if (is_running == is_running_ || Runner::Instance == nullptr) return;
  is_running_ = is_running;
  if (is_running) {
    Runner::Instance->AddRunObj(this, RUN_LEVEL);
  } else {
    Runner::Instance->RemoveRunObj(this);
  }
}

}  // namespace ostrel
