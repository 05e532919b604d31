// What a player reads of the world's catalogue where a shop sells an item, a boss drops it or a recharge
// window's tier gives it: a name of its own, not the word of its kind and its id that tools/itemcataloguegen writes for an item the tables name
// without one ("材料·1071"); and a picture of its own, since the placeholder art writes an item's name on
// the picture its row names (its icon, else its id), so two items of different names on one picture would
// show one's name on the other's cell.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/PackageRoots.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

// The tables whose items a player gets as a shop's ware, a boss's drop or a recharge tier's reward, below the
// server's config folder: the shops; the bosses, monsters, world bosses and personal bosses; the first, daily
// and VIP recharges, the continuous, accumulated and daily-gift recharges, and the events whose windows list
// recharge tiers (the operating activities, the New Year, the server revelry and the merged servers).
constexpr std::string_view SHOP_TABLES = "store/";
constexpr std::string_view GIVING_TABLES[] = {
    "boss/",
    "monster/",
    "activity/boss.json",
    "fuben/GameFubenCfg.json",
    "vip/",
    "activity/ContinueRechargeCfg.json",
    "activity/AddPayMoneyAwardCfg.json",
    "activity/EveryDayPayGiftCfg.json",
    "activity/CommonActConfig.json",
    "activity/OperateActConfig.json",
    "activity/NewYearActConfig.json",
    "activity/SeverRevelryActConfig.json",
    "activity/CombineActConfig.json",
};

Json CatalogueRows() {
  World world;
  if (!world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json"))) return Json();
  return world.Config()["items"];
}

// Item id -> the first table that names it: a shop's ware (`item`), an award entry ({type 0, id}) or a
// boss's drop ({id, count} in a `drop` list).
void CollectGiven(const Json& value, const std::string& table, bool is_shop, bool in_drop,
                  std::map<int, std::string>& ids) {
  if (value.IsObject()) {
    const bool is_entry = value["id"].IsNumber() && value["id"].AsInt() > 0 &&
                          ((value["type"].IsNumber() && value["type"].AsInt() == 0) || in_drop);
    if (is_entry) ids.try_emplace(value["id"].AsInt(), table);
    if (is_shop && value["item"].IsNumber() && value["item"].AsInt() > 0)
      ids.try_emplace(value["item"].AsInt(), table);
    for (const auto& [key, inner] : value.Members())
      CollectGiven(inner, table, is_shop, in_drop || key == "drop", ids);
  } else if (value.IsArray()) {
    for (const Json& inner : value.Items()) CollectGiven(inner, table, is_shop, in_drop, ids);
  }
}

// The name the catalogue generator gives an item the tables leave unnamed: a word, "·" and the id.
bool IsPlaceholder(const std::string& name, int item_id) {
  return name.ends_with("·" + std::to_string(item_id));
}

TEST(ItemCatalogueNamesTest, EveryItemAShopSellsABossDropsOrARechargeTierGivesHasANameOfItsOwn) {
  const Json rows = CatalogueRows();
  ASSERT_GT(rows.Size(), 500u);
  std::map<int, std::string> names;
  for (const Json& row : rows.Items()) names.emplace(row["item_id"].AsInt(), row["name"].AsString());

  const std::filesystem::path root = FindPackageRoot() + "data/config/server/config";
  std::map<int, std::string> given;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    const std::string table = std::filesystem::relative(entry.path(), root).generic_string();
    const bool is_shop = table.starts_with(SHOP_TABLES);
    const bool gives =
        std::ranges::any_of(GIVING_TABLES, [&](std::string_view t) { return table.starts_with(t); });
    if (!is_shop && !gives) continue;
    const std::optional<Json> parsed = Json::Parse(ReadFile(entry.path().string()).value_or(""));
    ASSERT_TRUE(parsed) << table;
    CollectGiven(*parsed, table, is_shop, false, given);
  }
  ASSERT_GT(given.size(), 50u);  // The walk reached the shops, the drops and the tiers.
  for (const auto& [item_id, table] : given) {
    const auto name = names.find(item_id);
    if (name == names.end()) {
      ADD_FAILURE() << "item " << item_id << " of " << table << " is not in the catalogue";
      continue;
    }
    EXPECT_FALSE(name->second.empty()) << "item " << item_id << " of " << table;
    EXPECT_FALSE(IsPlaceholder(name->second, item_id))
        << "item " << item_id << " of " << table << " reads " << name->second;
  }
}

TEST(ItemCatalogueNamesTest, NoTwoItemsOfDifferentNamesShareAPicture) {
  const Json rows = CatalogueRows();
  ASSERT_GT(rows.Size(), 500u);
  struct Drawn {
    int item_id;
    std::string name;
  };
  std::map<int, Drawn> first_on;  // Picture -> the first row drawn with it, whose name the art writes.
  for (const Json& row : rows.Items()) {
    const int item_id = row["item_id"].AsInt();
    const int picture = row["icon"].IsNumber() ? row["icon"].AsInt() : item_id;
    const auto [kept, is_first] = first_on.try_emplace(picture, Drawn{item_id, row["name"].AsString()});
    if (is_first) continue;
    EXPECT_EQ(kept->second.name, row["name"].AsString())
        << "items " << kept->second.item_id << " and " << item_id << " are drawn with picture " << picture;
  }
}

}  // namespace
}  // namespace ostrel::testserver
