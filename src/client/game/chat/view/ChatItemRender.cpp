/*
 * Turns a chat line into a drawn row. SetLine passes a line with a new id to SetData, which leads
 * to OnFlush; there RowMarkup builds the text, the rich text is parsed and measured, and the row
 * takes its height from the result. ShowBubble then places or hides the voice bubble beside that
 * text, and the draw callback runs last, when height and bubble are both settled.
 */
#include "client/game/chat/view/ChatItemRender.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/chat/ChatContent.h"
#include "client/game/chat/view/ChatMsgItemRecord.h"
#include "client/game/mainui/MainuiChatLines.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr const char* VIP_MARK = "{wordcolor;ffff00;(vip)}";

std::string NameMark(std::string_view color, std::string_view name) {
  return "{rolename;" + std::string(color) + ";" + RichTextUtil::Escape(ChatContent::MarkSafeName(name)) +
         "}";
}

// A voice line gives no text: its content is the key under which ChatMsgItemRecord looks up the
// recording.
std::string Content(const ChatLine& line) {
  if (line.is_voice) return {};
  // A line without a sender is the server's own and may carry any mark; a player's keeps only the trusted
  // ones.
  if (line.name.empty()) return line.content;
  return ChatContent::SafeMarkup(line.content, ChatContent::TableSceneSize());
}

}  // namespace

ChatItemRender::ChatItemRender(double width, bool is_step, DrawnCallback on_drawn)
    : width_(width), on_drawn_(std::move(on_drawn)) {
  SetIsUseStepCalc(is_step);
  SetContentSize(width_, DefH);
  SetAnchorPoint(0.5, 0.5);
}

ChatItemRender::~ChatItemRender() = default;

// The id alone decides, so a line whose content changed under the same id is not drawn again. A
// new row starts at id 0 and therefore takes only a line with another id.
bool ChatItemRender::SetLine(const ChatLine& line) {
  if (line.id == msg_id_) return false;
  msg_id_ = line.id;
  SetData(AnyValue(line));
  return true;
}

bool ChatItemRender::IsAudio() const {
  const ChatLine* line = Data();
  return line != nullptr && line->is_voice;
}

// The empty name is ruled out first, so that a line without a sender can't match a role name that
// is still empty.
bool ChatItemRender::IsOwn() const {
  const ChatLine* line = Data();
  return line != nullptr && !line->name.empty() && line->name == RolePort::Get().GetRoleName();
}

// A line with a to_name is worded from the player's side, so the name and the vip mark are the
// receiver's. With to_name "X" and vip_grade 2 the row reads: channel, 您对, X, (vip), 说：, content.
std::string ChatItemRender::RowMarkup(const ChatLine& line) {
  std::string markup = "[" + Language::Text("Chat", "Channel", line.channel_type) + "] ";
  const std::string content = Content(line);
  if (!line.to_name.empty()) {
    markup += "{wordcolor;e6dfb9;您对}" + NameMark("00ff00", line.to_name);
    if (line.vip_grade > 0) markup += VIP_MARK;
    return markup + "{wordcolor;e6dfb9;说}：" + content;
  }
  // A line without a sender carries no vip mark: only a player has a vip grade to show.
  if (line.name.empty()) return markup + content;
  markup += NameMark("e6dfb9", line.name);
  if (line.vip_grade > 0) markup += VIP_MARK;
  return markup + "：" + content;
}

void ChatItemRender::CreateChild() {
  RenderOf::CreateChild();
  rich_ = XUI::CreateRichText(TEXT_X, DefH, width_ - TEXT_X, 0);
  // Anchored at its top left corner, so the text hangs down from the y that OnFlush sets.
  rich_->setAnchorPoint({0, 1});
  rich_->setVerticalSpace(LINE_SPACE);
  GetView()->addChild(rich_);
}

void ChatItemRender::OnFlush() {
  const ChatLine* line = Data();
  if (line == nullptr || !rich_) return;
  ++draw_count_;
  RichTextUtil::ParseRichText(*rich_, RowMarkup(*line), FONT_SIZE,
                              MainuiChatLines::CHANNEL_COLOR(line->channel_type),
                              {.text_attr = {.shadow_offset = Vec2{0, -1}, .outline_size = 2}});
  const Size text = rich_->getInnerContainerSize();
  // A text 43 high makes a row of 43 and one 15 high a row of 20. The text's top edge goes to
  // height_, so it has to be placed after height_ is updated.
  const double height = std::max(text.height, DefH);
  const bool height_changed = height != height_;
  if (height_changed) {
    height_ = height;
    SetContentSize(width_, height_);
  }
  rich_->setPosition({TEXT_X, height_});
  ShowBubble(*line, text.width);
  if (on_drawn_) on_drawn_(*this, height_changed);
}

bool ChatItemRender::IsBubbleShown() const {
  return bubble_ != nullptr && bubble_->GetView()->isVisible();
}

void ChatItemRender::ShowBubble(const ChatLine& line, double text_width) {
  if (!line.is_voice) {
    // A row reused for a text line lets go of the voice message it showed.
    if (bubble_) {
      bubble_->Restore();
      bubble_->GetView()->setVisible(false);
    }
    return;
  }
  if (!bubble_) {
    bubble_ = std::make_unique<ChatMsgItemRecord>();
    GetView()->addChild(bubble_->GetView());
  }
  // SetData may call Restore, which puts the direction back to 0, so SetDirection has to come
  // after it. The bubble starts where the text ends: a text 120 wide puts it at x = 130.
  bubble_direction_ = IsOwn() ? 0 : 1;
  bubble_->SetData(line);
  bubble_->SetDirection(bubble_direction_);
  bubble_->SetPosition(TEXT_X + text_width, 0);
  bubble_->GetView()->setVisible(true);
}

}  // namespace ostrel
