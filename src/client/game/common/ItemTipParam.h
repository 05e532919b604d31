#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocolcommon/Identity.h"

namespace ostrel {

// What the buttons of an item's detail window need to know about the cell that opened it. Each opener fills
// in the fields of its origin and leaves the rest alone.
struct ItemTipParam {
  int fromIndex = 0;                // The cell of the role-information equipment grid.
  std::optional<int64_t> num = {};  // The count to split or use, chosen on the number pad.
  bool not_compare = false;         // No copy of the worn piece beside the window.
  // A gem hole, the equipment slot and the series of the piece, for gem inlay and unload.
  int inlay_hole_index = 0;
  int equip_pos = 0;
  Identity equip_series = {};
  // A wraith-stone slot and hole, and the series of the stone.
  int location = 0;
  int trench = 0;
  Identity llid = {};
  std::optional<int> opType = {};  // Of the wash transfer: 1 the source cell, 2 the target cell.
  int selcetec_index = 0;          // The page of the chat item picker; 1 is the bag.
  // A wardrobe fashion: 1 wears it, else takes it off; its index; the wardrobe kind.
  int nType = 0;
  int nIndex = 0;
  int nWordrobeType = 0;
  // A market row: the handle the purchase names, who sells it, and the ingots it costs.
  uint32_t item_handle = 0;
  std::string seller_name = {};
  std::optional<uint32_t> item_price = {};
};

}  // namespace ostrel
