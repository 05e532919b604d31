/*
 * Rolls queued horn messages leftwards across a parent layout, one at a time. Tick turns frame
 * time into fixed steps, UpdateRoll moves the text, and once it has passed out on the left
 * UpdateRollTransmit takes the next message from the chat data. When the queue is empty, rolling
 * stops and ticking no longer looks at it, so UpdateRollTransmit must be called again to start the
 * next run.
 */
#include "client/game/chat/view/ChatHornMarquee.h"

#include <fmt/core.h>

#include "client/config/Language.h"
#include "client/game/chat/ChatContent.h"
#include "client/game/chat/ChatCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/protocol/ChatMessages.h"

namespace ostrel {

ChatHornMarquee::ChatHornMarquee(XLayout& parent, double start_x, double y)
    : text_(XUI::CreateRichText(start_x, y)), start_x_(start_x) {
  // Anchored at the left edge, so the text's x is where its first letter starts, whatever its
  // width.
  text_->setAnchorPoint({0, 0.5});
  text_->setVisible(false);
  parent.addChild(text_);
}

ChatHornMarquee::~ChatHornMarquee() {
  text_->removeFromParent();
}

// The speaker's name and line are another player's: the name is escaped, and of the line only the chat's
// trusted marks stay marks.
std::string ChatHornMarquee::Format(const ChatData::TransmitInfo& info) {
  const std::string name = RichTextUtil::Escape(info.username);
  const std::string content = ChatContent::SafeMarkup(info.content, ChatContent::TableSceneSize());
  if (info.speaker_type == SPEAKER_TYPE::SPEAKER_TYPE_CROSS)
    return fmt::format("{{wordcolor;ffff00;{}{}-{}}}:{}", info.server_id, Language::Text("Login", "Fu"), name,
                       content);
  return fmt::format("{{wordcolor;ffff00;{}}}:{}", name, content);
}

void ChatHornMarquee::SetComTitleVisible(bool visible) {
  text_->setVisible(visible && rolling_);
}

bool ChatHornMarquee::UpdateRollTransmit() {
  // A missing chat controller counts as an empty queue.
  const std::optional<ChatData::TransmitInfo> next =
      ChatCtrl::Instance != nullptr ? ChatCtrl::Instance->Data().PopTransmit() : std::nullopt;
  rolling_ = next.has_value();
  text_->setVisible(rolling_);
  if (!rolling_) return false;
  RichTextUtil::ParseRichText(*text_, Format(*next), FONT_SIZE);
  text_->setPosition({start_x_, text_->getPosition().y});
  return true;
}

void ChatHornMarquee::UpdateRoll() {
  if (!rolling_) return;
  const Vec2 pos = text_->getPosition();
  text_->setPosition({pos.x - STEP, pos.y});
  // The distance grows with the text's width, so a long line travels further before it is
  // replaced.
  if (pos.x - STEP < LEFT_BOUND - PASS_WIDTHS * text_->getContentSize().width) UpdateRollTransmit();
}

void ChatHornMarquee::Tick(double dt) {
  elapsed_ += dt;
  // Leftover time is kept for the next call: a frame of 2.5 intervals makes two steps and carries
  // half an interval over.
  while (elapsed_ >= INTERVAL) {
    elapsed_ -= INTERVAL;
    UpdateRoll();
  }
}

}  // namespace ostrel
