// The tips that the main screen's quest tracker shows beside a main quest (the client's TaskTips, by quest id)
// speak of quests this server has: each names a main quest of the quests fixture, and the item that its
// highlighted words promise is one the quest's rewards give, by the catalogue's name.

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/PackageRoots.h"

namespace ostrel::testserver {
namespace {

constexpr int MAIN_QUEST = 0;
constexpr int ITEM_REWARD = 0;
constexpr std::string_view MARK = "{wordcolor;";

Json Read(const std::string& path) {
  return Json::Parse(ReadFile(path).value_or("")).value_or(Json());
}

// The words a tip highlights: those of its first colour mark, "{wordcolor;COLOUR;WORDS}".
std::string Highlighted(const std::string& tip) {
  const size_t mark = tip.find(MARK);
  if (mark == std::string::npos) return {};
  const size_t words = tip.find(';', mark + MARK.size());
  const size_t end = tip.find('}', words);
  return words == std::string::npos || end == std::string::npos ? std::string{}
                                                                : tip.substr(words + 1, end - words - 1);
}

TEST(QuestTipsTest, EveryTipIsOfAMainQuestWhoseRewardsGiveTheItemItPromises) {
  const Json tips = Read(FindPackageRoot() + "data/config/config_other.json")["TaskTips"];
  ASSERT_GT(tips.Size(), 0u);
  const Json quests =
      Read(PackagedPath("fixtures/quests.json", "src/testserver/fixtures/quests.json"))["quests"];
  const Json items = Read(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json"))["items"];
  std::map<int, std::string> names;
  for (const Json& item : items.Items()) names[item["item_id"].AsInt()] = item["name"].AsString();
  for (const auto& [key, tip] : tips.Members()) {
    std::optional<Json> quest;
    for (const Json& row : quests.Items()) {
      if (row["task_id"].AsString() == key) quest = row;
    }
    if (!quest) {
      ADD_FAILURE() << "the tip of quest " << key << " names no quest of the fixture";
      continue;
    }
    EXPECT_EQ((*quest)["task_type"].AsInt(-1), MAIN_QUEST) << "quest " << key << " is no main quest";
    const std::string promised = Highlighted(tip.AsString());
    ASSERT_FALSE(promised.empty()) << key;
    bool given = false;
    for (const Json& reward : (*quest)["rewards"].Items()) {
      given |= reward["reward_type"].AsInt(-1) == ITEM_REWARD && names[reward["id"].AsInt()] == promised;
    }
    EXPECT_TRUE(given) << "quest " << key << " gives no " << promised;
  }
}

}  // namespace
}  // namespace ostrel::testserver
