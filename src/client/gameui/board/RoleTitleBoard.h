#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/game/vo/BaseVo.h"
#include "client/gameui/board/TitleSlots.h"
#include "client/gameui/displays/Title.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {

// Up to two title emblems over a player, from its worn-title attribute: bits 0-7 the first title id, bits
// 8-15 the second. The owner attaches the root at (0, 0) in layer InnerLayerType::Title.
class RoleTitleBoard {
 public:
  static constexpr int SLOT_COUNT = 2;
  // Room above the model, and above each of the guild, office and partner lines.
  static constexpr double MODEL_GAP = 20;
  static constexpr double LINE_ROOM = 25;
  static constexpr std::array<double, SLOT_COUNT> SLOT_OFFSETS{70, 160};

  RoleTitleBoard();
  RoleTitleBoard(const RoleTitleBoard&) = delete;
  RoleTitleBoard& operator=(const RoleTitleBoard&) = delete;

  const std::shared_ptr<XLayout>& GetRootNode() const { return root_title_node_; }

  // Keeps the record and shows its titles, the first in slot 1 (0, hidden, where there are fewer).
  void CreateTitleEffect(const RoleVo& vo);
  // The non-zero ids among the low byte and the next one, in that order.
  static std::vector<int> FilterTitle(std::optional<double> head_title);
  // Places the slots above an owner of height h, leaving room for the lines that the scene logic fills.
  void SetTitleListOffsetY(double h);
  // Both slots hide in the scenes that mask titles and show elsewhere.
  void UpdateFactionBattleTitleView(const RoleVo& role_vo);
  void SetTitleVisible(bool is_visible);
  void RemoveTitleList();

  // The name colours (0xAARRGGBB) of the red-name grades, redder with each grade.
  struct EvilColorList {
    static constexpr uint32_t NAME_COLOR_RED_1 = 0xFFC80000;
    static constexpr uint32_t NAME_COLOR_RED_2 = 0xFFE60000;
    static constexpr uint32_t NAME_COLOR_RED_3 = 0xFFFF0000;
  };
  // Puts the red-name title of the second or third grade's colour first: it takes the first place when the
  // list holds three titles, has no first one or starts with a red-name title, and goes in front otherwise.
  // Any other colour leaves the list as it is.
  static std::vector<int> EvilTitleFilter(std::vector<int> selected_title, uint32_t name_color);

  // Null before the first refresh. Slot 1 is index 0.
  const Title* GetSlot(int index) const { return title_list_view_.Get(index); }

 private:
  std::shared_ptr<XLayout> root_title_node_;
  TitleSlots title_list_view_;
  std::optional<RoleVo> vo_;
};

}  // namespace ostrel
