#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/utils/HttpClient.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Node;
class XButton;
class XImage;

// Puts a role's head into a widget: the default head of its profession, or the picture that its player
// uploaded. Such a picture is known by its key, and downloaded when the cached file has another.
class AvatarManager : public Singleton<AvatarManager> {
 public:
  AvatarManager();
  ~AvatarManager();

  // The keys of a role's two pictures; 0 stands for no picture, and two of them forget the role.
  void SetAvatarKey(uint32_t role_id, int avatar_key_big, int avatar_key_small);
  int GetAvatarKey(uint32_t role_id, bool is_big) const;
  void ChangeAvatarKey(uint32_t role_id, int key, bool is_big);  // Only of a role that has keys.
  // The small key: 0 when the role shows its default head.
  int isDefaultImg(uint32_t role_id) const { return GetAvatarKey(role_id, false); }

  // A widget whose picture has to be downloaded shows the default head meanwhile, and ignores further updates
  // until the download is over or cancelled. It may be destroyed at any time.
  void UpdateAvatarImg(XImage& image, uint32_t role_id, int prof, bool is_big,
                       std::optional<bool> is_grey = {}, std::optional<int> sex = {});
  void UpdateAvatarBtn(XButton& button, uint32_t role_id, int prof, bool is_big, std::optional<int> sex = {});
  void CancelUpdateAvatar(Node& widget);

  // Where a picture is uploaded to and downloaded from, where it is cached, and what it is called in both.
  static std::string GetFileUrl(uint32_t role_id, bool is_big);
  static std::string GetFilePath(uint32_t role_id, bool is_big);
  static std::string GetFileName(uint32_t role_id, bool is_big);
  static int getFileKey(const std::string& path);

  // A plain file, not an atlas frame; empty for a profession of 0 or less.
  static std::string GetDefaultHead(int prof, bool is_big, std::optional<int> sex = {});

 private:
  struct Keys {
    int big = 0;
    int small = 0;
  };
  // Loads a file into the widget; called only while the widget lives.
  using Show = std::function<void(const std::string& path)>;

  void UpdateAvatar(Node& widget, uint32_t role_id, bool is_big, const std::string& default_head,
                    const Show& show);
  HttpTicket Download(std::weak_ptr<Node> widget, uint32_t role_id, bool is_big, Show show);

  std::map<uint32_t, Keys> avatar_key_list_;
  std::map<std::weak_ptr<Node>, HttpTicket, std::owner_less<>> quest_list_;
};

}  // namespace ostrel
