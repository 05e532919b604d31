/*
 * Picks what a widget shows: the default head when the role's key is 0, the cached file when its
 * key matches, or else a download with the default head in the meantime. The two public updates
 * differ in the Show function they hand to UpdateAvatar, which loads a path into their kind of
 * widget. An entry in quest_list_ marks a widget as waiting and holds the ticket to cancel its
 * download.
 */
#include "client/manager/AvatarManager.h"

#include "client/Globals.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/RoleIds.h"
#include "engine/Director.h"
#include "engine/resources/AssetCache.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "native/ImageCheck.h"
#include "native/PlatformAdapter.h"
#include "native/UtilEx.h"

namespace ostrel {
namespace {

constexpr std::string_view LOCAL_UPLOAD_URL = "http://127.0.0.1:8888/upload";
constexpr size_t FILE_KEY_SPAN = 2048;
constexpr int BASE_PROF_MODULUS = 10;

const char* SizeName(bool is_big) {
  return is_big ? "big" : "small";
}

// A cached file keeps its name when its content changes, so its texture is always read afresh.
void ShowCachedFile(const std::string& path, const std::function<void(const std::string&)>& show) {
  Director::Instance->getAssets().forgetTexture(path);
  show(path);
}

}  // namespace

AvatarManager::AvatarManager()
    : Singleton(this, "AvatarManager", OnDuplicate::KEEP_FIRST, " AvatarManager to create singleton twice!") {
}

AvatarManager::~AvatarManager() {
  // The callbacks of running downloads use this object, so they are cancelled along with it.
  for (const auto& [widget, ticket] : quest_list_) HttpClient::Instance->CancelDownload(ticket);
}

void AvatarManager::SetAvatarKey(uint32_t role_id, int avatar_key_big, int avatar_key_small) {
  if (avatar_key_big == 0 && avatar_key_small == 0) {
    avatar_key_list_.erase(role_id);
  } else {
    avatar_key_list_[role_id] = {avatar_key_big, avatar_key_small};
  }
}

int AvatarManager::GetAvatarKey(uint32_t role_id, bool is_big) const {
  const auto keys = avatar_key_list_.find(role_id);
  if (keys == avatar_key_list_.end()) return 0;
  return is_big ? keys->second.big : keys->second.small;
}

void AvatarManager::ChangeAvatarKey(uint32_t role_id, int key, bool is_big) {
  const auto keys = avatar_key_list_.find(role_id);
  // A role without keys is left alone, so a download that ends after the role was forgotten does
  // not bring it back.
  if (keys != avatar_key_list_.end()) (is_big ? keys->second.big : keys->second.small) = key;
}

void AvatarManager::UpdateAvatarImg(XImage& image, uint32_t role_id, int prof, bool is_big,
                                    std::optional<bool> is_grey, std::optional<int> sex) {
  UpdateAvatar(image, role_id, is_big, GetDefaultHead(prof, is_big, sex),
               [&image, is_grey](const std::string& path) {
                 // There is neither a picture nor a default head: the image keeps what it shows,
                 // its grey state included.
                 if (path.empty()) return;
                 image.loadTexture(path, false);
                 if (is_grey) image.setGrey(*is_grey);
               });
}

void AvatarManager::UpdateAvatarBtn(XButton& button, uint32_t role_id, int prof, bool is_big,
                                    std::optional<int> sex) {
  UpdateAvatar(button, role_id, is_big, GetDefaultHead(prof, is_big, sex),
               [&button](const std::string& path) {
                 if (!path.empty()) button.loadTextures(path, path, {}, false);
               });
}

void AvatarManager::CancelUpdateAvatar(Node& widget) {
  // Taking the entry out also opens the widget to the next update.
  if (const auto quest = quest_list_.extract(widget.weak_from_this())) {
    HttpClient::Instance->CancelDownload(quest.mapped());
  }
}

void AvatarManager::UpdateAvatar(Node& widget, uint32_t role_id, bool is_big, const std::string& default_head,
                                 const Show& show) {
  const std::weak_ptr<Node> handle = widget.weak_from_this();
  // This holds for another role too: a widget that is reused while its download runs needs
  // CancelUpdateAvatar first, or it ends up with the earlier role's picture.
  if (quest_list_.contains(handle)) return;
  const int key = GetAvatarKey(role_id, is_big);
  if (key == 0) return show(default_head);
  // The key is worked out from the file itself, so a picture replaced on the server shows up as a
  // mismatch with the role's key.
  if (const std::string path = GetFilePath(role_id, is_big); getFileKey(path) == key) {
    return ShowCachedFile(path, show);
  }
  // An entry is made only for a ticket, since the download's callback is what takes it out again.
  if (const HttpTicket ticket = Download(handle, role_id, is_big, show)) {
    quest_list_[handle] = ticket;
    show(default_head);
  }
}

HttpTicket AvatarManager::Download(std::weak_ptr<Node> widget, uint32_t role_id, bool is_big, Show show) {
  const auto on_done = [=, this](const std::string& url, const std::string& path, int64_t size) {
    // Done first and for failures too, or the widget would ignore all later updates. The map
    // orders handles by owner, so the entry is found even when the widget is gone.
    quest_list_.erase(widget);
    // The role's key stays as it was, so the next update tries the download again.
    if (size == HTTP_FAILED) return Log("avatar not loaded:", url);
    if (!widget.expired()) ShowCachedFile(path, show);
    // The file may be newer than the key known here. With a known key of 7 and a file whose key is
    // 9, each update would download it again; taking over the 9 makes the next one a cache hit.
    // This is done even if the widget is gone.
    ChangeAvatarKey(role_id, getFileKey(path), is_big);
  };
  return HttpClient::Instance->Download(GetFileUrl(role_id, is_big), GetFilePath(role_id, is_big), on_done,
                                        {.is_usable = IsDecodableImage});
}

std::string AvatarManager::GetFileUrl(uint32_t role_id, bool is_big) {
  return fmt::format("{}/avatar/{}/{}", GLOBAL_CONFIG.param_list["upload_url"].AsString(LOCAL_UPLOAD_URL),
                     RoleIds::ServerIdOf(role_id), GetFileName(role_id, is_big));
}

std::string AvatarManager::GetFilePath(uint32_t role_id, bool is_big) {
  return PlatformAdapter::Instance->GetCachePath() + "avatar/" + GetFileName(role_id, is_big);
}

std::string AvatarManager::GetFileName(uint32_t role_id, bool is_big) {
  // Role 1001 gives "1001_big.jpg" or "1001_small.jpg".
  return fmt::format("{}_{}.jpg", role_id, SizeName(is_big));
}

int AvatarManager::getFileKey(const std::string& path) {
  return UtilEx::Instance->getFileKey(path, FILE_KEY_SPAN);
}

std::string AvatarManager::GetDefaultHead(int prof, bool is_big, std::optional<int> sex) {
  if (prof <= 0) return {};
  // Just the last digit of the profession counts: 23, small, with sex 1 gives "small_3_1", and
  // without a sex "small_3".
  std::string name = fmt::format("{}_{}", SizeName(is_big), prof % BASE_PROF_MODULUS);
  if (sex) name += fmt::format("_{}", *sex);
  return ResPath::GetRoleHead(name);
}

}  // namespace ostrel
