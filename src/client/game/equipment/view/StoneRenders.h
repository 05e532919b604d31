#pragma once

#include <array>
#include <optional>

#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

// The gem that a piece of equipment carries in gem slot `slot` (1..5): the low seven bits of the slot's field
// give the gem's position in that row of the inlay table. Nothing for an empty slot or an unknown position.
std::optional<int> GemInSlot(const ItemRecord& equip, int slot);

// A gem of the bag on the gem page: no tip of its own (the page opens it), no selection frame; an empty
// entry shows as an empty cell.
class StoneBagCell : public BaseCell {
 public:
  StoneBagCell();
};

// A row of the gem page's equipment list: the piece, the gems of its five slots at a small scale and its
// name. An empty row shows nothing.
class BsEquipRander : public RenderOf<ItemRecord> {
 public:
  static constexpr int GEM_SLOTS = 5;
  static constexpr double GEM_SCALE = 0.4;

  BsEquipRander() { IsShowSelectEffect(false); }

  const BaseCell* GetGemCell(int slot) const;  // 1..5.
  const BaseCell* GetEquipCell() const { return equip_ ? &*equip_ : nullptr; }

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::optional<BaseCell> equip_;
  std::array<std::optional<BaseCell>, GEM_SLOTS> gems_;
};

}  // namespace ostrel
