// The head picker against the real server: a photo from the device's album goes up in both sizes and its keys
// to the game server, which keeps them: at the next login, on another device and after a restart of the
// server on its store, the head bar shows the uploaded head, and another player's client holds its keys; a
// failed upload cancels the other and lets the pair go again; closing during the uploads sends no keys.

#include <gmock/gmock.h>

#include <filesystem>

#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/roleold/ChangeHeadView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/AvatarManager.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "native/AvatarPhotos.h"
#include "native/headless/HeadlessBinder.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel::test {
namespace {

using testing::Contains;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

class ChangeHeadRoadTest : public testing::Test {
 protected:
  void StartServer() {
    server.reset();
    server.emplace(std::vector<std::string>{"--db", store.path() + "world.db"});
  }
  void Enter() {
    StartServer();
    client.emplace(TestOptions{.operator_url = server->Url(), .game_port = server->GamePort()});
    ASSERT_TRUE(EnterWithNewRole(*client, "Hero"));
    role_id = GameVoManager::Instance->GetMainRoleVo().RoleId();
    ASSERT_NE(role_id, 0u);
    view.emplace();
    view->Open();
    ASSERT_TRUE(client->RunUntil([this] { return view->IsLoaded(); }));
  }
  XButton& Button(std::string_view name) { return view->ui.Button(name); }
  // Taps a button once a tap reaches it: the window has finished opening.
  void Press(std::string_view name) {
    ASSERT_TRUE(client->RunUntil([&] { return IsReachable(Button(name)); })) << name;
    Tap(Button(name));
  }
  void PickFromAlbum() {
    Press("btn_album");
    ASSERT_TRUE(
        client->RunUntil([this] { return !view->BigPath().empty() && Button("btn_enter").isEnabled(); }));
  }
  std::vector<Json> Posts() const {
    std::vector<Json> posts;
    for (const Json& request : server->Requests("/upload/avatar/"))
      if (request["method"].AsString() == "POST") posts.push_back(request);
    return posts;
  }
  // Whether the main screen draws the picture of `path` (the head bar's head).
  static bool MainScreenShows(const std::string& path) {
    if (MainuiCtrl::Instance == nullptr || MainuiCtrl::Instance->GetView() == nullptr) return false;
    const Node* root = MainuiCtrl::Instance->GetView()->GetRootNode();
    if (root == nullptr) return false;
    return std::ranges::any_of(FindAll<XImage>(root), [&](const auto& image) {
      return image->getTexturePath() == path && image->isVisible();
    });
  }
  std::string AvatarPath(bool is_big) const {
    return fmt::format("/upload/avatar/{}/{}", role_id >> 20, AvatarManager::GetFileName(role_id, is_big));
  }

