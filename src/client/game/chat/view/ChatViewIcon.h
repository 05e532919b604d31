#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ostrel {

class XImage;
class XLayout;

// An 80 by 80 icon of the chat window's top row: a background, an icon and a caption image, each with its
// setter, and a click action.
class ChatViewIcon {
 public:
  static constexpr double SIZE = 80;

  ChatViewIcon();
  ~ChatViewIcon();
  ChatViewIcon(const ChatViewIcon&) = delete;
  ChatViewIcon& operator=(const ChatViewIcon&) = delete;

  const std::shared_ptr<XLayout>& GetView() const { return view_; }
  void SetBg(const std::string& path);
  void SetIcon(const std::string& path);
  void SetName(const std::string& path);
  void SetClick(std::function<void()> callback);
  XImage& GetIconImage() const { return *icon_; }

 private:
  std::shared_ptr<XLayout> view_;
  std::shared_ptr<XImage> bg_;
  std::shared_ptr<XImage> icon_;
  std::shared_ptr<XImage> name_;
};

}  // namespace ostrel
