#pragma once

#include <cstdint>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// Three small systems: the wings (66), war pets (67) and the wardrobe (68).
namespace ostrel {

// The wings.
struct WingProgress {
  int32_t wing_level = 0;  // 0 until they are activated.
  int32_t wing_exp = 0;    // The steps taken within the level.

  template <class IO>
  void Fields(IO& io) {
    io(wing_level, wing_exp);
  }
};

// Asks for the wings.
struct CSWingViewOpen : ClientMessage<CSWingViewOpen, 66, 1> {};

// The wings as they are.
struct SCWingViewOpen : ServerMessage<SCWingViewOpen, 66, 1>, WingProgress {
  using WingProgress::Fields;
};

// Takes one upgrade step.
struct CSWingUpgrade : ClientMessage<CSWingUpgrade, 66, 2> {
  uint8_t usGold = 0;  // 1 buys missing materials with ingots.

  template <class IO>
  void Fields(IO& io) {
    io(usGold);
  }
};

// The wings after a step.
struct SCWingUpgrade : ServerMessage<SCWingUpgrade, 66, 2>, WingProgress {
  using WingProgress::Fields;
};

// A war pet is not activated yet, fights or rests.
enum class Mars_state : uint8_t { NONE, FIGHT, REST };

// One war pet.
struct WarPet {
  int64_t id = 0;  // From 1; on the wire it counts from 0.
  Mars_state state{};
  int32_t fight_times = 0;  // The fights used.

  template <class IO>
  void Fields(IO& io) {
    const int64_t sent_id = Value<int32_t>(io, static_cast<int32_t>(id - 1));
    if (io.IsReading()) id = sent_id + 1;
    io(state, fight_times);
  }
};

// Asks for the war pets.
struct CSGetMarsList : ClientMessage<CSGetMarsList, 67, 1> {};

// Every war pet.
struct SCMarsList : ServerMessage<SCMarsList, 67, 1> {
  int32_t login_day = 0;  // The days the role has logged in.
  std::vector<WarPet> mars_list;

  template <class IO>
  void Fields(IO& io) {
    io(login_day);
    List<uint8_t>(io, mars_list);
  }
};

// Moves a war pet on to its next state.
struct CSSetMarsState : ClientMessage<CSSetMarsState, 67, 2> {
  uint8_t id = 0;      // From 0: the pet's number less 1.
  Mars_state state{};  // Not on the wire.

  template <class IO>
  void Fields(IO& io) {
    io(id);
  }
};

// One war pet changed.
struct SCMarsUpdate : ServerMessage<SCMarsUpdate, 67, 2>, WarPet {
  using WarPet::Fields;
};

// The wardrobe entries that are worn; -1 until the server has told.
struct WornAppearances {
  int64_t armIndex = -1;
  int64_t clothIndex = -1;

  template <class IO>
  void Fields(IO& io) {
    As<uint32_t>(io, armIndex);
    As<uint32_t>(io, clothIndex);
  }
};

// One appearance that the role owns.
struct WardrobeEntry {
  uint8_t index = 0;
  uint32_t restTime = 0;  // 1 for ever; otherwise when it expires, in seconds from MINI_TIME_BASE.
  uint32_t itemId = 0;

  template <class IO>
  void Fields(IO& io) {
    io(index, restTime, itemId);
  }
};

// Asks for the wardrobe.
struct CSGetWordrobeList : ClientMessage<CSGetWordrobeList, 68, 1> {};

// The whole wardrobe.
struct SCWordrobeList : ServerMessage<SCWordrobeList, 68, 1>, WornAppearances {
  std::vector<WardrobeEntry> list;

  template <class IO>
  void Fields(IO& io) {
    WornAppearances::Fields(io);
    List<uint8_t>(io, list);
  }
};

// Wears an entry or takes it off.
struct CSOpeWordrobe : ClientMessage<CSOpeWordrobe, 68, 2> {
  uint8_t nType = 0;  // 1 wears, 2 takes off.
  uint8_t nIndex = 0;
  uint8_t nWordrobeType = 0;  // Always 0.

  template <class IO>
  void Fields(IO& io) {
    io(nType, nIndex, nWordrobeType);
  }
};

// Other entries are worn now.
struct SCOpeWordrobe : ServerMessage<SCOpeWordrobe, 68, 2>, WornAppearances {
  using WornAppearances::Fields;
};

// Upgrades an appearance.
struct CSUpWordrobe : ClientMessage<CSUpWordrobe, 68, 3> {
  int32_t nItemId = 0;

  template <class IO>
  void Fields(IO& io) {
    io(nItemId);
  }
};

// The first entry of one item became another item.
struct SCUpgradeWordrobe : ServerMessage<SCUpgradeWordrobe, 68, 3> {
  uint32_t oldId = 0;
  uint32_t newId = 0;

  template <class IO>
  void Fields(IO& io) {
    io(oldId, newId);
  }
};

using WingPetWardrobeMessages =
    MessageList<CSWingViewOpen, SCWingViewOpen, CSWingUpgrade, SCWingUpgrade, CSGetMarsList, SCMarsList,
                CSSetMarsState, SCMarsUpdate, CSGetWordrobeList, SCWordrobeList, CSOpeWordrobe, SCOpeWordrobe,
                CSUpWordrobe, SCUpgradeWordrobe>;

}  // namespace ostrel
