/*
 * Fills two lines from one record: the base board's name line takes the owner's text, the added
 * line the hero's name.
 */
#include "client/gameui/board/HeroNameBoard.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/gameui/board/BoardText.h"

namespace ostrel {
namespace {

constexpr Size LINE_SIZE{200, 24};
constexpr double LINE_Y = 24;
constexpr std::string_view OWNER_COLOR = "00c0ff";

}  // namespace

HeroNameBoard::HeroNameBoard() : hero_line_(AddLine(LINE_Y, LINE_SIZE, -1)) {}

void HeroNameBoard::SetHero(const MonsterVo& vo) {
  SetName(Language::Format("Zhanjiang", "HeroSceneName", vo.owner_name), Str2C3b(OWNER_COLOR));
  // AddText appends, so without this a second call would show both names.
  hero_line_->removeAllElements();
  BoardText::AddText(*hero_line_, vo.name, BoardText::NameColor(vo.name_color), false);
}

}  // namespace ostrel
