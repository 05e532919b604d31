// Every item that a server table gives, sells or takes is a kind of the world's catalogue, from which the
// client learns of an item (its name, type, quality, stack and picture), and has the client's own texts (its
// description and obtain-way): a table row naming an item the catalogue lacks would land in the bag as a cell
// that nothing describes. The ids come from the tables
// themselves, so a new row is checked too (tools/itemcataloguegen writes the missing kinds).

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/PackageRoots.h"
#include "testserver/game/World.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view ID_FIELDS[] = {"itemId", "itemid", "item_id", "awardItemId", "ringId"};

// Item id -> the first table that names it: an entry of kind 0 ({type 0, id}) or a row's item field.
void CollectItems(const Json& value, const std::string& table, std::map<int, std::string>& ids) {
  if (value.IsObject()) {
    if (value["type"].IsNumber() && value["type"].AsInt() == 0 && value["id"].IsNumber() &&
        value["id"].AsInt() > 0)
      ids.try_emplace(value["id"].AsInt(), table);
    for (const std::string_view field : ID_FIELDS) {
      if (value[field].IsNumber() && value[field].AsInt() > 0) ids.try_emplace(value[field].AsInt(), table);
    }
    for (const auto& [key, inner] : value.Members()) CollectItems(inner, table, ids);
  } else if (value.IsArray()) {
    for (const Json& inner : value.Items()) CollectItems(inner, table, ids);
  }
}

TEST(ItemCatalogueTest, EveryItemTheServerTablesNameIsAKindOfTheCatalogue) {
  World world;
  ASSERT_TRUE(world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
  const std::map<uint16_t, ItemConfigRecord> kinds = ReadItemKinds(world.Config()["items"]);
  const std::filesystem::path root = FindPackageRoot() + "data/config/server/config";
  std::map<int, std::string> ids;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    const std::optional<Json> table = Json::Parse(ReadFile(entry.path().string()).value_or(""));
    ASSERT_TRUE(table) << entry.path();
    CollectItems(*table, std::filesystem::relative(entry.path(), root).string(), ids);
  }
  ASSERT_GT(ids.size(), 700u);  // The walk reached the tables.
  // The client's own texts of an item, its description and where it is obtained, which its detail window
  // shows.
  const auto texts = [](std::string_view name) {
    return Json::Parse(ReadFile(FindPackageRoot() + "data/config/language/" + std::string(name) + ".json")
                           .value_or(""))
        .value_or(Json());
  };
  const Json descriptions = texts("itemdesc"), get_ways = texts("itemgetway");
  for (const auto& [item_id, table] : ids) {
    const std::string key = std::to_string(item_id);
    EXPECT_TRUE(descriptions[key].IsString())
        << "item " << item_id << " of " << table << " has no description";
    EXPECT_TRUE(get_ways[key].IsString()) << "item " << item_id << " of " << table << " has no obtain-way";
    const auto kind = kinds.find(static_cast<uint16_t>(item_id));
    if (kind == kinds.end()) {
      ADD_FAILURE() << "item " << item_id << " of " << table << " is not in the catalogue";
      continue;
    }
    EXPECT_FALSE(kind->second.name.empty()) << item_id;
    EXPECT_GE(kind->second.dup, 1) << item_id;
  }
}

// An item that a feature's table sets in a slot or a vessel is of the kind that the slot takes, so that the
// piece a player gets is worn where its table puts it and the bag and its tip show it as what it is.
TEST(ItemCatalogueTest, TheFeatureTablesItemsAreOfTheirKinds) {
  World world;
  ASSERT_TRUE(world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
  const std::map<uint16_t, ItemConfigRecord> kinds = ReadItemKinds(world.Config()["items"]);
  const auto table = [](std::string_view path) {
    return Json::Parse(
               ReadFile(FindPackageRoot() + "data/config/server/config/" + std::string(path) + ".json")
                   .value_or(""))
        .value_or(Json());
  };
  struct Case {
    std::string what;
    std::vector<int> ids;
    int type;
  };
  const Json rings = table("Equip/SpecialRingConfig"), runes = table("item/RuneConfig"),
             jades = table("item/ExpJadeConfig");
  const auto ids = [](const Json& rows, std::string_view field) {
    std::vector<int> found;
    for (const Json& row : rows.Items()) found.push_back(row[field].AsInt());
    return found;
  };
  const std::vector<Case> cases{
      {"revive ring", ids(rings["ReviveRing"], "ringId"), 11},    // The left special-ring slot.
      {"paralysis ring", ids(rings["DizzyRing"], "ringId"), 19},  // The right one.
      {"protection ring", ids(rings["HuTiRing"], "ringId"), 19},
      {"rune", ids(runes["RunePieceCfg"], "id"), 124},
      {"experience jade", ids(jades["ExpJadeItems"], "itemId"), 113},
  };
  for (const Case& each : cases) {
    EXPECT_FALSE(each.ids.empty()) << each.what;
    for (const int item_id : each.ids) {
      const auto kind = kinds.find(static_cast<uint16_t>(item_id));
      if (kind == kinds.end()) {
        ADD_FAILURE() << each.what << " " << item_id << " is not in the catalogue";
        continue;
      }
      EXPECT_EQ(kind->second.type, each.type) << each.what << " " << item_id;
    }
  }
}

// The catalogue names each kind once, so that the client is told one description of an id.
TEST(ItemCatalogueTest, TheCatalogueNamesEachKindOnce) {
  World world;
  ASSERT_TRUE(world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
  std::set<int> seen;
  for (const Json& row : world.Config()["items"].Items())
    EXPECT_TRUE(seen.insert(row["item_id"].AsInt()).second) << "item " << row["item_id"].AsInt() << " twice";
}

// Each god slot's advance rows wear a piece of that slot (item type slot + 19) that carries attributes, so
// that an advance makes the role stronger and the god-equipment window has attributes to show.
TEST(ItemCatalogueTest, EveryGodSlotLevelWearsAPieceOfItsSlotWithAttributes) {
  World world;
  ASSERT_TRUE(world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
  const std::map<uint16_t, ItemConfigRecord> kinds = ReadItemKinds(world.Config()["items"]);
  const Json& slots =
      world.Table("server/config/GodEquip/GodEquipConfig.json")["GodEquipAdvancedConfig"]
                                                               ["GodEquipPosAdvancedConsumeAndAward"];
  ASSERT_EQ(slots.Size(), 8u);
  std::set<int> pieces;
  for (size_t slot = 1; slot <= slots.Size(); ++slot) {
    for (const Json& row : slots.At(slot - 1).Items()) {
      const int item_id = row["awards"]["id"].AsInt();
      EXPECT_TRUE(pieces.insert(item_id).second) << "piece " << item_id << " twice";
      const auto kind = kinds.find(static_cast<uint16_t>(item_id));
      ASSERT_NE(kind, kinds.end()) << item_id;
      EXPECT_EQ(static_cast<int>(kind->second.type), static_cast<int>(slot) + 19)
          << "piece " << item_id << " of slot " << slot;
      EXPECT_FALSE(kind->second.attr_list.empty()) << "piece " << item_id << " of slot " << slot;
    }
  }
  EXPECT_EQ(pieces.size(), 24u);
}

}  // namespace
}  // namespace ostrel::testserver
