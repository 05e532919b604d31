#pragma once

// The head picker: the player takes a photo from the device's album or camera (AvatarPhotos.h), sends it in
// a big and a small size to the avatar host, and the role then shows it wherever its head is drawn; or goes
// back to the profession's default head. Nothing in the game opens it yet.
//
//   idle            confirm disabled; left by a picked photo, or by the default button with a custom head
//   photo picked    confirm uploads
//   reset armed     confirm goes back to the default head
//   uploading       confirm disabled, album and camera refused; both uploads end it, a failure goes back to
//                   "photo picked", closing cancels them

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "client/gameui/XuiBaseView.h"
#include "native/http/HttpUploader.h"

namespace ostrel {

class ChangeHeadView : public XuiBaseView {
 public:
  static constexpr double UPLOAD_TIMEOUT = 60;

  ChangeHeadView();
  ~ChangeHeadView() override;

  void OnAlbumGetHanlder() { OpenPicker(true); }
  void OnPhotoGetHanlder() { OpenPicker(false); }
  void OnAnterUploadingHandler();
  void OnDefaultAvatarHandler();
  // A picked pair: its prefix must be the pick folder's; any other is logged and ignored.
  void SelectAvatarCallback(const std::string& prefix);
  void UploadCallback(const std::string& url, const std::string& path, int64_t size);
  void CancelUpload();
  void ResetToDefaultAvatar();

  // Sends the keys to the game server, which keeps them for the role.
  static void SendSetAvatarTimeStamp(int big_key, int small_key);
  // Moves a picked file onto the avatar manager's cache path of a role's picture, the only target it takes;
  // false when it cannot be moved.
  static bool MoveToCache(const std::string& from, uint32_t role_id, bool is_big);

  int UploadingCount() const { return uploading_count_; }
  bool IsResetArmed() const { return default_ptr_flag_; }
  const std::string& BigPath() const { return avatar_path_big_; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void ShowHead();
  void OpenPicker(bool is_album);
  void SetConfirmEnabled(bool is_enabled);
  // Starts one upload; false when it cannot start.
  bool StartUpload(const std::string& url, const std::string& path);
  void OnUploadsDone();

  std::string avatar_path_big_;
  std::string avatar_path_small_;
  int uploading_count_ = 0;
  std::map<std::string, std::string> uploading_list_;  // The paths of the running uploads, by URL.
  bool default_ptr_flag_ = false;
  HttpUploader uploader_;
};

}  // namespace ostrel
