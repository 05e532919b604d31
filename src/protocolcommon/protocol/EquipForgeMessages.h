#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// System 7: strengthening, composing, washing and recycling equipment. `is_use_gold` is 1 to pay what is
// lacking in ingots.
namespace ostrel {

enum class EQUIP_POS_STRENG_OPTYPE : uint8_t { GET_INFO, STRENG };
enum class GOD_EQUIP_POS_STRENG_OPTYPE : uint8_t { GET_INFO, STRENG };

// The number of god-equipment positions. It fixes the length of a message, so the tables must agree.
inline constexpr size_t GOD_EQUIP_NUMBER = 8;

// One washed attribute line, packed into a signed 32-bit number: the type in bits 0-7, a second byte that no
// display applies in bits 8-15, the amount in bits 16-31.
struct WashAttr {
  int type = 0;
  int sign = 0;
  int value = 0;

  // Nothing for 0 or below, which is no attribute.
  static constexpr std::optional<WashAttr> Unpack(int32_t packed) {
    if (packed <= 0) return std::nullopt;
    return WashAttr{packed & 0xFF, (packed >> 8) & 0xFF, packed >> 16};
  }
  constexpr int32_t Pack() const { return (value << 16) | ((sign & 0xFF) << 8) | (type & 0xFF); }

  bool operator==(const WashAttr&) const = default;
};

// The strengthening level of one position.
struct StrengthenEntry {
  uint8_t slot = 0;
  uint16_t strengthen_level = 0;

  template <class IO>
  void Fields(IO& io) {
    io(slot, strengthen_level);
  }
};

// Asks for the strengthening levels.
struct CSEquipStrengthenInfoReq : ClientMessage<CSEquipStrengthenInfoReq, 7, 11> {};

// Recycles bag pieces for experience.
struct CSEquipRecycle : ClientMessage<CSEquipRecycle, 7, 14> {
  std::vector<Identity> equip_t;  // Their series.

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, equip_t);
  }
};

// Composes one piece of a suit.
struct CSEQCompose : ClientMessage<CSEQCompose, 7, 15> {
  uint8_t composeType = 0;  // The page of the compose window.
  uint8_t composeSuit = 0;
  uint8_t composeIndex = 0;  // The piece's position in the suit.

  template <class IO>
  void Fields(IO& io) {
    io(composeType, composeSuit, composeIndex);
  }
};

// The strengthening levels of the worn positions.
struct SCEquipstrengthenInfo : ServerMessage<SCEquipstrengthenInfo, 7, 15> {
  std::vector<StrengthenEntry> strengthen_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, strengthen_list);
  }
};

// Asks for all strengthening levels, or strengthens one worn position.
struct CSEquipStrengthen : ClientMessage<CSEquipStrengthen, 7, 16> {
  EQUIP_POS_STRENG_OPTYPE type{};
  uint8_t slot = 0;
  uint8_t is_use_gold = 0;

  template <class IO>
  void Fields(IO& io) {
    io(type, slot, is_use_gold);
  }
};

// The outcome of a strengthening.
struct SCEquipstrengthenResult : ServerMessage<SCEquipstrengthenResult, 7, 16> {
  uint8_t result = 0;
  std::vector<StrengthenEntry> data_list;  // The new levels; empty after a failure.

  static constexpr uint8_t SUCCESS = 1;

  template <class IO>
  void Fields(IO& io) {
    io.Reset(data_list);
    io(result);
    if (result == SUCCESS) List<uint8_t>(io, data_list);
  }
};

// A composition is done.
struct SCComposeResult : ServerMessage<SCComposeResult, 7, 18> {};

// Composes units of one material of a group.
struct CSMaterialyCompose : ClientMessage<CSMaterialyCompose, 7, 20> {
  uint8_t suitIndex = 0;
  uint8_t index = 0;
  int32_t count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(suitIndex, index, count);
  }
};

// A recycling is done.
struct SCEquipRecycleResult : ServerMessage<SCEquipRecycleResult, 7, 20> {};

// Strengthens a god-equipment position.
struct CSGodEquipStrengthen : ClientMessage<CSGodEquipStrengthen, 7, 21> {
  uint8_t type = 0;
  uint8_t index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(type, index);
  }
};

// The strengthening levels of the god equipment.
struct SCGodEquipstrengthenInfo : ServerMessage<SCGodEquipstrengthenInfo, 7, 21> {
  uint8_t is_strengther = 0;
  std::vector<StrengthenEntry> strengthen_list;