  TempDir store;
  std::optional<ServerProcess> server;
  std::optional<TestClient> client;
  std::optional<OwnedView<ChangeHeadView>> view;
  uint32_t role_id = 0;
};

TEST_F(ChangeHeadRoadTest, APhotoGoesUpInBothSizesAndShowsBackAlsoAfterARestart) {
  Enter();
  EXPECT_FALSE(Button("btn_enter").isEnabled());
  EXPECT_FALSE(Button("btn_default_avatar").isEnabled()) << "no custom head yet";
  PickFromAlbum();
  EXPECT_EQ(view->ui.Image("img_head").getTexturePath(), view->BigPath());
  const int big_key = AvatarManager::getFileKey(view->BigPath());
  const int small_key = AvatarManager::getFileKey(AvatarPhotos::PickFolder() + "avatar_small.jpg");
  ASSERT_NE(big_key, small_key);

  Press("btn_enter");
  EXPECT_EQ(view->UploadingCount(), 2);
  EXPECT_FALSE(Button("btn_enter").isEnabled());
  ASSERT_TRUE(
      client->RunUntil([this] { return AvatarManager::Instance->GetAvatarKey(role_id, false) != 0; }));
  EXPECT_EQ(AvatarManager::Instance->GetAvatarKey(role_id, true), big_key);
  EXPECT_EQ(AvatarManager::Instance->GetAvatarKey(role_id, false), small_key);
  EXPECT_EQ(GameVoManager::Instance->GetMainRoleVo().GetNumber("avatar_key_big"), big_key);
  EXPECT_THAT(Posts(), SizeIs(2));
  for (const bool is_big : {true, false}) {
    EXPECT_TRUE(std::ranges::any_of(Posts(), [&](const Json& post) {
      return post["path"].AsString() == AvatarPath(is_big) && post["status"].AsInt() == 200;
    })) << AvatarPath(is_big);
  }
  EXPECT_TRUE(Button("btn_default_avatar").isEnabled());

  // Without the cached files the manager fetches both back from the server.
  for (const bool is_big : {true, false})
    std::filesystem::remove(AvatarManager::GetFilePath(role_id, is_big));
  const auto head = XImage::create();
  AvatarManager::Instance->UpdateAvatarImg(*head, role_id, 1, true);
  ASSERT_TRUE(
      client->RunUntil([&] { return head->getTexturePath() == AvatarManager::GetFilePath(role_id, true); }));
  EXPECT_EQ(AvatarManager::getFileKey(AvatarManager::GetFilePath(role_id, true)), big_key);

  // The head bar shows it at once.
  EXPECT_TRUE(client->RunUntil([&] { return MainScreenShows(AvatarManager::GetFilePath(role_id, true)); }));

  // Another player, after a restart of the server on its store, holds the keys of the uploaded head.
  const std::vector<std::string> cached{AvatarManager::GetFilePath(role_id, true),
                                        AvatarManager::GetFilePath(role_id, false)};
  view.reset();
  client.reset();
  server->Kill();
  for (const std::string& path : cached) std::filesystem::remove(path);
  StartServer();
  client.emplace(TestOptions{.operator_url = server->Url(), .game_port = server->GamePort()});
  ASSERT_TRUE(EnterWithNewRole(*client, "Other", false, "bob"));
  ASSERT_TRUE(client->RunUntil([&] { return AvatarManager::Instance->GetAvatarKey(role_id, true) != 0; }));
  EXPECT_EQ(AvatarManager::Instance->GetAvatarKey(role_id, true), big_key);
  EXPECT_EQ(AvatarManager::Instance->GetAvatarKey(role_id, false), small_key);
  const auto seen = XImage::create();
  AvatarManager::Instance->UpdateAvatarImg(*seen, role_id, 1, false);
  ASSERT_TRUE(
      client->RunUntil([&] { return seen->getTexturePath() == AvatarManager::GetFilePath(role_id, false); }));
  EXPECT_EQ(AvatarManager::getFileKey(AvatarManager::GetFilePath(role_id, false)), small_key);

  // Its own player, at the next login on a device without the pictures: the head bar shows the uploaded head
  // the server's keys name, fetched again from the avatar host.
  client.reset();
  for (const std::string& path : cached) std::filesystem::remove(path);
  client.emplace(TestOptions{.operator_url = server->Url(), .game_port = server->GamePort()});
  ASSERT_TRUE(client->StartGame());
  LoginController::Instance->LoginPlatSucc("ann");
  LoginController::Instance->EnterServer(*ServerList::Load().GetLastLoginServer());
  ASSERT_TRUE(client->RunUntil(
      [] { return UserVo::Instance != nullptr && !UserVo::Instance->GetRoleList().empty(); }));
  LoginController::Instance->TryEnterGameServer(UserVo::Instance->GetRoleList().front());
  ASSERT_TRUE(client->RunUntil([] { return GameVoManager::Instance->GetMainRoleVo().RoleId() != 0; }));
  ASSERT_EQ(GameVoManager::Instance->GetMainRoleVo().RoleId(), role_id);
  EXPECT_TRUE(client->RunUntil([&] { return MainScreenShows(AvatarManager::GetFilePath(role_id, true)); }));
  EXPECT_EQ(GameVoManager::Instance->GetMainRoleVo().GetNumber("avatar_key_big"), big_key);
  EXPECT_EQ(AvatarManager::getFileKey(AvatarManager::GetFilePath(role_id, true)), big_key);
}

TEST_F(ChangeHeadRoadTest, AFailedUploadCancelsTheOtherAndThePairGoesAgain) {
  Enter();
  PickFromAlbum();
  server->InjectFault("/upload/avatar/", "error", 1);
  Press("btn_enter");
  auto& binder = static_cast<HeadlessBinder&>(*PlatformBinder::Instance);
  const size_t calls = binder.calls.size();
  Tap(Button("btn_photo"));  // Refused while the uploads run.
  EXPECT_EQ(binder.calls.size(), calls);
  ASSERT_TRUE(client->RunUntil([this] { return Button("btn_enter").isEnabled(); }));
  EXPECT_EQ(view->UploadingCount(), 0);
  EXPECT_EQ(AvatarManager::Instance->GetAvatarKey(role_id, true), 0);

  Press("btn_enter");
  ASSERT_TRUE(client->RunUntil([this] { return AvatarManager::Instance->GetAvatarKey(role_id, true) != 0; }));

  // Back to the default head: the keys go, and the picture is the profession's.
  Press("btn_default_avatar");
  EXPECT_TRUE(view->IsResetArmed());
  Press("btn_enter");
  EXPECT_EQ(AvatarManager::Instance->GetAvatarKey(role_id, true), 0);
  EXPECT_EQ(GameVoManager::Instance->GetMainRoleVo().GetNumber("avatar_key_small"), 0);
  EXPECT_FALSE(Button("btn_enter").isEnabled());
  EXPECT_TRUE(client->RunUntil([&] { return MainScreenShows(AvatarManager::GetDefaultHead(1, true, 0)); }))
      << "the head bar shows the profession's head again";
}

TEST_F(ChangeHeadRoadTest, ClosingDuringTheUploadsCancelsThemAndSendsNoKeys) {
  Enter();
  PickFromAlbum();
  Press("btn_enter");
  ASSERT_EQ(view->UploadingCount(), 2);
  view->Close();
  EXPECT_EQ(view->UploadingCount(), 0);
  client->RunFor(1);
  EXPECT_EQ(AvatarManager::Instance->GetAvatarKey(role_id, true), 0);
}

TEST_F(ChangeHeadRoadTest, APickedPrefixOutsideThePickFolderIsIgnored) {
  Enter();
  PlatformBinder::Instance->RaiseEvent(std::string(AvatarPhotos::EVENT_PICKED), "/etc/");
  EXPECT_TRUE(view->BigPath().empty());
  EXPECT_FALSE(Button("btn_enter").isEnabled());
  EXPECT_THAT(client->log.Errors(), Contains(testing::HasSubstr("a photo outside the pick folder")));
  EXPECT_FALSE(ChangeHeadView::MoveToCache("/nonexistent/a.jpg", role_id, true));
}

}  // namespace
}  // namespace ostrel::test
