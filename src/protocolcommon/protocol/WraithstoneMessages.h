#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// System 43: the gems inlaid into worn equipment. A location is an equipment slot from 0 to 10, a trench one
// of its holes from 0 to 5, and the owner type is always 0, the role's own equipment.
namespace ostrel {

inline constexpr size_t WRAITHSTONE_SLOT_COUNT = 11;

// The item id of the gem in each hole of one slot.
using WraithstoneHoles = std::array<uint16_t, 6>;

// A slot after an operation on one of its holes.
struct WraithstoneSlotChange {
  uint8_t posIndex = 0;  // The location.
  WraithstoneHoles stone_solt{};

  template <class IO>
  void Fields(IO& io) {
    io(posIndex, stone_solt);
  }
};

// Inlays a gem from the bag.
struct CSSetWraithstonPickReq : ClientMessage<CSSetWraithstonPickReq, 43, 1> {
  uint8_t owner_type = 0;
  uint8_t location = 0;
  uint8_t trench = 0;
  Identity llid;  // The gem's series.

  template <class IO>
  void Fields(IO& io) {
    io(owner_type, location, trench, llid);
  }
};

// A gem was inlaid.
struct SCGetWraithstonPick : ServerMessage<SCGetWraithstonPick, 43, 1>, WraithstoneSlotChange {
  using WraithstoneSlotChange::Fields;
};

// Takes a gem out.
struct CSSetWraithstonTakeReq : ClientMessage<CSSetWraithstonTakeReq, 43, 2> {
  uint8_t owner_type = 0;
  uint8_t location = 0;
  uint8_t trench = 0;

  template <class IO>
  void Fields(IO& io) {
    io(owner_type, location, trench);
  }
};

// A gem was taken out.
struct SCGetWraithstonTake : ServerMessage<SCGetWraithstonTake, 43, 2>, WraithstoneSlotChange {
  using WraithstoneSlotChange::Fields;
};

// Asks for the gems of every slot.
struct CSSetWraithstonListReq : ClientMessage<CSSetWraithstonListReq, 43, 3> {
  uint8_t owner_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(owner_type);
  }
};

// The gems of one slot.
struct WraithstoneSlot {
  uint8_t location = 0;
  WraithstoneHoles smith{};

  template <class IO>
  void Fields(IO& io) {
    io(location, smith);
  }
};

// The gems of every slot, in slot order. Records beyond the last slot are dropped.
struct SCGetWraithstonList : ServerMessage<SCGetWraithstonList, 43, 3> {
  std::vector<WraithstoneSlot> wraithston_list;

  template <class IO>
  void Fields(IO& io) {
    Skip<uint8_t>(io);  // The owner type.
    List<uint8_t>(io, wraithston_list);
    if (io.IsReading() && wraithston_list.size() > WRAITHSTONE_SLOT_COUNT)
      wraithston_list.resize(WRAITHSTONE_SLOT_COUNT);
  }
};

// Upgrades a gem where it is.
struct CSSetWraithstonUpgrade : ClientMessage<CSSetWraithstonUpgrade, 43, 4> {
  uint8_t location = 0;
  uint8_t trench = 0;

  template <class IO>
  void Fields(IO& io) {
    io(location, trench);
  }
};

// A gem was upgraded.
struct SCGetWraithstonUpgrade : ServerMessage<SCGetWraithstonUpgrade, 43, 4>, WraithstoneSlotChange {
  using WraithstoneSlotChange::Fields;
};

// Composes gems from materials.
struct CSSetWraithstonCompound : ClientMessage<CSSetWraithstonCompound, 43, 7> {
  uint8_t suit = 0;   // The composition group.
  uint8_t index = 0;  // The entry in the group.
  int32_t count = 1;

  template <class IO>
  void Fields(IO& io) {
    io(suit, index, count);
  }
};

// Shows the gem shop.
struct SCGetWraithstonUpgradeHint : ServerMessage<SCGetWraithstonUpgradeHint, 43, 8> {};

using WraithstoneMessages =
    MessageList<CSSetWraithstonPickReq, SCGetWraithstonPick, CSSetWraithstonTakeReq, SCGetWraithstonTake,
                CSSetWraithstonListReq, SCGetWraithstonList, CSSetWraithstonUpgrade, SCGetWraithstonUpgrade,
                CSSetWraithstonCompound, SCGetWraithstonUpgradeHint>;

}  // namespace ostrel
