/*
 * Drives the resource manager through its asynchronous loads and checks when callbacks run, how
 * long an atlas stays loaded and which files are requested over HTTP. Loads are only queued by the
 * call; the callbacks arrive while the host steps, and the fixture notes their success in order.
 * Replies come from a scripted HTTP service, so each test decides when a download ends.
 */
#include "native/ResourceMgr.h"

#include <gmock/gmock.h>

#include "native/headless/ScriptedHttpService.h"
#include "support/Stage.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

using ::testing::ElementsAre;

constexpr const char* COMMON = "res/xui/common.png";

class ResourceMgrTest : public ::testing::Test {
 protected:
  ResourceMgr::LoadCallback Note() {
    // The texture and the success flag must agree: a failed load passes null.
    return [this](const std::string&, bool success, const TexturePtr& texture) {
      EXPECT_EQ(success, texture != nullptr);
      outcomes.push_back(success);
    };
  }

  test::TestHost host;
  ResourceMgr& resources = *ResourceMgr::Instance;
  AssetCache& assets = Director::Instance->getAssets();
  std::vector<bool> outcomes;
};

TEST_F(ResourceMgrTest, AnAtlasStaysUntilEveryLoadThatFinishedIsReleased) {
  ASSERT_TRUE(resources.loadPlist("res/xui/common.plist"));
  resources.asyncLoadPlist(COMMON, Note());
  // The inner call runs first and gives the handle to abort. This load adds no outcome and needs
  // no release.
  resources.abortAsyncLoad(COMMON, resources.asyncLoadPlist(COMMON, Note()));
  resources.asyncLoadPlist("res/xui/no_such_atlas.png", Note());
  EXPECT_TRUE(outcomes.empty());
  host.RunFor(0.1);
  EXPECT_THAT(outcomes, ElementsAre(true, false));

  // The synchronous load and the first asynchronous one each count, so the atlas survives one
  // release, even with clearUnused, and goes with the second.
  resources.releasePlist(COMMON);
  resources.clearUnused();
  EXPECT_TRUE(assets.isAtlasLoaded(COMMON));
  resources.releasePlist(COMMON);
  EXPECT_FALSE(assets.isAtlasLoaded(COMMON));
}

TEST_F(ResourceMgrTest, AMissingFileIsDownloadedOnceAndAFailureIsNotRetried) {
  ScriptedHttpService& http = *host.http;
  FileUtils::Instance->setSearchPaths({UtilEx::Instance->getDataPath() + "main/data"});
  resources.setDownloadUrl("http://cdn.test/data/");
  for (const char* path : {"res/new.png", "res/new.png", "res/gone.png"})
    resources.asyncLoadTexture(path, Note());
  host.Step();
  EXPECT_TRUE(outcomes.empty());

  http.Reply("new.png", test::PngHeader(8, 8));
  http.Fail("gone.png");
  http.Poll();
  resources.asyncLoadTexture("res/gone.png", Note());
  host.Step();
  // Both waiting loads of new.png succeed from one request; gone.png fails twice but is requested
  // once.
  EXPECT_THAT(outcomes, ElementsAre(true, true, false, false));
  EXPECT_THAT(http.Urls(),
              ElementsAre("http://cdn.test/data/res/new.png", "http://cdn.test/data/res/gone.png"));
}

}  // namespace
}  // namespace ostrel
