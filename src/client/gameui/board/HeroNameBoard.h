#pragma once

#include "client/game/vo/BaseVo.h"
#include "client/gameui/board/NameBoard.h"

namespace ostrel {

// The board of a hero: its owner's line, and over it the hero's own name in its name colour, plain.
class HeroNameBoard : public NameBoard {
 public:
  HeroNameBoard();

  void SetHero(const MonsterVo& vo);

  const std::shared_ptr<XRichText>& GetHeroLine() const { return hero_line_; }

 private:
  std::shared_ptr<XRichText> hero_line_;
};

}  // namespace ostrel
