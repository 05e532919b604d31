/*
 * Stacks a background, an icon and a caption inside one touchable square layout. The constructor
 * fixes where they sit, and the setters later swap only a texture or the click action.
 */
#include "client/game/chat/view/ChatViewIcon.h"

#include "client/gameui/XUI.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

constexpr double CAPTION_Y = 12;

}  // namespace

ChatViewIcon::ChatViewIcon()
    : view_(XUI::CreateLayout(0, 0, SIZE, SIZE)),
      bg_(std::make_shared<XImage>()),
      icon_(std::make_shared<XImage>()),
      name_(std::make_shared<XImage>()) {
  // Both images share the centre of the square, at 40, 40, so the icon needs no offset of its own.
  for (const auto& image : {bg_, icon_}) {
    image->setPosition({SIZE / 2, SIZE / 2});
    view_->addChild(image);
  }
  name_->setPosition({SIZE / 2, CAPTION_Y});
  view_->addChild(name_);
  view_->setTouchEnabled(true);
}

ChatViewIcon::~ChatViewIcon() = default;

void ChatViewIcon::SetBg(const std::string& path) {
  bg_->loadTexture(path);
}

void ChatViewIcon::SetIcon(const std::string& path) {
  icon_->loadTexture(path);
}

void ChatViewIcon::SetName(const std::string& path) {
  name_->loadTexture(path);
}

void ChatViewIcon::SetClick(std::function<void()> callback) {
  view_->addClickEventListener(std::move(callback));
}

}  // namespace ostrel