  template <class IO>
  void Fields(IO& io) {
    const auto count = Count<uint8_t>(io, strengthen_list);
    io(is_strengther);
    io.Items(strengthen_list, count);
  }
};

// Asks for all advance levels, or advances one god-equipment position.
struct CSGodEquipAdvanced : ClientMessage<CSGodEquipAdvanced, 7, 22> {
  GOD_EQUIP_POS_STRENG_OPTYPE type{};
  uint8_t index = 0;  // Counted from 1.

  template <class IO>
  void Fields(IO& io) {
    io(type, index);
  }
};

// The advance levels of the god equipment.
struct SCGodEquipsAdvancedInfo : ServerMessage<SCGodEquipsAdvancedInfo, 7, 22> {
  uint8_t is_advanced = 0;
  std::array<uint8_t, GOD_EQUIP_NUMBER> advanced_list{};  // Position 1 comes first.

  template <class IO>
  void Fields(IO& io) {
    io(is_advanced, advanced_list);
  }
};

// Washes the extra attributes of a piece.
struct CSEquipAppraisal : ClientMessage<CSEquipAppraisal, 7, 23> {
  uint8_t item_index = 0;  // The washing stone.
  uint8_t appr_index = 0;  // The chosen attribute line, from 1; 0 for none.
  uint8_t is_use_gold = 0;
  Identity equip_series;

  template <class IO>
  void Fields(IO& io) {
    io(item_index, appr_index, is_use_gold, equip_series);
  }
};

// The result of a wash.
struct SCEquipAppraisalInfo : ServerMessage<SCEquipAppraisalInfo, 7, 23> {
  Identity series;
  uint8_t operatorType = 0;         // 1 when the values wait to be taken or refused.
  std::vector<int32_t> attr_value;  // See WashAttr.

  template <class IO>
  void Fields(IO& io) {
    io(series, operatorType);
    List<uint8_t>(io, attr_value);
  }
};

// Decides on the values that are waiting.
struct CSEquipAppraisalAttrReplace : ClientMessage<CSEquipAppraisalAttrReplace, 7, 24> {
  Identity equip_series;
  uint8_t opType = 0;  // 1 keeps the old attributes, 2 takes the new ones.

  template <class IO>
  void Fields(IO& io) {
    io(equip_series, opType);
  }
};

// The attributes were moved.
struct SCEquipAppraisalShiftInfo : ServerMessage<SCEquipAppraisalShiftInfo, 7, 24> {
  Identity series;

  template <class IO>
  void Fields(IO& io) {
    io(series);
  }
};

// Moves the washed attributes of one piece onto another.
struct CSEquipAppraisalAttrShift : ClientMessage<CSEquipAppraisalAttrShift, 7, 25> {
  Identity target_series;
  Identity original_series;
  uint8_t is_use_gold = 0;

  template <class IO>
  void Fields(IO& io) {
    io(target_series, original_series, is_use_gold);
  }
};

// A reincarnation piece was composed or advanced.
struct SCReincarnationEquipComposeInfo : ServerMessage<SCReincarnationEquipComposeInfo, 7, 25> {};

// Composes a reincarnation piece from the chosen equipment.
struct CSReincarnEquipCompose : ClientMessage<CSReincarnEquipCompose, 7, 26> {
  Identity equip_series;
  uint8_t suit_index = 0;
  uint8_t pos_index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(equip_series, suit_index, pos_index);
  }
};

// Advances a reincarnation piece.
struct CSReincarnEquipAdvanced : ClientMessage<CSReincarnEquipAdvanced, 7, 27> {
  uint8_t suit_index = 0;
  uint8_t pos_index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(suit_index, pos_index);
  }
};

using EquipForgeMessages =
    MessageList<CSEquipStrengthenInfoReq, CSEquipRecycle, CSEQCompose, SCEquipstrengthenInfo,
                CSEquipStrengthen, SCEquipstrengthenResult, SCComposeResult, CSMaterialyCompose,
                SCEquipRecycleResult, CSGodEquipStrengthen, SCGodEquipstrengthenInfo, CSGodEquipAdvanced,
                SCGodEquipsAdvancedInfo, CSEquipAppraisal, SCEquipAppraisalInfo, CSEquipAppraisalAttrReplace,
                SCEquipAppraisalShiftInfo, CSEquipAppraisalAttrShift, SCReincarnationEquipComposeInfo,
                CSReincarnEquipCompose, CSReincarnEquipAdvanced>;

}  // namespace ostrel
