/*
 * Unpacks a player's worn titles from one attribute and shows them in slots above its head.
 * CreateTitleEffect keeps the record, which SetTitleListOffsetY later reads to find out which text
 * lines need room under the titles. Slot handling is left to the TitleSlots member, which works on
 * the shared root node.
 */
#include "client/gameui/board/RoleTitleBoard.h"

#include <algorithm>

#include "client/game/common/CommonConsts.h"
#include "client/gameui/XUI.h"
#include "client/ports/NameBoardPort.h"
#include "client/ports/SceneLogicPort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr int FIRST_TITLE_MASK = 0xFF;
constexpr int SECOND_TITLE_MASK = 0xFF00;
constexpr int SECOND_TITLE_SHIFT = 8;

// Pictures and empty texts do not count, so a list made of those gets no room.
bool HasText(const NameBoardList& list) {
  for (const NameBoardEntry& entry : list) {
    const auto* text = std::get_if<NameBoardText>(&entry);
    if (text != nullptr && !text->text.empty()) return true;
  }
  return false;
}

}  // namespace

// The slots are built on the root, so the root must stay declared before them in the class.
RoleTitleBoard::RoleTitleBoard()
    : root_title_node_(XUI::CreateLayout(0, 0, 0, 0)), title_list_view_(root_title_node_, SLOT_COUNT) {}

void RoleTitleBoard::CreateTitleEffect(const RoleVo& vo) {
  if (!vo_ || &*vo_ != &vo) vo_ = vo;
  title_list_view_.Show(FilterTitle(vo.GetAttr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE)));
}

std::vector<int> RoleTitleBoard::FilterTitle(std::optional<double> head_title) {
  std::vector<int> titles;
  if (!head_title) return titles;
  // A value of 0x0305 gives {5, 3}. With 0x0300 the list is {3}, so the second title moves up to
  // the first slot. Higher bits are ignored.
  const auto value = static_cast<int64_t>(*head_title);
  for (const int64_t id : {value & FIRST_TITLE_MASK, (value & SECOND_TITLE_MASK) >> SECOND_TITLE_SHIFT}) {
    if (id != 0) titles.push_back(static_cast<int>(id));
  }
  return titles;
}

void RoleTitleBoard::SetTitleListOffsetY(double h) {
  const double scale = root_title_node_->getScale();
  // The slots are placed in the root's own units, hence the division: h = 100 at scale 2 gives 120
  // / 2 = 60. The line room is added afterwards and is not divided. A scale of 0 counts as 1.
  double base = (h + MODEL_GAP) / (scale != 0 ? scale : 1);
  // Without a scene the lines it would leave room for are not known.
  if (vo_ && SceneLogicPort::Get().GetSceneLogic() != nullptr) {
    const NameBoardPort& boards = NameBoardPort::Get();
    if (HasText(boards.GetGuildNameBoardText(*vo_))) base += LINE_ROOM;
    if (HasText(boards.GetOfficeNameText(*vo_))) base += LINE_ROOM;
    if (HasText(boards.GetPartnerNameBoardText(*vo_))) base += LINE_ROOM;
  }
  title_list_view_.Place(base, SLOT_OFFSETS);
}

void RoleTitleBoard::UpdateFactionBattleTitleView(const RoleVo& /*role_vo*/) {
  SetTitleVisible(!NameBoardPort::Get().IsMaskRoleTitle());
}

void RoleTitleBoard::SetTitleVisible(bool is_visible) {
  title_list_view_.SetVisible(is_visible);
}

void RoleTitleBoard::RemoveTitleList() {
  title_list_view_.RemoveAll();
}

std::vector<int> RoleTitleBoard::EvilTitleFilter(std::vector<int> selected_title, uint32_t name_color) {
  int evil = 0;
  if (name_color > EvilColorList::NAME_COLOR_RED_1) {
    if (name_color == EvilColorList::NAME_COLOR_RED_2) evil = COMMON_CONSTS::EVIL_TITLE_2;
    if (name_color == EvilColorList::NAME_COLOR_RED_3) evil = COMMON_CONSTS::EVIL_TITLE_3;
  }
  if (evil == 0) return selected_title;
  // With three ordinary titles {7, 9, 4} the red-name title takes the place of 7 and the count
  // stays three; with {7, 9} it goes in front and the list grows to three.
  const bool full = selected_title.size() >= 3 && std::ranges::all_of(selected_title.begin(), selected_title.begin() + 3,
                                                                      [](int id) { return id != 0; });
  const bool replaces = full || selected_title.empty() || selected_title.front() == 0 ||
                        selected_title.front() == COMMON_CONSTS::EVIL_TITLE_1 ||
                        selected_title.front() == COMMON_CONSTS::EVIL_TITLE_2;
  // An empty list has no front to overwrite, so it takes the insert branch.
  if (replaces && !selected_title.empty()) {
    selected_title.front() = evil;
  } else {
    selected_title.insert(selected_title.begin(), evil);
  }
  return selected_title;
}

}  // namespace ostrel
