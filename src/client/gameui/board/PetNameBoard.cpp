/*
 * Shows a pet's name in a fixed colour on the inherited line; an empty name is passed on as one
 * space.
 */
#include "client/gameui/board/PetNameBoard.h"

#include "client/game/common/Colors.h"

namespace ostrel {
namespace {

constexpr Size LINE_SIZE{200, 24};
constexpr double LINE_Y = 24;

}  // namespace

PetNameBoard::PetNameBoard() : second_line_(AddLine(LINE_Y, LINE_SIZE, -1)) {}

void PetNameBoard::SetPet(const MonsterVo& vo) {
  SetName(vo.name.empty() ? std::string(" ") : vo.name, Str2C3b("00c0ff"));
}

}  // namespace ostrel
