/*
 * Tests how entering a scene downloads the map pictures that are not on the device yet. Enter
 * calls ChangeScene, which returns the bytes expected, and the progress callback collects each
 * path with its size in reports_. Replies are scripted on ui_.http, and Run advances the HTTP
 * client and the UI together, so transfers move only while Run is stepping. The constructor writes
 * the configuration and scene files that the manager looks up.
 */
#include "client/manager/ResManager.h"

#include <gmock/gmock.h>

#include "client/Globals.h"
#include "client/agent/AgentAdapter.h"
#include "client/utils/HttpClient.h"
#include "engine/base/Files.h"
#include "support/PackagedFile.h"
#include "support/Publication.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

constexpr int FOR_GOOD = ScriptedHttpService::FOR_GOOD;
constexpr int64_t UNLISTED = 10240;

// Scenes 1 and 2 share a map of 2 x 3 tiles; scene 3 has only an overview picture, and 4 takes its size from
// 6001.
class ResManagerTest : public testing::Test {
 protected:
  ResManagerTest() {
    GLOBAL_CONFIG.package_info = {"1.0", {"dev"}};
    GLOBAL_CONFIG.param_list = Json::Object({{"update_url", "http://cdn"}, {"update_url2", "http://alt"}});
    InitSearchPath(false);
    Install("config/config_map.json", R"({"1": {"id": 1, "res_id": 1}, "2": {"id": 2, "res_id": 1},
        "3": {"id": 3, "res_id": 3}, "4": {"id": 4, "res_id": 1101}, "5": {"id": 5}, "6": {"id": 6, "res_id": 1102},
        "6001": {"id": 6001, "res_id": 1101}})");
    // 513 x 1536 gives 2 x 3 tiles of 512 pixels: one pixel beyond 512 already needs a second
    // column, while 1536 is exactly three rows. With the overview picture that makes seven files.
    InstallScene(1, 513, 1536);
    InstallScene(6001, 1, 1);
    for (const int scene_id : {2, 3, 4, 5, 6}) InstallScene(scene_id, 0, 0);
  }

  void InstallScene(int id, int width, int height) {
    Install(fmt::format("config/scenes/scene_{}.json", id),
            Json::Object({{"id", id}, {"width", width}, {"height", height}}).Dump());
  }
  void Install(const std::string& name, std::string_view text) {
    ui_.data_dir.Write("main/data/data/" + name, text);
  }
  int64_t Enter(int scene_id) {
    return manager_.ChangeScene(
        scene_id, [this](const std::string& path, int64_t size) { reports_.emplace_back(path, size); });
  }
  void Run(int frames) {
    for (; frames > 0; --frames) {
      http_.Update(FRAME);
      ui_.Step();
    }
  }

  TestUi ui_;
  HttpClient http_;
  ResManager manager_;
  // A real image, because a body that is no picture is refused and fetched again.
  const std::string picture_ = ReadFile(PackagedFile("res/xui/head/small_1.png")).value();
  std::vector<std::pair<std::string, int64_t>> reports_;
};

TEST_F(ResManagerTest, FetchesWhatIsMissingColumnByColumnAndReportsTheListedSizes) {
  // small.jpg is listed with 77 bytes. The size 0 of pic1_2.jpg counts like a missing entry and is
  // replaced by the assumed size.
  ui_.data_dir.Write("main/list.zip", ZippedList(R"({["data/res/scene/1/small.jpg"]={t=1,v=2,s=77},
                                                     ["data/res/scene/1/front/pic1_2.jpg"]={t=1,v=2,s=0}})"));
  ui_.data_dir.Write("main/data/res/scene/1/front/pic0_1.jpg", picture_);
  // A picture counts as present under either root, main or ext, which leaves five of the seven to
  // fetch.
  ui_.data_dir.Write("ext/data/res/scene/1/front/pic1_0.jpg", picture_);
  // 77 + 4 * 10240 = 41037 bytes.
  EXPECT_EQ(Enter(1), 77 + 4 * UNLISTED);

  ui_.http->Reply("http://alt/dev/1.0/0/data/res/scene/1/", picture_, FOR_GOOD);
  Run(2);
  EXPECT_THAT(reports_, ElementsAre(Pair("scene/1/small.jpg", 77), Pair("scene/1/front/pic0_0.jpg", UNLISTED),
                                    Pair("scene/1/front/pic0_2.jpg", UNLISTED),
                                    Pair("scene/1/front/pic1_1.jpg", UNLISTED),
                                    Pair("scene/1/front/pic1_2.jpg", UNLISTED)));
  EXPECT_EQ(FileUtils::Instance->getStringFromFile("res/scene/1/front/pic1_2.jpg"), picture_);
}

