#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/gameui/BaseRender.h"
#include "client/ports/ChatPort.h"

namespace ostrel {

class ChatMsgItemRecord;
class XRichText;

// One row of a chat list: the channel badge, the sender as a name link, the vip mark and the content with its
// links and faces, or the voice bubble of a voice line. A row is drawn again only when it is given a line of
// another id; the rich text and the bubble are made once and reused.
class ChatItemRender : public RenderOf<ChatLine> {
 public:
  static constexpr double DefH = 20;  // The least row height.
  static constexpr double FONT_SIZE = 18;
  static constexpr double TEXT_X = 10;
  static constexpr double LINE_SPACE = 5;

  // Told after every draw, with whether the row's height changed.
  using DrawnCallback = std::function<void(ChatItemRender& row, bool height_changed)>;

  ChatItemRender(double width, bool is_step, DrawnCallback on_drawn = {});
  ~ChatItemRender() override;

  // Takes the line when its id differs from the one the row was last given; true when it did. The row draws
  // at once or, with step drawing, at its turn in the step pool (then only the last line it was given).
  bool SetLine(const ChatLine& line);
  uint64_t GetMsgId() const { return msg_id_; }
  bool IsAudio() const;
  bool IsOwn() const;
  double GetHeight() const { return height_; }
  int GetDrawCount() const { return draw_count_; }
  XRichText* GetRichText() const { return rich_.get(); }
  // Null until the row first shows a voice line.
  ChatMsgItemRecord* GetVoiceBubble() const { return bubble_.get(); }
  // Whether the row shows its voice bubble now.
  bool IsBubbleShown() const;
  // 0 for the player's own voice line, 1 for another's.
  int GetBubbleDirection() const { return bubble_direction_; }

  // The rich text of a line as the row draws it. Names lose the mark characters; a player's content keeps
  // only its trusted marks; a line without a sender is the server's and keeps its marks.
  static std::string RowMarkup(const ChatLine& line);

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  void ShowBubble(const ChatLine& line, double text_width);

  double width_;
  DrawnCallback on_drawn_;
  uint64_t msg_id_ = 0;
  double height_ = DefH;
  int draw_count_ = 0;
  int bubble_direction_ = 1;
  std::shared_ptr<XRichText> rich_;
  std::unique_ptr<ChatMsgItemRecord> bubble_;
};

}  // namespace ostrel
