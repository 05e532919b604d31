/*
 * Runs a phone client against a real server process and checks three kinds of download: scene
 * pictures, the resource pack and player avatars. Each test spoils some answers through server_,
 * starts the client with Launch, pumps its frames until the download settles, and then reads the
 * files or textures that resulted. Launching again on the same device_ folder shows what survived
 * on disk.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "client/events/OtherEventType.h"
#include "client/manager/AvatarManager.h"
#include "client/manager/CompPackmanager.h"
#include "client/manager/ResManager.h"
#include "engine/widgets/XImage.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"

namespace ostrel::test {
namespace {

using testing::SizeIs;

constexpr const char* SPOILERS[] = {"error", "truncate", "corrupt", "empty"};

// What a phone fetches from the real server while the game runs.
class InGameDownloadsTest : public testing::Test {
 protected:
  // A new launch on the same installation.
  [[nodiscard]] bool Launch() {
    // Only the client is replaced. The server with its faults, the device folder and sizes_ carry
    // over, so sizes_ still holds the earlier launch's entries.
    client_.reset();
    client_.emplace(TestOptions{
        .platform = Platform::ANDROID, .operator_url = server_.Url(), .data_path = device_.path()});
    return client_->StartGame();
  }

  int64_t EnterScene(int scene_id) {
    return ResManager::Instance->ChangeScene(
        scene_id, [this](const std::string&, int64_t size) { sizes_.push_back(size); });
  }

  // Frames of a tenth of a second hurry the rests between attempts; time-outs run on the real clock.
  [[nodiscard]] bool FetchPack() {
    // A true result means only that downloading stopped, not that the pack is whole.
    GlobalEventSystem->Fire(OtherEventType::MIAN_ROLE_LEVEL_CHANGE, 30);
    return client_->RunUntil([] { return !CompPackmanager::Instance->IsDownloading(); }, 0.1);
  }

  // Members are destroyed in reverse order, so client_ goes first, while the vector its callbacks
  // write to, its folder and its server still exist.
  ServerProcess server_;
  TempDir device_;
  std::vector<int64_t> sizes_;
  std::optional<TestClient> client_;
};

TEST_F(InGameDownloadsTest, ASceneArrivesWholeOverABadNetworkAndStays) {
  constexpr size_t PICTURES = 1 + 10 * 12;
  ASSERT_TRUE(Launch());
  for (const char* kind : SPOILERS) server_.InjectFault("/cdn2/", kind, 2);
  server_.InjectFault("/cdn2/", "delay", 1, Json::Object({{"seconds", 0.2}}));

  const int64_t total = EnterScene(1);
  ASSERT_TRUE(client_->RunUntil([&] { return sizes_.size() == PICTURES; }));
  EXPECT_EQ(std::reduce(sizes_.begin(), sizes_.end()), total);
  // Four kinds of fault, twice each, spoil 8 answers under /cdn2/, and each sends one request
  // here. The delay only slows an answer, so it adds none.
  EXPECT_THAT(server_.Requests("/cdn/dev/1.0.0/0/data/res/scene/"), SizeIs(2 * std::size(SPOILERS)));
  const auto tile = XImage::create("res/scene/1/front/pic9_11.jpg", false);
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->getContentSize(), (Size{512, 512}));

  ASSERT_TRUE(Launch());
  EXPECT_EQ(EnterScene(1), 0);
}

TEST_F(InGameDownloadsTest, ATileThatNeverArrivesFailsTheSceneAndIsAllThatTheNextLaunchNeeds) {
  ASSERT_TRUE(Launch());
  // Changes the stored content itself, so unlike a counted fault it outlasts every retry.
  server_.Control("content_put",
                  Json::Object({{"key", "data/res/scene/1/front/pic3_4.jpg"}, {"text", "spoilt"}}));
  EnterScene(1);
  // A size of zero or less reports the failure. The empty check comes first because back() on an
  // empty vector is undefined.
  ASSERT_TRUE(client_->RunUntil([&] { return !sizes_.empty() && sizes_.back() <= 0; }));

  ASSERT_TRUE(Launch());
  EXPECT_EQ(EnterScene(1), ResManager::UNLISTED_SIZE);
}

TEST_F(InGameDownloadsTest, ThePackIsFinishedOnlyOnceEveryFileIsSound) {
  const Json files =
      Json::Object({{"data/res/a.txt", "first"}, {"data/res/b.txt", "second"}, {"data/res/c.txt", "third"}});
  server_.Control("pack_publish", Json::Object({{"version", 2}, {"files", files}}));
  ASSERT_TRUE(Launch());
  for (const char* kind : SPOILERS) server_.InjectFault("/cdn/dev/1.0.0/0/data/res/a.txt", kind);
  // Lasts until http_clear_faults, so the first fetch ends with a.txt in place and b.txt absent.
  server_.InjectFault("/cdn/dev/1.0.0/0/data/res/b.txt", "corrupt", ServerProcess::FOR_GOOD);

  ASSERT_TRUE(FetchPack());
  EXPECT_EQ(FileUtils::Instance->getStringFromFile("res/a.txt"), "first");
  EXPECT_FALSE(FileUtils::Instance->isFileExist("res/b.txt"));
  EXPECT_FALSE(CompPackmanager::IsDownCompPack());

  server_.Control("http_clear_faults");
  ASSERT_TRUE(Launch());
  ASSERT_TRUE(FetchPack());
  EXPECT_EQ(FileUtils::Instance->getStringFromFile("res/b.txt"), "second");

  ASSERT_TRUE(Launch());
  EXPECT_TRUE(CompPackmanager::IsDownCompPack());
}

TEST_F(InGameDownloadsTest, AnUploadedAvatarIsShownOnceADownloadOfItDecodes) {
  // 1048576 + 5 = 1048581, the number in the faulted avatar path below; change both together.
  constexpr uint32_t ROLE = (1 << 20) + 5;
  ASSERT_TRUE(Launch());
  bool uploaded = false;
  ASSERT_TRUE(HttpClient::Instance->Upload(
      AvatarManager::GetFileUrl(ROLE, true), "res/xui/login/loading_bg_first.jpg",
      [&](const std::string&, const std::string&, int64_t size) { uploaded = size > 0; }));
  ASSERT_TRUE(client_->RunUntil([&] { return uploaded; }));

  AvatarManager& avatars = *AvatarManager::Instance;
  // A placeholder key, which the good download must replace with the key of the uploaded picture.
  avatars.SetAvatarKey(ROLE, 1, 1);
  const auto head = XImage::create();
  int failures = 0;
  for (const char* kind : SPOILERS) {
    server_.InjectFault("/upload/avatar/1/1048581_big.jpg", kind);
    avatars.UpdateAvatarImg(*head, ROLE, 1, true);
    // The log count is cumulative: the first round waits for 1 entry, the fourth for 4.
    ASSERT_TRUE(client_->RunUntil([&] { return client_->log.Count("avatar not loaded") > failures; }))
        << kind;
    ++failures;
    EXPECT_EQ(head->getTexturePath(), "res/xui/head/big_1.png");
  }

  avatars.UpdateAvatarImg(*head, ROLE, 1, true);
  ASSERT_TRUE(
      client_->RunUntil([&] { return head->getTexturePath() == AvatarManager::GetFilePath(ROLE, true); }));
  EXPECT_EQ(avatars.GetAvatarKey(ROLE, true),
            AvatarManager::getFileKey("res/xui/login/loading_bg_first.jpg"));
}

}  // namespace
}  // namespace ostrel::test
