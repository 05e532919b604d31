/*
 * Checks where the manager looks for modules, how long it keeps them and how it treats bad ones.
 * The tests write modules into the fixture's data, ask for them, and let kernel time pass between
 * requests.
 */
#include "client/config/ConfigManager.h"

#include "client/config/SceneConfig.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

class ConfigManagerTest : public test::DataFixture {
 protected:
  void Wait(int seconds) { kernel_.RunFor(seconds, 1); }
};

TEST_F(ConfigManagerTest, EachFamilyReadsItsOwnFolder) {
  WriteModule("config/auto_new/x", "[1]");
  WriteModule("config/auto_new/item/x", "[2]");
  WriteModule("ui/x", "[3]");
  WriteModule("config/server/config/store/x", "[4]");

  EXPECT_EQ(manager_.GetAutoConfig("x").At(0).AsInt(), 1);
  EXPECT_EQ(manager_.GetAutoItemConfig("x").At(0).AsInt(), 2);
  EXPECT_EQ(manager_.GetUiConfig("x").At(0).AsInt(), 3);
  EXPECT_EQ(manager_.GetServerConfig("store/x").At(0).AsInt(), 4);
}

TEST_F(ConfigManagerTest, ForgetsAModuleOnlyAfterMoreThanTwoMinutesWithoutARequest) {
  WriteModule("ui/x", "[1]");
  const Json kept = manager_.GetUiConfig("x");
  // Replaces the file behind the manager's back, so a later read shows whether the kept record or
  // the file answered.
  WriteModule("ui/x", "[2]");

  Wait(120);
  // Asks by full path for what GetUiConfig loaded; both names lead to one record. Each request
  // also restarts the two minutes, so the record outlives 240 seconds in two steps of 120 and is
  // dropped only after a gap of 121.
  EXPECT_EQ(manager_.GetConfig("ui/x"), kept);
  Wait(120);
  EXPECT_EQ(manager_.GetUiConfig("x"), kept);
  Wait(121);
  EXPECT_EQ(manager_.GetUiConfig("x").At(0).AsInt(), 2);
  EXPECT_EQ(kept.At(0).AsInt(), 1);
}

TEST_F(ConfigManagerTest, SharesASceneWhileItIsInUseAndReadsItAgainAfterwards) {
  const auto kept = manager_.GetSceneConfig(1);
  WriteModule("config/scenes/scene_1", R"({"id": 1, "name": "new"})");

  Wait(120);
  EXPECT_EQ(manager_.GetSceneConfig(1), kept);
  Wait(120);
  EXPECT_EQ(manager_.GetSceneConfig(1), kept);
  Wait(121);
  // Holding `kept` does not prolong the manager's own memory; only requests do. The old record
  // stays intact for its holder.
  EXPECT_EQ(manager_.GetSceneConfig(1)->name, "new");
  EXPECT_EQ(kept->name, "新手村");
}

TEST_F(ConfigManagerTest, HasNoSceneThatIsUnlistedOrWhoseFileHoldsAnother) {
  // The file is sound but the scene is not in the list, which counts as an ordinary absence and
  // logs nothing. A listed scene whose file carries another id is an error.
  WriteModule("config/scenes/scene_36", R"({"id": 36})");
  EXPECT_EQ(manager_.GetSceneConfig(36), nullptr);
  EXPECT_THAT(log_.Errors(), testing::IsEmpty());

  WriteModule("config/scenes/scene_2", R"({"id": 3})");
  EXPECT_EQ(manager_.GetSceneConfig(2), nullptr);
  EXPECT_EQ(log_.Errors().size(), 1U);
}

TEST_F(ConfigManagerTest, LogsABadModuleAndDoesNotRememberTheFailure) {
  WriteModule("ui/truncated", R"({"a": [1,)");
  WriteModule("ui/scalar", "7");
  // A valid module just above ui/, so "../outside" would succeed if a name could climb out of its
  // folder.
  WriteModule("outside", "[1]");
  for (const char* name : {"missing", "truncated", "scalar", "../outside"}) {
    log_.Clear();
    EXPECT_TRUE(manager_.GetUiConfig(name).IsNull()) << name;
    EXPECT_TRUE(log_.Contains(name)) << name;
  }

  // The mended file is read at once, without waiting two minutes.
  WriteModule("ui/truncated", "[1]");
  EXPECT_FALSE(manager_.GetUiConfig("truncated").IsNull());
}

}  // namespace
}  // namespace ostrel
