// What a player reads of the world's catalogue where a shop sells an item, a boss drops it or a recharge
// window's tier gives it: a name of its own, not the word of its kind and its id that tools/itemcataloguegen writes for an item the tables name
// without one ("材料·1071"); and a picture of its own, since the placeholder art writes an item's name on
// the picture its row names (its icon, else its id), so two items of different names on one picture would
// show one's name on the other's cell. Every other table that gives a player items (the forges, quests,
// dungeons, the tower, achievements, sign-in, welfare and the events) names its items the same way, and the
// client's item descriptions tell each of them with a text of its own, not the generator's stand-in.

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// Every folder below the server's config folder whose tables give a player items, and what gives them there.
struct RewardTables {
  std::string_view folder;
  std::string_view gives;
};
constexpr RewardTables REWARD_TABLES[] = {
    {"ActorEvent/", "the star-bead exchange, the experience bead, the server's mails, the city war's awards"},
    {"Equip/", "the forges: composition, advance, high advance, reincarnation, special rings, stones"},
    {"GodEquip/", "the god equipment's forge"},
    {"NpcMiscCfg/", "the NPCs' services: the matchmaker, the dungeon steward, the demon envoy"},
    {"achieve/", "the achievements"},
    {"activity/",
     "the events: sign-in, liveness, festivals, the open-server days, gift bags, recharge tiers"},
    {"activityconfig/", "the quiz"},
    {"boss/", "the bosses' drops"},
    {"camp/", "the camp war"},
    {"fuben/", "the dungeons, their rounds and sweeps"},
    {"guild/", "the guild city war"},
    {"item/", "the treasure points' exchange and the experience jade"},
    {"marry/", "the wedding's gifts"},
    {"monster/", "the monsters' drops and the advanced monsters' awards"},
    {"quest/", "the quests"},
    {"store/", "the shops"},
    {"tower/", "the tower's floors"},
    {"vip/", "the first, daily and VIP recharges and the pop-up level gifts"},
    {"welfare/", "sign-in, online time, level gifts, god packets, hang-up and the guide's gift"},
    {"wing/", "the mounts' rewards"},
};

// Fields that carry an item id in a table's row, as the catalogue generator reads them.
constexpr std::string_view ID_FIELDS[] = {"itemId", "itemid", "item_id", "awardItemId", "ringId"};

bool Holds(const std::string& text, std::string_view word) {
  return text.find(word) != std::string::npos;
}

std::string Lower(const std::string& key) {
  std::string words = key;
  std::ranges::transform(words, words.begin(), [](unsigned char c) { return std::tolower(c); });
  return words;
}

// Whether a field (by its name) holds awards (award, gift, reward), which give wherever they stand.
bool IsAwardField(const std::string& key) {
  const std::string words = Lower(key);
  return Holds(words, "award") || Holds(words, "gift") || Holds(words, "reward");
}

// Whether what a field names is taken rather than given: a cost's field (consume, cost, need) takes, and so
// does any field inside one, but not a field of awards.
bool IsCostField(const std::string& key, bool in_cost) {
  if (IsAwardField(key)) return false;
  const std::string words = Lower(key);
  return in_cost || Holds(words, "consume") || Holds(words, "cost") || Holds(words, "need");
}

struct Walk {
  bool is_shop = false;
  bool in_drop = false;   // Inside a `drop` list, whose entries are {id, count}.
  bool in_award = false;  // Inside a field of awards, where an entry without a type is {id, count} too.
  bool in_cost = false;
};

