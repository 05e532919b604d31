// The content folder of the real server as the whole resource pack: a phone downloads every file below it, by
// its path there, and the pack counts as finished; the files are read from the folder as they are asked for.

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

#include "client/events/OtherEventType.h"
#include "client/manager/CompPackmanager.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/TestClient.h"

namespace ostrel::test {
namespace {

// A content folder of a few files, one of them in a folder of its own.
struct PackFolder {
  PackFolder() {
    std::filesystem::create_directories(folder.path() + "data/res/pack/deep");
    folder.Write("data/res/pack/first.txt", "the first file");
    folder.Write("data/res/pack/deep/second.txt", "the second file");
  }
  TempDir folder;
};

class ContentFolderPackTest : public testing::Test {
 protected:
  [[nodiscard]] bool Launch() {
    client_.reset();
    client_.emplace(TestOptions{
        .platform = Platform::ANDROID, .operator_url = server_.Url(), .data_path = device_.path()});
    return client_->StartGame();
  }
  [[nodiscard]] bool FetchPack() {
    GlobalEventSystem->Fire(OtherEventType::MIAN_ROLE_LEVEL_CHANGE, 30);
    return client_->RunUntil([] { return !CompPackmanager::Instance->IsDownloading(); }, 0.1);
  }

  PackFolder pack_;
  ServerProcess server_{{"--content", pack_.folder.path()}};
  TempDir device_;
  std::optional<TestClient> client_;
};

TEST_F(ContentFolderPackTest, APhoneDownloadsEveryFileOfTheFolderAsThePack) {
  ASSERT_TRUE(Launch());
  ASSERT_TRUE(FetchPack());
  EXPECT_EQ(FileUtils::Instance->getStringFromFile("res/pack/first.txt"), "the first file");
  EXPECT_EQ(FileUtils::Instance->getStringFromFile("res/pack/deep/second.txt"), "the second file");
  EXPECT_TRUE(CompPackmanager::IsDownCompPack());
  EXPECT_THAT(server_.Requests("/cdn/dev/1.0.0/0/data/res/pack/"), testing::SizeIs(2));
}

}  // namespace
}  // namespace ostrel::test
