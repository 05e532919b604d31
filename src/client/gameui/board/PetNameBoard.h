#pragma once

#include "client/game/vo/BaseVo.h"
#include "client/gameui/board/NameBoard.h"

namespace ostrel {

// The board of a pet or an escort cart: its name, and a second line that stays empty.
class PetNameBoard : public NameBoard {
 public:
  PetNameBoard();

  void SetPet(const MonsterVo& vo);

 private:
  std::shared_ptr<XRichText> second_line_;
};

}  // namespace ostrel
