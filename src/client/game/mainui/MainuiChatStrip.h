#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "client/game/mainui/MainuiParts.h"
#include "client/game/mainui/MainuiTipRow.h"
#include "client/game/mainui/MainuiVoiceRecorder.h"
#include "client/ports/ChatPort.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class MainuiMultiLayout;
class XButton;
class XImage;
class XRichText;
class XText;

// The chat strip at the bottom centre of the main screen: the latest lines of every channel but the horn's,
// newest at the bottom; the horn banner above it, which shows the latest horn line for 5 seconds; and the row
// of notification icons. The strip moves on the layout switch; the banner and the row stay.
class MainuiChatStrip : public MainuiChatPart {
 public:
  static constexpr double HEIGHT = 120;
  static constexpr double MAX_WIDTH = 450;
  static constexpr double SCREEN_MARGIN = 750;  // The width of the screen beside the strip.
  static constexpr double FONT_SIZE = 18;
  static constexpr double HORN_FONT_SIZE = 22;
  static constexpr double HORN_SECONDS = 5;
  static constexpr double HORN_CHECK_SECONDS = 0.12;
  static constexpr double HORN_MIN_HEIGHT = 50;
  static constexpr double ROW_MARGIN = 5;
  static constexpr double ROW_GAP = 8;

  // A drawn line, by the id of the line it shows.
  struct Row {
    uint64_t line_id = 0;
    std::shared_ptr<XRichText> text;
  };

  MainuiChatStrip();
  ~MainuiChatStrip() override;

  void Init(MainuiMultiLayout& root) override;
  MainuiMultiLayout* GetNeedAnimUiLayout() const override { return strip_.get(); }
  void SetMainuiControlBtnRemaind(std::string_view /*group*/, int /*sum*/) override {}
  // The message is a ChatLine; nothing for anything else.
  void OpenHorn(const AnyValue& chat_message) override;
  // Makes the rows follow the combined channel's lines, drawing only the rows whose line changed.
  void UpdateWorldChatContent(const AnyValue& chat_message) override;
  MainuiTipRow* GetTipRow() const override { return tip_row_.get(); }

  double GetWidth() const { return width_; }
  const std::deque<Row>& GetRows() const { return rows_; }
  // The rows drawn since Init, for a check that a new line draws one row only.
  int GetDrawnRows() const { return drawn_rows_; }
  XRichText* GetHornText() const { return horn_text_.get(); }
  bool IsHornShown() const;
  // The record buttons of the world (upper) and guild (lower) channels, and their recording.
  XButton* GetRecordButton(int channel_type) const;
  MainuiVoiceRecorder& GetRecorder() { return recorder_; }
  MainuiMultiLayout* GetRecordPanel() const { return record_panel_.get(); }
  XText* GetRecordCountdown() const { return record_countdown_.get(); }

 private:
  void SyncRows(const std::deque<ChatLine>& lines);
  void DrawRow(Row& row, const ChatLine& line);
  void PlaceRows();
  void PlaceHorn();
  void CheckHorn();
  void BuildRecording();
  void ShowRecordPanel(const MainuiVoiceRecorder::Panel& panel);

  double width_ = MAX_WIDTH;
  std::shared_ptr<MainuiMultiLayout> strip_;  // Moves with the layout switch.
  std::shared_ptr<MainuiMultiLayout> fixed_;  // The banner and the icon row, which stay.
  std::shared_ptr<MainuiMultiLayout> horn_;
  std::shared_ptr<XImage> horn_bg_;
  std::shared_ptr<XRichText> horn_text_;
  std::unique_ptr<MainuiTipRow> tip_row_;
  std::shared_ptr<XButton> record_world_;
  std::shared_ptr<XButton> record_guild_;
  std::shared_ptr<MainuiMultiLayout> record_panel_;
  std::vector<std::shared_ptr<XImage>> record_bars_;
  std::shared_ptr<XText> record_countdown_;
  MainuiVoiceRecorder recorder_{[this](const MainuiVoiceRecorder::Panel& panel) { ShowRecordPanel(panel); }};
  std::deque<Row> rows_;
  int drawn_rows_ = 0;
  double horn_time_ = 0;
  Subscription horn_timer_;
};

}  // namespace ostrel