// The item ids a table gives: award entries ({type 0, id}, or {id, count} under a drop list or a field of
// awards), a row's item field and a shop's ware (`item`); none under a cost's field.
void CollectRewards(const Json& value, Walk walk, std::set<int>& ids) {
  if (value.IsObject()) {
    const auto id_of = [&](std::string_view field) {
      const Json id = value[field];
      return id.IsNumber() && id.AsInt() > 0 ? id.AsInt() : 0;
    };
    if (!walk.in_cost) {
      const bool is_award = value["type"].IsNumber() && value["type"].AsInt() == 0;
      const bool is_counted = !value.Has("type") && value.Has("count") && (walk.in_drop || walk.in_award);
      if (id_of("id") > 0 && (is_award || is_counted)) ids.insert(id_of("id"));
      for (std::string_view field : ID_FIELDS)
        if (id_of(field) > 0) ids.insert(id_of(field));
      if (walk.is_shop && id_of("item") > 0) ids.insert(id_of("item"));
    }
    for (const auto& [key, inner] : value.Members()) {
      Walk deeper = walk;
      deeper.in_drop = walk.in_drop || key == "drop";
      deeper.in_award = walk.in_award || IsAwardField(key);
      deeper.in_cost = IsCostField(key, walk.in_cost);
      CollectRewards(inner, deeper, ids);
    }
  } else if (value.IsArray()) {
    for (const Json& inner : value.Items()) CollectRewards(inner, walk, ids);
  }
}

// The description the catalogue generator writes for an item it names: the word of its kind and where it comes
// from ("材料，活动奖励所得").
bool IsStandInText(const std::string& text) {
  const size_t comma = text.find("，");
  return comma != std::string::npos && comma <= 4 * 3 /* four CJK characters */ && text.ends_with("所得") &&
         text.find("，", comma + 1) == std::string::npos;
}

TEST(ItemCatalogueNamesTest, EveryItemARewardTableGivesHasANameAndATextOfItsOwn) {
  const Json rows = CatalogueRows();
  ASSERT_GT(rows.Size(), 500u);
  std::map<int, std::string> names;
  for (const Json& row : rows.Items()) names.emplace(row["item_id"].AsInt(), row["name"].AsString());
  const std::string language = FindPackageRoot() + "data/config/language/";
  const std::optional<Json> texts = Json::Parse(ReadFile(language + "itemdesc.json").value_or(""));
  const std::optional<Json> get_ways = Json::Parse(ReadFile(language + "itemgetway.json").value_or(""));
  ASSERT_TRUE(texts && get_ways);

  const std::filesystem::path root = FindPackageRoot() + "data/config/server/config";
  std::map<std::string, std::set<int>> given;  // Table -> the items it gives.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    const std::string table = std::filesystem::relative(entry.path(), root).generic_string();
    const std::optional<Json> parsed = Json::Parse(ReadFile(entry.path().string()).value_or(""));
    ASSERT_TRUE(parsed) << table;
    std::set<int> ids;
    CollectRewards(*parsed, Walk{.is_shop = table.starts_with(SHOP_TABLES)}, ids);
    if (!ids.empty()) given.emplace(table, std::move(ids));
  }

  std::map<std::string_view, int> tables_of;  // Folder of the list -> its tables that give items.
  for (const auto& [table, ids] : given) {
    const auto* listed = std::ranges::find_if(
        REWARD_TABLES, [&](const RewardTables& r) { return table.starts_with(r.folder); });
    EXPECT_NE(listed, std::end(REWARD_TABLES)) << table << " gives items but is in no folder of the list";
    if (listed != std::end(REWARD_TABLES)) ++tables_of[listed->folder];
  }
  for (const RewardTables& folder : REWARD_TABLES)
    EXPECT_GT(tables_of[folder.folder], 0)
        << "no table of " << folder.folder << " (" << folder.gives << ") gives an item";

  // One failure a table, with the count of its items that lack a name or a text of their own.
  for (const auto& [table, ids] : given) {
    std::vector<std::string> lacking;
    for (int item_id : ids) {
      const std::string key = std::to_string(item_id);
      const auto name = names.find(item_id);
      const std::string text = (*texts)[key].AsString();
      if (name == names.end())
        lacking.push_back(key + " (not in the catalogue)");
      else if (name->second.empty() || IsPlaceholder(name->second, item_id))
        lacking.push_back(key + " (" + name->second + ")");
      else if (text.empty() || IsStandInText(text) || (*get_ways)[key].AsString().empty())
        lacking.push_back(key + " " + name->second + " (text: " + text + ")");
    }
    if (lacking.empty()) continue;
    std::string listed;
    for (const std::string& item : lacking) listed += " " + item;
    ADD_FAILURE() << table << " gives " << lacking.size() << " of its " << ids.size()
                  << " items without a name or a text of their own:" << listed;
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
