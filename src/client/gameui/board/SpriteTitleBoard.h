#pragma once

#include <array>
#include <memory>
#include <vector>

#include "client/gameui/board/TitleSlots.h"
#include "client/gameui/displays/Title.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {

// Up to four title emblems over a companion sprite, stacked from the lowest slot up. The sprite wears one
// title (`use_jingling_titleid`), which goes in slot 1; the owner attaches the root at (0, 0).
class SpriteTitleBoard {
 public:
  static constexpr int SLOT_COUNT = 4;
  static constexpr double HEIGHT = 50;
  // Room above the model: the board's own height counts half.
  static constexpr double MODEL_GAP = 30 + HEIGHT / 2;
  static constexpr std::array<double, SLOT_COUNT> SLOT_OFFSETS{10, 70, 130, 190};

  // What the board reads of the sprite's record.
  struct Record {
    int use_jingling_titleid = 0;
  };

  SpriteTitleBoard();
  SpriteTitleBoard(const SpriteTitleBoard&) = delete;
  SpriteTitleBoard& operator=(const SpriteTitleBoard&) = delete;

  const std::shared_ptr<XLayout>& GetRootNode() const { return root_title_node_; }

  // Shows the record's title in slot 1 and hides the others.
  void CreateTitleEffect(const Record& record);
  // The ids of the list that a companion sprite may wear, in their order.
  static std::vector<int> FilterTitle(const std::vector<int>& title_list);
  // Places the slots above an owner of height h.
  void SetTitleListOffsetY(double h);
  void SetTitleVisible(bool is_visible);
  void RemoveTitleList();

  // Null before the first refresh. Slot 1 is index 0.
  const Title* GetSlot(int index) const { return title_list_view_.Get(index); }

 private:
  std::shared_ptr<XLayout> root_title_node_;
  TitleSlots title_list_view_;
};

}  // namespace ostrel