TEST_F(ResManagerTest, LooksAtEachKnownPictureSetOnce) {
  // The cases share one manager, so their order matters. Scene 1 asks for seven pictures once;
  // scene 2 uses the same res_id and finds nothing left to do. Scene 4 has no size of its own and
  // gets one tile plus the overview from 6001. Scene 5 names no res_id and 99 does not exist.
  const struct {
    int scene_id;
    int pictures;
  } cases[] = {{1, 7}, {1, 0}, {2, 0}, {4, 2}, {5, 0}, {6, 0}, {99, 0}};
  for (const auto& [scene_id, pictures] : cases) EXPECT_EQ(Enter(scene_id), pictures * UNLISTED) << scene_id;
}

TEST_F(ResManagerTest, AChannelMayForbidDownloads) {
  // The channel is never handed to the manager; its binding is what makes it the one consulted,
  // for as long as the object lives.
  struct Channel : AgentAdapter {
    bool IsDynamicDownloadRes() const override { return false; }
    Binding binding{*this};
  } channel;
  EXPECT_EQ(Enter(1), 0);
}

TEST_F(ResManagerTest, RunsSixTransfersAtMostAndKeepsALaterSceneForTheNextBatch) {
  Enter(1);
  Run(2);
  // The seventh picture waits for a free slot.
  EXPECT_EQ(ui_.http->PendingCount(), 6);

  Enter(3);
  ui_.http->Reply("/scene/1/front/", picture_, FOR_GOOD);
  Run(4);
  // All six tiles are done and only the overview of scene 1 is outstanding. Slots are free, yet
  // scene 3 must wait until the whole batch is over.
  EXPECT_THAT(reports_, SizeIs(6));
  EXPECT_THAT(ui_.http->Urls("/scene/3/"), IsEmpty());

  ui_.http->Reply("/scene/1/small", picture_);
  Run(1);
  EXPECT_THAT(ui_.http->Urls("/scene/3/"), SizeIs(1));
}

TEST_F(ResManagerTest, GivesUpAfterTenAttemptsAtAlternatingAddresses) {
  // Five failed transfers and then five bodies that are no picture: both kinds count towards the
  // same ten attempts.
  ui_.http->Fail("small.jpg", 5);
  ui_.http->Reply("small.jpg", "no picture", FOR_GOOD);
  Enter(3);
  Run(20);
  const auto urls = ui_.http->Urls();
  ASSERT_THAT(urls, SizeIs(10));
  for (size_t i = 0; i < urls.size(); ++i)
    EXPECT_TRUE(urls[i].starts_with(i % 2 == 0 ? "http://alt/" : "http://cdn/"));
  EXPECT_THAT(reports_, ElementsAre(Pair("scene/3/small.jpg", HTTP_FAILED)));
  EXPECT_EQ(ui_.log.Count("load fail:"), 1);
  EXPECT_FALSE(FileUtils::Instance->isFileExist("res/scene/3/small.jpg"));
}

TEST_F(ResManagerTest, APictureThatCannotBeInstalledIsAFailure) {
  // A file in the place of the folder makes every install fail although the download itself is
  // good.
  ui_.data_dir.Write("main/data/res/scene/3", "a file where the folder belongs");
  ui_.http->Reply("small.jpg", picture_, FOR_GOOD);
  Enter(3);
  Run(20);
  EXPECT_THAT(reports_, ElementsAre(Pair("scene/3/small.jpg", HTTP_FAILED)));
}

TEST_F(ResManagerTest, CancellingFromTheFirstFailureSilencesTheRestAndLeavesItUsable) {
  GLOBAL_CONFIG.param_list = Json::Object();  // No address: every request is refused.
  int failures = 0;
  manager_.ChangeScene(1, [&](const std::string&, int64_t) {
    ++failures;
    // Cancels from inside the manager's own callback, while six more failures are still to come.
    manager_.CancelAll();
  });
  Run(20);
  EXPECT_EQ(failures, 1);

  // With no update_url2 set, the first attempt goes to update_url instead.
  GLOBAL_CONFIG.param_list.Set("update_url", "http://cdn");
  Enter(3);
  Run(1);
  EXPECT_THAT(ui_.http->Urls(), ElementsAre("http://cdn/dev/1.0/0/data/res/scene/3/small.jpg"));
  manager_.CancelAll();
  EXPECT_EQ(ui_.http->PendingCount(), 0);
}

TEST_F(ResManagerTest, CancellingLeavesTheDownloadsOfOthersAlone) {
  int64_t other_size = 0;
  // This transfer uses the same client but was not started by the manager, so CancelAll must leave
  // it pending and its callback intact.
  ASSERT_TRUE(
      http_.Download("http://upload/avatar.jpg", ui_.data_dir.path() + "avatar.jpg",
                     [&](const std::string&, const std::string&, int64_t size) { other_size = size; }));
  Enter(3);
  Run(1);
  manager_.CancelAll();
  EXPECT_EQ(ui_.http->PendingCount(), 1);
  ui_.http->Reply("avatar.jpg", "x");
  Run(1);
  EXPECT_EQ(other_size, 1);
  EXPECT_THAT(reports_, IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
