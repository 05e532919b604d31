/*
 * Lets the player replace the head picture with a photo or go back to the default one. A pick
 * arrives from the platform through SelectAvatarCallback, which previews it and remembers the big
 * and small file; the confirm button then uploads both. When both uploads have succeeded, the new
 * keys are sent, the files move into the avatar cache and the main role's record is updated.
 * Choosing the default only sets default_ptr_flag_, and the same confirm button then clears the
 * keys instead of uploading.
 */
#include "client/game/roleold/ChangeHeadView.h"

#include <filesystem>

#include "client/config/Language.h"
#include "client/game/role/RoleAvatarKeys.h"
#include "client/game/role/RoleData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/AvatarManager.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/resources/AssetCache.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "native/AvatarPhotos.h"
#include "native/PlatformBinder.h"

namespace ostrel {
namespace {

constexpr double HEAD_SCALE = 0.92;
constexpr std::string_view KEY_BIG = "avatar_key_big";
constexpr std::string_view KEY_SMALL = "avatar_key_small";

MainRoleVo& MainRole() {
  return GameVoManager::Instance->GetMainRoleVo();
}
int MainRoleProf() {
  return static_cast<int>(MainRole().attr.GetInt(OBJ_ATTR::ACTOR_PROF));
}
int MainRoleKey(std::string_view field) {
  return static_cast<int>(MainRole().GetNumber(field));
}
// Writes a field of the main role's record, whose observers (the head bar) hear of it.
void SetMainRoleVoValue(std::string_view field, int value) {
  // Without RoleData the field is written straight to the main role's record.
  if (RoleData::Instance != nullptr)
    return RoleData::Instance->SetAttr(field, VoValue(static_cast<int64_t>(value)));
  MainRole().SetAttr(field, VoValue(static_cast<int64_t>(value)));
}

void Remind(std::string_view key) {
  SysMsgCtrl::ErrorRemind(Language::Text("Role", std::string(key)));
}

}  // namespace

ChangeHeadView::ChangeHeadView() {
  is_modal = true;
  texture_path_list = {"res/xui/role.png"};
  config_tab = {{"change_head_ui_cfg", "layout_change_head"}};
  uploader_.setCallback([this](const std::string& url, const std::string& path, int64_t size) {
    UploadCallback(url, path, size);
  });
}

ChangeHeadView::~ChangeHeadView() {
  // The bound handler captures this, so it must not outlive the window, even when the window is
  // destroyed without being closed.
  PlatformBinder::Instance->JsonBind(std::string(AvatarPhotos::EVENT_PICKED), nullptr);
}

void ChangeHeadView::LoadCallBack(int, int loaded_times) {
  // The handlers are attached on the first load only, so later calls do not add them again.
  if (loaded_times != 1) return;
  ui.Image("img_head").setScale(HEAD_SCALE);
  ui.OnClick("btn_album", [this] { OnAlbumGetHanlder(); });
  ui.OnClick("btn_photo", [this] { OnPhotoGetHanlder(); });
  ui.OnClick("btn_enter", [this] { OnAnterUploadingHandler(); });
  ui.OnClick("btn_default_avatar", [this] { OnDefaultAvatarHandler(); });
  ShowHead();
}

void ChangeHeadView::OpenCallBack() {
  PlatformBinder::Instance->JsonBind(std::string(AvatarPhotos::EVENT_PICKED),
                                     [this](const std::string& prefix) {
                                       SelectAvatarCallback(prefix);
                                       return true;
                                     });
  // A window that is still built shows the head as its layout is made.
  if (IsLoaded()) ShowHead();
}

void ChangeHeadView::ShowHead() {
  AvatarManager::Instance->UpdateAvatarImg(ui.Image("img_head"), MainRole().RoleId(), MainRoleProf(), true);
  // Nothing has been chosen yet when the head is shown afresh, so there is nothing to confirm.
  SetConfirmEnabled(false);
  Flush();
}

void ChangeHeadView::OnFlush(const FlushParams&, int) {
  // Key 0 stands for no photo, as ResetToDefaultAvatar sets it; the way back to the default opens
  // only while both keys are set.
  ui.Button("btn_default_avatar").setEnabled(MainRoleKey(KEY_BIG) != 0 && MainRoleKey(KEY_SMALL) != 0);
}

void ChangeHeadView::CloseCallBack() {
  // Uploads end with the window, and picks are taken only while it is open.
  CancelUpload();
  PlatformBinder::Instance->JsonBind(std::string(AvatarPhotos::EVENT_PICKED), nullptr);
}

void ChangeHeadView::ReleaseCallBack() {
  // The head may not exist if the layout was never built, so it is looked up and checked first.
  if (auto* head = ui.Find<XImage>("img_head")) AvatarManager::Instance->CancelUpdateAvatar(*head);
}

void ChangeHeadView::SetConfirmEnabled(bool is_enabled) {
  ui.Button("btn_enter").setEnabled(is_enabled);
}

void ChangeHeadView::OpenPicker(bool is_album) {
  // A new pick would replace the two paths while their files are still uploading, and
  // OnUploadsDone reads those paths at the end.
  if (uploading_count_ > 0) return Remind("AvatarUploading");
  const std::string_view call = is_album ? AvatarPhotos::CALL_OPEN_ALBUM : AvatarPhotos::CALL_OPEN_CAMERA;
  if (PlatformBinder::Instance->JsonCall(std::string(call)) != "true")
    Log("ChangeHeadView: no picker for", call);
}

void ChangeHeadView::SelectAvatarCallback(const std::string& prefix) {
  // The files named by this prefix are later uploaded and moved away, so a prefix outside the pick
  // folder is dropped before anything changes.
  if (!AvatarPhotos::IsPickPrefix(prefix)) {
    ErrorLog("ChangeHeadView: a photo outside the pick folder is ignored:", prefix);
    return;
  }
  avatar_path_big_ = prefix + std::string(AvatarPhotos::BIG_NAME);
  avatar_path_small_ = prefix + std::string(AvatarPhotos::SMALL_NAME);
  // A new photo can arrive under the same path as the last one, and the cached texture would then
  // still show the old picture.
  Director::Instance->getAssets().forgetTexture(avatar_path_big_);
  ui.Image("img_head").loadTexture(avatar_path_big_, false);
  SetConfirmEnabled(true);
  // A photo picked after the default was chosen wins, so confirm uploads again.
  default_ptr_flag_ = false;
}

void ChangeHeadView::OnDefaultAvatarHandler() {
  ui.Image("img_head").loadTexture(AvatarManager::GetDefaultHead(MainRoleProf(), true), false);
  // With both keys already 0 the default is in use, so the preview is shown but there is nothing
  // to confirm.
  if (MainRoleKey(KEY_BIG) == 0 && MainRoleKey(KEY_SMALL) == 0) return;
  SetConfirmEnabled(true);
  default_ptr_flag_ = true;
}

bool ChangeHeadView::StartUpload(const std::string& url, const std::string& path) {
  // The entry is made before the request and taken out again if it is refused, so the list holds
  // only requests that were accepted.
  uploading_list_[url] = path;
  if (uploader_.addRequest(url, path, UPLOAD_TIMEOUT)) return true;
  uploading_list_.erase(url);
  return false;
}

void ChangeHeadView::OnAnterUploadingHandler() {
  if (default_ptr_flag_) return ResetToDefaultAvatar();
  if (avatar_path_big_.empty() || uploading_count_ > 0) return;
  const uint32_t role_id = MainRole().RoleId();
  // If the second request is refused, the first is already under way, so CancelUpload has to
  // withdraw it too.
  if (!StartUpload(AvatarManager::GetFileUrl(role_id, true), avatar_path_big_) ||
      !StartUpload(AvatarManager::GetFileUrl(role_id, false), avatar_path_small_)) {
    CancelUpload();
    return Remind("AvatarUploadFail");
  }
  // One for each of the two requests; UploadCallback counts it down to 0.
  uploading_count_ = 2;
  SetConfirmEnabled(false);
}

void ChangeHeadView::UploadCallback(const std::string& url, const std::string&, int64_t size) {
  // An answer whose url is no longer listed, such as one arriving after CancelUpload, is ignored
  // and does not touch the count. In the good case the first answer takes the count from 2 to 1
  // and the second to 0, which finishes the change.
  if (!uploading_list_.erase(url)) return;
  --uploading_count_;
  // A negative size means failure. The other upload is withdrawn as well, since the two files only
  // count together, and confirm is enabled so that the same photo can be tried again.
  if (size < 0) {
    CancelUpload();
    SetConfirmEnabled(true);
    return Remind("AvatarUploadFail");
  }
  if (uploading_count_ == 0) OnUploadsDone();
  Flush();
}

void ChangeHeadView::OnUploadsDone() {
  Remind("AvatarUploadSucc");
  // The keys are worked out from the files while they still lie at the picked paths; after the
  // move they are gone from there.
  const int big_key = AvatarManager::getFileKey(avatar_path_big_);
  const int small_key = AvatarManager::getFileKey(avatar_path_small_);
  SendSetAvatarTimeStamp(big_key, small_key);
  const uint32_t role_id = MainRole().RoleId();
  // Both results are stored first, so the small file is still tried when moving the big one fails.
  const bool big_moved = MoveToCache(avatar_path_big_, role_id, true);
  const bool small_moved = MoveToCache(avatar_path_small_, role_id, false);
  if (!big_moved || !small_moved) {
    ErrorLog("Move file fail:big, small ", big_moved, small_moved);
    return;
  }
  // The local keys change only once both files are in the cache.
  AvatarManager::Instance->SetAvatarKey(role_id, big_key, small_key);
  SetMainRoleVoValue(KEY_BIG, big_key);
  SetMainRoleVoValue(KEY_SMALL, small_key);
}

void ChangeHeadView::ResetToDefaultAvatar() {
  const uint32_t role_id = MainRole().RoleId();
  AvatarManager::Instance->SetAvatarKey(role_id, 0, 0);
  AvatarManager::Instance->UpdateAvatarImg(ui.Image("img_head"), role_id, MainRoleProf(), true);
  SendSetAvatarTimeStamp(0, 0);
  SetMainRoleVoValue(KEY_BIG, 0);
  SetMainRoleVoValue(KEY_SMALL, 0);
  // Cleared so that the next confirm uploads a photo instead of resetting again.
  default_ptr_flag_ = false;
  SetConfirmEnabled(false);
  Flush();
}

void ChangeHeadView::CancelUpload() {
  // The urls are needed for cancelling, so the list is emptied last; an empty list is also what
  // makes UploadCallback drop late answers.
  for (const auto& [url, path] : uploading_list_) uploader_.cancel(url);
  uploading_count_ = 0;
  uploading_list_.clear();
}

void ChangeHeadView::SendSetAvatarTimeStamp(int big_key, int small_key) {
  RoleAvatarKeys::SendSetAvatarTimeStamp(big_key, small_key);
}

bool ChangeHeadView::MoveToCache(const std::string& from, uint32_t role_id, bool is_big) {
  const std::filesystem::path target = AvatarManager::GetFilePath(role_id, is_big);
  std::error_code error;
  // A failure here is not checked by itself, since the rename then fails for lack of its folder
  // and sets the error anew.
  std::filesystem::create_directories(target.parent_path(), error);
  std::filesystem::rename(from, target, error);
  if (!error) return true;
  // Across file systems a move is a copy and a removal.
  error.clear();
  // Overwriting matches the rename, which also replaces an older picture of this role.
  if (!std::filesystem::copy_file(from, target, std::filesystem::copy_options::overwrite_existing, error))
    return false;
  // The picture is in place by now, so a source file that cannot be removed does not count as a
  // failure.
  std::filesystem::remove(from, error);
  return true;
}

}  // namespace ostrel
