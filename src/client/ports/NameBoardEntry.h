#pragma once

#include <string>
#include <variant>
#include <vector>

#include "client/game/common/ResPath.h"
#include "engine/Color.h"

namespace ostrel {

// One element of a name-board line, drawn in list order. Texts are shown as they are, never read as markup.
struct NameBoardText {
  std::string text;
  Color3B color{255, 255, 255};

  bool operator==(const NameBoardText&) const = default;
};

// A picture of the interface atlases.
struct NameBoardImage {
  std::string img_path;

  bool operator==(const NameBoardImage&) const = default;
};

// An animated effect, shown w by h points. `key` tells it apart from the other effects of a roll.
struct NameBoardEffect {
  using PathFunc = ResPath::AnimPath (*)(int effect_id);

  int effect_id = 0;
  double w = 0;
  double h = 0;
  std::string key;
  PathFunc path_func = &ResPath::GetEffectUiAnimPath;

  bool operator==(const NameBoardEffect&) const = default;
};

using NameBoardEntry = std::variant<NameBoardText, NameBoardImage, NameBoardEffect>;
using NameBoardList = std::vector<NameBoardEntry>;

// The two lists of a player's name board: the name line and the special entries that circle it.
struct RoleNameBoardText {
  NameBoardList name_list;
  NameBoardList special_list;
};

}  // namespace ostrel
