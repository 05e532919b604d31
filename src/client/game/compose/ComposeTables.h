#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/game/role/RoleData.h"

namespace ostrel {

class Json;

// One step of an upgrade chain of the stove table: the item worn at that step and, for every step but the
// first, what the step to it costs in the slot's own currency.
struct StoveRow {
  int award_id = 0;
  int award_count = 1;
  int award_bind = 0;
  // The first cost entry's count; nothing for a row without costs (the activation row).
  std::optional<int64_t> cost;
};
using StoveChain = std::vector<StoveRow>;

// A way to get a slot's currency, shown under its shop: open a window (type 1) or walk to a place (type 2).
struct GotoGetRow {
  std::string str;
  int goToType = 0;
  int openViewId = 0;
  std::optional<int> sceneId;
  std::optional<int> x;
  std::optional<int> y;
};

// One level of the office badge: by profession its name and bonuses, and the honour the next step costs.
struct OfficeJob {
  std::string name;
  std::vector<AttrBonus> attrs;
};
struct OfficeRow {
  std::map<int, OfficeJob> jobs;
  int64_t consume_count = 0;
};

// A row of the equipment store: what the buy request names, the item, its price and its daily limit.
struct EquipStoreRow {
  int id = 0;
  int item = 0;
  int64_t price = 0;
  int dayLimit = 0;
};

// The tables of the special slots: the stove table's four slot chains (each a list of chains by profession,
// or a single chain for everybody), its three special-ring chains, the activation levels and go-get rows by
// slot ordinal, the office badge's levels and items, and the equipment store. Malformed rows are logged and
// left out, so a lookup finds nothing rather than something wrong.
struct ComposeTables {
  static constexpr int SLOT_COUNT = 4;
  static constexpr int RING_CHAIN_COUNT = 3;

  std::array<std::vector<StoveChain>, SLOT_COUNT> slot_chains;  // By ordinal − 1, then by profession − 1.
  std::array<StoveChain, RING_CHAIN_COUNT> special_ring;
  std::vector<int> active_levels;                    // By ordinal − 1.
  std::vector<std::vector<GotoGetRow>> goto_get;     // By ordinal − 1.
  std::vector<OfficeRow> office_levels;              // Level 1 first.
  std::map<int, int> office_id;                      // Profession → the badge's item id.
  std::vector<EquipStoreRow> store_rows;

  // From the server tables "Equip/EquipStoveCfg", "Equip/office_cfg" (with its OFFICE_ID) and
  // "store/classes/equip"; empty without a configuration manager.
  static ComposeTables Load();
  static ComposeTables FromJson(const Json& stove, const Json& office, const Json& store);
};

}  // namespace ostrel
