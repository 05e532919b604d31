#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// System 8: gems, composition, and the games of chance played with bag items.
namespace ostrel {

// The prize in one gold egg.
struct GoldenEggEntry {
  uint8_t item_type = 0;
  uint16_t item_id = 0;
  int32_t item_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(item_type, item_id, item_num);
  }
};

// Smashes a gold egg.
struct CSBreakGoldenEggReq : ClientMessage<CSBreakGoldenEggReq, 8, 17> {
  uint8_t egg_index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(egg_index);
  }
};

// Plays the lucky draw.
struct CSLuckyDrawReq : ClientMessage<CSLuckyDrawReq, 8, 18> {
  uint8_t opt_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(opt_type);
  }
};

// Composes an item.
struct CSComposeEquipGem : ClientMessage<CSComposeEquipGem, 8, 19> {
  uint8_t compose_type = 1;   // The synthesis table, or the kind of hallow.
  uint8_t compose_index = 0;  // The group within the table.
  uint8_t item_index = 0;     // The entry within the group.
  uint8_t stone_type = 0;     // The role's profession; only for BY_PROFESSION.
  uint16_t item_id = 0;       // The item to be made.
  uint8_t is_onekey_compose = 0;

  static constexpr uint8_t BY_PROFESSION = 2;

  template <class IO>
  void Fields(IO& io) {
    io(compose_type, compose_index, item_index);
    if (compose_type == BY_PROFESSION) io(stone_type);
    io(item_id, is_onekey_compose);
  }
};

// The outcome of a composition.
struct SCComposeEquipResult : ServerMessage<SCComposeEquipResult, 8, 19> {
  uint16_t item_id = 0;
  uint8_t item_type = 0;
  uint8_t result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(item_id, item_type, result);
  }
};

// Refines materials.
struct CSAlchemyMaterialReq : ClientMessage<CSAlchemyMaterialReq, 8, 21> {
  uint8_t alchemy_type = 1;

  template <class IO>
  void Fields(IO& io) {
    io(alchemy_type);
  }
};

// Asks for the state of the alchemy.
struct CSalchemyStateReq : ClientMessage<CSalchemyStateReq, 8, 22> {};

// Forges an artifact.
struct CSTianBingArtifactForging : ClientMessage<CSTianBingArtifactForging, 8, 23> {
  uint8_t forging_type = 1;
  uint8_t level = 0;

  template <class IO>
  void Fields(IO& io) {
    io(forging_type, level);
  }
};

// What the gold eggs held.
struct SCBreakGoldenEggsResult : ServerMessage<SCBreakGoldenEggsResult, 8, 23> {
  uint8_t random_index = 0;
  std::vector<GoldenEggEntry> golden_eggs;

  template <class IO>
  void Fields(IO& io) {
    io(random_index);
    List<uint8_t>(io, golden_eggs);
  }
};

// Extracts a gem.
struct CSExtractDiamondReq : ClientMessage<CSExtractDiamondReq, 8, 24> {
  uint8_t extract_type = 1;

  template <class IO>
  void Fields(IO& io) {
    io(extract_type);
  }
};

// Exchanges a gem.
struct CSExChangeDiamondReq : ClientMessage<CSExChangeDiamondReq, 8, 25> {
  uint8_t ExChange_type = 1;

  template <class IO>
  void Fields(IO& io) {
    io(ExChange_type);
  }
};

// The names of those who consumed most. Each list holds `max_num` names or is empty.
struct SCConsumeItemRankInfo : ServerMessage<SCConsumeItemRankInfo, 8, 26> {
  uint8_t max_num = 0;
  std::vector<std::string> yesterday_rank;
  std::vector<std::string> total_rank;

  template <class IO>
  void Fields(IO& io) {
    io(max_num);
    for (auto* rank : {&yesterday_rank, &total_rank}) {
      const bool is_present = Value<uint8_t>(io, !rank->empty()) == 1;
      io.Items(*rank, is_present ? max_num : 0);
    }
  }
};

// Sets a bag gem into a hole of a worn piece.
struct CSEquipInlayGemReq : ClientMessage<CSEquipInlayGemReq, 8, 28> {
  uint8_t inlay_hole_index = 0;
  uint8_t equip_pos = 0;  // Counted from 0.
  Identity equip_series;
  Identity gem_series;

  template <class IO>
  void Fields(IO& io) {
    io(inlay_hole_index, equip_pos, equip_series, gem_series);
  }
};

// Takes the gem out of a hole.
struct CSEquipUnloadGemReq : ClientMessage<CSEquipUnloadGemReq, 8, 29> {
  uint8_t inlay_hole_index = 0;
  uint8_t equip_pos = 0;
  Identity equip_series;

  template <class IO>
  void Fields(IO& io) {
    io(inlay_hole_index, equip_pos, equip_series);
  }
};

// The outcome of the alchemy.
struct SCAlchemyResult : ServerMessage<SCAlchemyResult, 8, 30> {
  int32_t result = -1;

  template <class IO>
  void Fields(IO& io) {
    io(result);
  }
};

// An inlay is done.
struct SCInlayResult : ServerMessage<SCInlayResult, 8, 31> {};

using BagCraftMessages =
    MessageList<CSBreakGoldenEggReq, CSLuckyDrawReq, CSComposeEquipGem, SCComposeEquipResult,
                CSAlchemyMaterialReq, CSalchemyStateReq, CSTianBingArtifactForging, SCBreakGoldenEggsResult,
                CSExtractDiamondReq, CSExChangeDiamondReq, SCConsumeItemRankInfo, CSEquipInlayGemReq,
                CSEquipUnloadGemReq, SCAlchemyResult, SCInlayResult>;

}  // namespace ostrel
