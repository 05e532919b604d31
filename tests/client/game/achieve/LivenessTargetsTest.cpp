// Every liveness task's go button of the packaged tables leads somewhere that exists: a window of the window
// list at one of its own pages, or an NPC that the named scene places.

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/config/SceneConfig.h"
#include "client/game/achieve/AchieveTables.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

// Every page, by its name: a window's pages are named after the window ("boss_personal" of "Boss").
const std::vector<std::pair<std::string_view, int>>& Pages() {
#define OSTREL_TAB_INDEX_ROW(name, value) {#name, value},
  static const std::vector<std::pair<std::string_view, int>> PAGES{OSTREL_TAB_INDEXES(OSTREL_TAB_INDEX_ROW)};
#undef OSTREL_TAB_INDEX_ROW
  return PAGES;
}

bool IsPageOf(std::string_view view_name, int page) {
  std::string prefix;
  for (const char c : view_name) prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  prefix += '_';
  for (const auto& [name, value] : Pages())
    if (value == page && name.starts_with(prefix)) return true;
  return false;
}

std::optional<int> Number(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

class LivenessTargetsTest : public test::DataFixture {};

TEST_F(LivenessTargetsTest, EveryTaskGoesToAWindowPageOrAPlacedNpcThatExists) {
  const AchieveTables tables = AchieveTables::Load(manager_);
  std::set<int> without_target;
  int tasks = 0;
  for (const AchieveRecord& task : tables.records) {
    if (task.showPos != 2 || task.groupId != 0) continue;  // Not a liveness task.
    ++tasks;
    SCOPED_TRACE(task.name);
    if (!task.operation) {
      without_target.insert(task.id);
      continue;
    }
    const std::string_view parames = task.operation->parames;
    const size_t mark = parames.find('#');
    const std::string_view first = parames.substr(0, mark);
    const std::optional<int> second =
        mark == std::string_view::npos ? std::nullopt : Number(parames.substr(mark + 1));
    if (task.operation->oType == "view") {
      EXPECT_TRUE(ViewName::Contains(first)) << parames;
      if (mark != std::string_view::npos) EXPECT_TRUE(second && IsPageOf(first, *second)) << parames;
      continue;
    }
    ASSERT_EQ(task.operation->oType, "point");
    const std::optional<int> npc_id = Number(first);
    ASSERT_TRUE(npc_id && second) << parames;
    const auto scene = manager_.GetSceneConfig(*second);
    ASSERT_NE(scene, nullptr) << parames;
    EXPECT_TRUE(std::ranges::any_of(scene->npcs, [&](const SceneNpc& npc) { return npc.npc_id == *npc_id; }))
        << parames;
  }
  EXPECT_EQ(tasks, 24);
  // The daily login is done by coming in; the temple is not played in this world.
  EXPECT_THAT(without_target, testing::ElementsAre(84, 108));
}

}  // namespace
}  // namespace ostrel
