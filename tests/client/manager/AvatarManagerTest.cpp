/*
 * Shows avatars through scripted HTTP answers and checks when a picture is downloaded, cached or
 * replaced by a default head. A role's keys decide: with none the default head is used, and
 * otherwise a cached file counts as current if its key matches. Update asks for the picture, and
 * Answer delivers the reply in the same call. Files are written to the test's own data directory,
 * so tests can prepare or inspect the cache.
 */
#include "client/manager/AvatarManager.h"

#include <gmock/gmock.h>

#include "client/Globals.h"
#include "engine/base/Files.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "support/LogCapture.h"
#include "support/PackagedFile.h"
#include "support/TestHost.h"

namespace ostrel::test {
namespace {

// The value is 3145735. The upper bits, 3, name the folder in the URL and the whole number names
// the file.
constexpr uint32_t ROLE = (3 << 20) + 7;
constexpr const char* URL = "http://host/avatar/3/3145735_big.jpg";
constexpr const char* DEFAULT_HEAD = "res/xui/head/big_2_1.png";
constexpr Size SMALL{48, 48};

class AvatarManagerTest : public testing::Test {
 protected:
  // The manager is a member and already exists when this runs, so it has to read the address
  // later, when it needs it.
  AvatarManagerTest() { GLOBAL_CONFIG.param_list.Set("upload_url", "http://host"); }

  static std::string Picture(const char* name) {
    return ReadFile(PackagedFile(fmt::format("res/xui/head/{}.png", name))).value();
  }
  void Update(int prof = 12) { avatars_->UpdateAvatarImg(*image_, ROLE, prof, true, true, 1); }
  void Answer(const std::string& body) {
    host_.http->Reply(URL, body);
    http_.Update(0);
  }

  LogCapture log_;
  TestHost host_;
  HttpClient http_;
  // Optional, so that a test can destroy the manager while a download is pending.
  std::optional<AvatarManager> avatars_{std::in_place};
  std::shared_ptr<XImage> image_ = XImage::create();
  // Declared after the host, whose data directory must be in place before a cache path is formed.
  const std::string cached_ = AvatarManager::GetFilePath(ROLE, true);
};

TEST_F(AvatarManagerTest, ARoleWithoutKeysShowsTheHeadOfItsBaseProfession) {
  avatars_->SetAvatarKey(ROLE, 1, 2);
  EXPECT_EQ(avatars_->isDefaultImg(ROLE), 2);
  avatars_->SetAvatarKey(ROLE, 0, 0);
  // Changing a key does not give keys to a role without them: the default head stays and nothing
  // is requested.
  avatars_->ChangeAvatarKey(ROLE, 5, true);
  Update();
  EXPECT_EQ(image_->getTexturePath(), DEFAULT_HEAD);
  EXPECT_TRUE(image_->isGrey());

  Update(0);
  EXPECT_EQ(image_->getTexturePath(), DEFAULT_HEAD);

  const auto button = std::make_shared<XButton>();
  avatars_->UpdateAvatarBtn(*button, ROLE, 3, false);
  EXPECT_EQ(button->getImage().path(), "res/xui/head/small_3.png");
  EXPECT_TRUE(host_.http->History().empty());
}

TEST_F(AvatarManagerTest, DownloadsOnceThenKnowsTheCachedFileByItsKey) {
  avatars_->SetAvatarKey(ROLE, 1, 2);
  Update();
  // The second call, with another profession, neither changes the picture shown during the wait
  // nor sends a second request.
  Update(1);
  EXPECT_EQ(image_->getTexturePath(), DEFAULT_HEAD);

  Answer(Picture("big_3"));
  EXPECT_EQ(image_->getTexturePath(), cached_);
  // The key of the stored file takes the place of the 1 set above, so the next update recognises
  // the file. The small picture's key stays 2.
  EXPECT_EQ(avatars_->GetAvatarKey(ROLE, true), AvatarManager::getFileKey(cached_));
  EXPECT_EQ(avatars_->GetAvatarKey(ROLE, false), 2);

  // A new upload replaces the cached file under the same name.
  WriteFileAtomic(cached_, Picture("small_1"));
  avatars_->ChangeAvatarKey(ROLE, AvatarManager::getFileKey(cached_), true);
  Update();
  // The path is the same as before, so the size is what proves that the new content was loaded.
  EXPECT_EQ(image_->getContentSize(), SMALL);
  EXPECT_THAT(host_.http->Urls(), testing::ElementsAre(URL));
}

TEST_F(AvatarManagerTest, ABadDownloadKeepsTheCachedFileAndFreesTheWidget) {
  WriteFileAtomic(cached_, Picture("small_1"));
  avatars_->SetAvatarKey(ROLE, 1, 2);
  Update();
  // The first 200 bytes are not a whole picture. The cached file must survive, and the widget must
  // be free to ask again, as it does below.
  Answer(Picture("big_3").substr(0, 200));
  EXPECT_TRUE(log_.Contains("avatar not loaded"));
  EXPECT_EQ(ReadFile(cached_), Picture("small_1"));
  EXPECT_EQ(image_->getTexturePath(), DEFAULT_HEAD);

  Update();
  Answer(Picture("big_3"));
  EXPECT_EQ(image_->getTexturePath(), cached_);
}

TEST_F(AvatarManagerTest, ARefusedDownloadChangesNothing) {
  // Takes the place of the address set by the fixture, before the first update builds a URL from
  // it.
  GLOBAL_CONFIG.param_list.Set("upload_url", "file:///etc");
  avatars_->SetAvatarKey(ROLE, 1, 2);
  Update();
  EXPECT_EQ(image_->getTexturePath(), "");
}

TEST_F(AvatarManagerTest, ADownloadEndsWithItsCancellationOrTheManager) {
  avatars_->SetAvatarKey(ROLE, 1, 2);
  Update();
  avatars_->CancelUpdateAvatar(*image_);
  EXPECT_EQ(host_.http->PendingCount(), 0);
  // A cancelled widget can start again; this second request is there to be ended by the manager's
  // destruction.
  Update();
  EXPECT_EQ(host_.http->PendingCount(), 1);
  avatars_.reset();
  EXPECT_EQ(host_.http->PendingCount(), 0);
}

TEST_F(AvatarManagerTest, AWidgetMayDieWhileItsPictureIsOnTheWay) {
  avatars_->SetAvatarKey(ROLE, 1, 2);
  Update();
  image_.reset();
  Answer(Picture("big_3"));
  // The download belongs to the role and not to the widget, so the file is still stored for the
  // next one.
  EXPECT_EQ(ReadFile(cached_), Picture("big_3"));
}

}  // namespace
}  // namespace ostrel::test
