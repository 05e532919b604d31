#include "engine/resources/AssetCache.h"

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
  for (const auto& c : cases) EXPECT_EQ(ReadImageSize(files.Write("image", c.bytes)), c.size) << &c - cases;
}

TEST_F(AssetCacheTest, SurvivesBrokenIndexesAndRefusesPathsThatClimb) {
  files.Write("res/photo.json", "{");
  EXPECT_EQ(assets.getAtlas(PHOTO), nullptr);
  files.Write("res/photo.json",
              R"({"frames": {"in": {"rect": [0, 0, 64, 48]}, "out": {"rect": [1, 0, 64, 48]}}})");
  EXPECT_EQ(assets.getAtlas(PHOTO)->frames.size(), 1U);
  EXPECT_EQ(assets.getTexture("res/../res/photo.png"), nullptr);
  EXPECT_EQ(log.Errors().size(), 3U);
}

TEST_F(AssetCacheTest, AnAtlasFoundThroughAFrameStaysWhileThatFrameShows) {
  SpriteFramePtr frame = assets.getSpriteFrame(BOX);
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

}  // namespace
}  // namespace ostrel
