#pragma once

#include <memory>
#include <span>
#include <vector>

#include "client/gameui/displays/Title.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {

// The title emblems of a board, stacked on its root: made on the first refresh, slot 1 (index 0) lowest.
class TitleSlots {
 public:
  TitleSlots(const std::shared_ptr<XLayout>& root, int count) : root_(root), count_(count) {}

  // Shows the ids in slot order, 0 (hidden) where the list is shorter; makes the slots on first use.
  void Show(std::span<const int> ids);
  // Each slot at `base` plus its offset above it.
  void Place(double base, std::span<const double> offsets);
  void SetVisible(bool is_visible);
  void RemoveAll();
  // Null before the first refresh.
  const Title* Get(int index) const;

 private:
  std::shared_ptr<XLayout> root_;
  int count_;
  std::vector<std::unique_ptr<Title>> titles_;
};

}  // namespace ostrel
