#pragma once

#include <cstdint>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/ItemRecord.h"

// System 7: the equipment that the main role wears.
namespace ostrel {

// Puts a bag item on.
struct CSFitOutEquip : ClientMessage<CSFitOutEquip, 7, 1> {
  Identity series;
  uint8_t seat = 0;  // 0 or 1 for the two places of bracelets and rings, else 0.

  template <class IO>
  void Fields(IO& io) {
    io(series, seat);
  }
};

// A worn piece is new or changed.
struct SCOneEquip : ServerMessage<SCOneEquip, 7, 1> {
  ItemRecord equip;

  template <class IO>
  void Fields(IO& io) {
    io(equip);
  }
};

// Takes a piece off.
struct CSTakeOffEquip : ClientMessage<CSTakeOffEquip, 7, 2> {
  Identity series;

  template <class IO>
  void Fields(IO& io) {
    io(series);
  }
};

// A piece was taken off.
struct SCTakeOffOneEquip : ServerMessage<SCTakeOffOneEquip, 7, 2> {
  Identity series;

  template <class IO>
  void Fields(IO& io) {
    io(series);
  }
};

// Takes off the piece in a place.
struct CSTakeOffEquipBySeat : ClientMessage<CSTakeOffEquipBySeat, 7, 3> {
  uint8_t seat = 0;

  template <class IO>
  void Fields(IO& io) {
    io(seat);
  }
};

// All worn pieces, each marked `frombody`.
struct SCEquipList : ServerMessage<SCEquipList, 7, 3> {
  std::vector<ItemRecord> equip_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, equip_list, [&](ItemRecord& equip) {
      io(equip);
      if (io.IsReading()) equip.frombody = true;
    });
  }
};

// Asks for the worn equipment.
struct CSGetOwnEquipInfo : ClientMessage<CSGetOwnEquipInfo, 7, 4> {};

// A piece's new durability.
struct SCEquipDurabilityChange : ServerMessage<SCEquipDurabilityChange, 7, 4> {
  Identity series;
  uint32_t durability = 0;
  uint32_t durability_max = 0;

  template <class IO>
  void Fields(IO& io) {
    io(series, durability, durability_max);
  }
};

// Shows or hides the fashion weapon and clothes.
struct CSSetShowFashionReq : ClientMessage<CSSetShowFashionReq, 7, 6> {
  uint8_t show_wuqi = 0;
  uint8_t show_cloth = 0;

  template <class IO>
  void Fields(IO& io) {
    io(show_wuqi, show_cloth);
  }
};

// A worn piece is gone.
struct SCDelOneEquip : ServerMessage<SCDelOneEquip, 7, 6> {
  Identity series;

  template <class IO>
  void Fields(IO& io) {
    io(series);
  }
};

// Insures a piece.
struct CSEquipInsure : ClientMessage<CSEquipInsure, 7, 9> {
  Identity series;
  uint8_t insure_count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(series, insure_count);
  }
};

// A notice about an insured piece.
struct SCEquipInsureTips : ServerMessage<SCEquipInsureTips, 7, 10> {
  ItemRecord equip;
  uint16_t insure_value = 0;

  template <class IO>
  void Fields(IO& io) {
    io(equip, insure_value);
  }
};

// The frozen time of a piece changed.
struct SCEquipFrozenTimeChange : ServerMessage<SCEquipFrozenTimeChange, 7, 12> {
  Identity gildid;
  uint16_t frozen_times = 0;

  template <class IO>
  void Fields(IO& io) {
    io(gildid, frozen_times);
  }
};

// The cooldown of the revive ring.
struct SCEquipReliveRingCd : ServerMessage<SCEquipReliveRingCd, 7, 13> {
  uint16_t cd_time = 0;  // Seconds left.

  template <class IO>
  void Fields(IO& io) {
    io(cd_time);
  }
};

using EquipMessages =
    MessageList<CSFitOutEquip, SCOneEquip, CSTakeOffEquip, SCTakeOffOneEquip, CSTakeOffEquipBySeat,
                SCEquipList, CSGetOwnEquipInfo, SCEquipDurabilityChange, CSSetShowFashionReq, SCDelOneEquip,
                CSEquipInsure, SCEquipInsureTips, SCEquipFrozenTimeChange, SCEquipReliveRingCd>;

}  // namespace ostrel
