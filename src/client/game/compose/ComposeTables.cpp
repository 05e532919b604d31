/*
 * Turns the stove, office and store configurations from JSON into the typed rows of ComposeTables.
 * Load fetches the three documents and hands them to FromJson, which gives each part to its own
 * reader. Chain rows and store rows without their ids are logged and dropped, while other absent
 * values keep a default or stay empty. The readers keep the order of the source, because slots,
 * professions and levels are told apart by position alone.
 */
#include "client/game/compose/ComposeTables.h"

#include <fmt/format.h>

#include <string_view>

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"

namespace ostrel {
namespace {

// The order is the slot ordinal's: FromJson stores the chains of key k at index k, which is
// ordinal k + 1.
constexpr std::array<std::string_view, ComposeTables::SLOT_COUNT> SLOT_KEYS{"Lingyu", "Lingdun", "Lingzhu",
                                                                            "Lingfu"};

// A chain's rows in order; a row without an award id is left out.
StoveChain ReadChain(const Json& rows, std::string_view where) {
  StoveChain chain;
  int position = 0;
  for (const Json& row : rows.Items()) {
    // Counted before the check, so the log names the row's place in the table: with row 2 dropped,
    // the next one is still reported as row 3 though it becomes the second element.
    ++position;
    const Json award = row["award"];
    StoveRow read{.award_id = award["id"].AsInt(),
                  .award_count = award["count"].AsInt(1),
                  .award_bind = TableFlag(award["bind"])};
    if (read.award_id <= 0) {
      ErrorLog(fmt::format("[ComposeData] {} row {} has no award id; left out", where, position));
      continue;
    }
    const Json consume = row["consume"];
    // Only the first cost entry is read. Without one the cost stays empty, which differs from a
    // cost of 0: ComposeView takes the first for an activation row and the second for a price.
    if (consume.Size() > 0) read.cost = consume.At(0)["count"].AsInt64();
    chain.push_back(read);
  }
  return chain;
}

// A slot's chains: a list of chains by profession, or a single chain (a list of rows) for every profession.
std::vector<StoveChain> ReadSlot(const Json& slot, std::string_view key) {
  std::vector<StoveChain> chains;
  if (slot.Size() == 0) return chains;
  // The first element decides the shape for the whole slot. A profession's chain is added even
  // when it came out empty, so the professions after it keep their index.
  if (slot.At(0).IsArray()) {
    for (size_t k = 0; k < slot.Size(); ++k)
      chains.push_back(ReadChain(slot.At(k), fmt::format("{} chain {}", key, k + 1)));
  } else {
    chains.push_back(ReadChain(slot, key));
  }
  return chains;
}

std::vector<GotoGetRow> ReadGotoGet(const Json& rows) {
  std::vector<GotoGetRow> list;
  for (const Json& row : rows.Items()) {
    GotoGetRow read{.str = row["str"].AsString(),
                    .goToType = row["goToType"].AsInt(),
                    .openViewId = row["openViewId"].AsInt()};
    // Absent numbers stay empty instead of becoming 0, so that a click can tell a missing
    // coordinate from a real 0.
    if (row["sceneId"].IsNumber()) read.sceneId = row["sceneId"].AsInt();
    if (row["pos"]["x"].IsNumber()) read.x = row["pos"]["x"].AsInt();
    if (row["pos"]["y"].IsNumber()) read.y = row["pos"]["y"].AsInt();
    list.push_back(std::move(read));
  }
  return list;
}

std::vector<OfficeRow> ReadOffice(const Json& levels) {
  std::vector<OfficeRow> rows;
  for (const Json& level : levels.Items()) {
    OfficeRow row{.consume_count = level["consume"]["count"].AsInt64()};
    for (const auto& [prof, job] : level["jobs"].Members()) {
      OfficeJob read{.name = job["name"].AsString()};
      for (const Json& attr : job["attrs"].Items())
        read.attrs.push_back({.type = attr["type"].AsInt(), .value = attr["value"].AsDouble()});
      // Member names are text, so the name is wrapped as a value and read as a number: "2" becomes
      // key 2.
      row.jobs[Json(prof).AsInt()] = std::move(read);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<EquipStoreRow> ReadStore(const Json& sheets) {
  std::vector<EquipStoreRow> rows;
  for (const Json& item : sheets.At(0)["items"].Items()) {
    EquipStoreRow row{.id = item["id"].AsInt(),
                      .item = item["item"].AsInt(),
                      .price = item["price"].At(0)["price"].AsInt64(),
                      .dayLimit = item["dayLimit"].AsInt()};
    // The buy request needs the id and the shop row needs the item, so a row missing either is of
    // no use.
    if (row.id <= 0 || row.item <= 0) {
      ErrorLog("[ComposeData] a row of store/classes/equip has no id or item:", item.Dump());
      continue;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

ComposeTables ComposeTables::FromJson(const Json& stove, const Json& office, const Json& store) {
  ComposeTables tables;
  for (int k = 0; k < SLOT_COUNT; ++k) tables.slot_chains[k] = ReadSlot(stove[SLOT_KEYS[k]], SLOT_KEYS[k]);
  const Json rings = stove["SpecialRing"];
  for (int k = 0; k < RING_CHAIN_COUNT; ++k)
    tables.special_ring[k] = ReadChain(rings.At(static_cast<size_t>(k)), fmt::format("SpecialRing {}", k + 1));
  for (const Json& level : stove["activeLevels"].Items()) tables.active_levels.push_back(level.AsInt());
  for (const Json& rows : stove["GotoGetStuff"].Items()) tables.goto_get.push_back(ReadGotoGet(rows));
  tables.office_levels = ReadOffice(office["level_list"]);
  for (const auto& [prof, item] : office["OFFICE_ID"].Members()) tables.office_id[Json(prof).AsInt()] = item.AsInt();
  tables.store_rows = ReadStore(store);
  return tables;
}

ComposeTables ComposeTables::Load() {
  // Without a manager all the tables are empty.
  if (ConfigManager::Instance == nullptr) return {};
  ConfigManager& config = *ConfigManager::Instance;
  return FromJson(config.GetServerConfig("Equip/EquipStoveCfg"), config.GetServerConfig("Equip/office_cfg"),
                  config.GetServerConfig("store/classes/equip"));
}

}  // namespace ostrel
