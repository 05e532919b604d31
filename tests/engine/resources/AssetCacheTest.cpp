/*
 * Feeds the stage's asset cache small files and checks what it loads, keeps, refuses and reports.
 * An asynchronous load calls back from a later director.Tick and not from the call that asks for
 * it, so the tests tick before they check. The captured log shows how often a failure is reported,
 * which matters because widgets may ask for the same picture at every frame.
 */
#include "engine/resources/AssetCache.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "engine/resources/AssetFiles.h"
#include "support/LogCapture.h"
#include "support/Stage.h"

namespace ostrel {
namespace {

using namespace std::string_literals;

class AssetCacheTest : public test::Stage {
 protected:
  AssetCache& assets = director.getAssets();
  test::LogCapture log;
};

TEST_F(AssetCacheTest, ReadsTheSizeOfImagesAndOfNothingElse) {
  // A PNG states its height in bytes 20 to 23, so a header cut to 22 bytes has no complete size. A
  // width of zero counts as no size either.
  const struct {
    std::string bytes;
    std::optional<Size> size;
  } cases[] = {
      {test::PngHeader(300, 7), Size{300, 7}},
      {"\xFF\xD8\xFF\xE0\0\4ab\xFF\xC0\0\x11\x08\0\x07\x01\x2C"s, Size{300, 7}},
      {test::PngHeader(300, 7).substr(0, 22), {}},
      {test::PngHeader(0, 7), {}},
      {"\xFF\xD8\xFF\xE0\0\0"s, {}},
      {"<html>", {}},
  };
  // Each case overwrites the same file, and the number printed on failure is the row.
  for (const auto& c : cases) EXPECT_EQ(ReadImageSize(files.Write("image", c.bytes)), c.size) << &c - cases;
}

TEST_F(AssetCacheTest, SurvivesBrokenIndexesAndRefusesPathsThatClimb) {
  files.Write("res/photo.json", "{");
  EXPECT_EQ(assets.getAtlas(PHOTO), nullptr);
  // The frame "out" starts one texel further right than "in" at the same width, so it leaves the
  // picture. It alone is dropped, and the atlas stays usable. The earlier failure must not stick,
  // since this second call has to read the new index.
  files.Write("res/photo.json",
              R"({"frames": {"in": {"rect": [0, 0, 64, 48]}, "out": {"rect": [1, 0, 64, 48]}}})");
  EXPECT_EQ(assets.getAtlas(PHOTO)->frames.size(), 1U);
  EXPECT_EQ(assets.getTexture("res/../res/photo.png"), nullptr);
  EXPECT_EQ(log.Errors().size(), 3U);
}

TEST_F(AssetCacheTest, AnAtlasFoundThroughAFrameStaysWhileThatFrameShows) {
  SpriteFramePtr frame = assets.getSpriteFrame(BOX);
  // A weak pointer watches the texture without keeping it alive, so it can show that the last
  // removal really frees it.
  const std::weak_ptr texture = frame->texture;
  assets.removeUnusedAtlases();
  EXPECT_TRUE(assets.isAtlasLoaded(ATLAS));
  frame.reset();
  assets.removeUnusedAtlases();
  EXPECT_TRUE(texture.expired());
}

TEST_F(AssetCacheTest, ACallbackMayAbortAndStartLoads) {
  std::string calls;
  int second = 0;
  // The first callback aborts a load that is already waiting, so "b" never appears. The load it
  // starts itself calls back in the next tick, not in this one.
  assets.asyncLoadAtlas(ATLAS, [&](const auto&...) {
    calls += "a";
    assets.abortAsyncLoad(second);
    assets.asyncLoadAtlas(ATLAS, [&](const auto&...) { calls += "c"; });
  });
  second = assets.asyncLoadTexture(PHOTO, [&](const auto&...) { calls += "b"; });
  director.Tick(0);
  EXPECT_EQ(calls, "a");
  director.Tick(0);
  EXPECT_EQ(calls, "ac");
}

// A guarded load calls back while its guard lives, holding it through the call, and never after it died; an
// atlas is found by its index's name as by its image's, cached or not.
TEST_F(AssetCacheTest, AGuardedLoadCallsBackOnlyWhileItsGuardLives) {
  auto alive = std::make_shared<int>(0);
  auto gone = std::make_shared<int>(0);
  std::string calls;
  assets.asyncLoadAtlas(
      "res/ui.json",
      [&, raw = alive.get()](const auto&, bool success, const auto&) {
        calls += success ? "a" : "-";
        alive.reset();  // The guard keeps it until the call returns.
        *raw += 1;
      },
      alive);
  assets.asyncLoadAtlas(
      "res/ui.png", [&](const auto&...) { calls += "g"; }, gone);
  // The load is already under way, but its guard dies before the tick, so "g" must not appear.
  gone.reset();
  director.Tick(0);
  EXPECT_EQ(calls, "a");
  EXPECT_EQ(alive, nullptr);
  EXPECT_TRUE(assets.isAtlasLoaded("res/ui.json"));
  EXPECT_TRUE(assets.isAtlasLoaded("res/ui"));
  // A name that merely begins like the atlas's must not match.
  EXPECT_FALSE(assets.isAtlasLoaded("res/u.png"));
  EXPECT_EQ(assets.getAtlas("res/ui.json"), assets.getAtlas(ATLAS));
}

// A sprite whose sheet is missing asks for it again at every frame: the disk and the fetcher are asked once,
// and the log says it once, until the file is forgotten because it has arrived.
TEST_F(AssetCacheTest, AMissingPictureIsLookedForOnceAndLoggedOnceUntilItIsForgotten) {
  std::map<std::string, int> looked_up;
  // Counts the lookups of each path and returns an empty path for a file that is not on disk.
  assets.setPathResolver([&](const std::string& path) {
    ++looked_up[path];
    return std::filesystem::exists(files.path() + path) ? files.path() + path : "";
  });
  std::vector<std::string> fetched;
  // Reports completion at once without delivering a file, so every fetch ends in a miss.
  assets.setFetcher([&](const std::string& path, std::function<void()> done) {
    fetched.push_back(path);
    done();
  });
  int failures = 0;
  for (int frame = 0; frame < 30; ++frame) {
    assets.asyncLoadAtlas("res/monster/101/stand_4.png", [&](const std::string&, bool success, const auto&) {
      failures += success ? 0 : 1;
    });
    director.Tick(1.0 / 30);
  }
  // Every request still hears of its failure, although the search behind it is not repeated.
  EXPECT_EQ(failures, 30);
  EXPECT_THAT(fetched, testing::ElementsAre("res/monster/101/stand_4.png", "res/monster/101/stand_4.json"));
  EXPECT_LE(looked_up["res/monster/101/stand_4.json"], 2);
  EXPECT_EQ(log.Count("res/monster/101/stand_4.png"), 1);
  EXPECT_TRUE(assets.isMissing("res/monster/101/stand_4.png"));

  files.Write("res/monster/101/stand_4.png", test::PngHeader(8, 8));
  files.Write("res/monster/101/stand_4.json", R"({"animations": {"a": [{"rect": [0, 0, 8, 8]}]}})");
  // Naming the picture is enough to have its index looked for again too; the load below needs
  // both.
  assets.forgetTexture("res/monster/101/stand_4.png");
  bool loaded = false;
  assets.asyncLoadAtlas("res/monster/101/stand_4.png",
                        [&](const std::string&, bool success, const auto&) { loaded = success; });
  director.Tick(0);
  EXPECT_TRUE(loaded);
}

TEST_F(AssetCacheTest, APictureThatAWidgetAsksForAgainIsReportedMissingOnce) {
  for (int call = 0; call < 5; ++call) {
    EXPECT_EQ(AssetCache::Picture("res/xui/item/9999.png", false), nullptr);
    EXPECT_EQ(AssetCache::Picture("res/xui/item/9999.png", true), nullptr);
  }
  // Ten calls leave two lines, one for each value of the second argument.
  EXPECT_EQ(log.Count("res/xui/item/9999.png"), 2);
}

}  // namespace
}  // namespace ostrel
