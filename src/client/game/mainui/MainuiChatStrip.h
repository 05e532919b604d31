#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "client/game/chat/record/VoiceRecordIndicator.h"
#include "client/game/chat/record/VoiceRecorder.h"
#include "client/game/chat/view/ChatListView.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiBagTips.h"
#include "client/game/mainui/MainuiParts.h"
#include "client/game/mainui/MainuiTipRow.h"
#include "client/ports/ChatPort.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
class MainuiMultiLayout;
class MainuiView;
class XButton;
class XImage;
class XRichText;
class XText;

// The chat strip at the bottom centre of the main screen: the latest lines of every channel but the horn's,
// newest at the bottom; the horn banner above it, which shows the latest horn line for 5 seconds; and the row
// of notification icons. Beside the strip stand the layout switch button and the bag icon, whose badge counts
// the free bag cells from 4 down and says "full" at none. The strip moves on the layout switch; the banner,
// the row and the bag-full bubble stay.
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
  static constexpr int BAG_BADGE_CELLS = 4;  // The badge counts free cells from this many down.
  static constexpr Vec2 BAG_BADGE_AT{70, 70};
  // The bag-full bubble's centre, from the strip's right edge: over the strip's right end, beside the bag
  // icon it tells of. The place of old, 200 points right of the edge and 100 up, lies over the skill dial on
  // every screen the design is drawn for, where the bubble hides the skills a player taps in a fight.
  static constexpr Vec2 BAG_TIPS_AT{-(MainuiBagTips::SIZE.width / 2 + 4), HEIGHT / 2};

  // The window is asked for its layout and switches it; without one the layout is always the normal one.
  explicit MainuiChatStrip(MainuiView* view = nullptr);
  ~MainuiChatStrip() override;

  void Init(MainuiMultiLayout& root) override;
  MainuiMultiLayout* GetNeedAnimUiLayout() const override { return strip_.get(); }
  // The remind animation of the layout switch button follows the group FuncControl.
  void SetMainuiControlBtnRemaind(std::string_view group, int sum) override;
  // The bag icon's picture layer for ViewName::Bag, the layout switch button for "chat_control"; either can
  // be guided only once the window has settled in the normal layout.
  GuideTarget OnGetUiNode(std::string_view node_name) override;
  // Closes the bag-full bubble when it is open.
  void CloseTipsView();
  // The message is a ChatLine; nothing for anything else.
  void OpenHorn(const AnyValue& chat_message) override;
  // Makes the list follow the combined channel's lines, drawing only the rows whose line changed.
  void UpdateWorldChatContent(const AnyValue& chat_message) override;
  MainuiTipRow* GetTipRow() const override { return tip_row_.get(); }

  double GetWidth() const { return width_; }
  // The lines of every channel but the horn's, in the rows of the chat window.
  ChatListView& GetList() { return list_; }
  const ChatListView& GetList() const { return list_; }
  XRichText* GetHornText() const { return horn_text_.get(); }
  bool IsHornShown() const;
  // The record buttons of the world (upper) and guild (lower) channels, and their recording.
  XButton* GetRecordButton(int channel_type) const;
  VoiceRecorder& GetRecorder() { return recorder_; }
  MainuiMultiLayout* GetRecordPanel() const { return record_panel_.get(); }
  XText* GetRecordCountdown() const { return record_indicator_.GetCountdown(); }
  MainUiIcon* GetBagIcon() const { return bag_icon_.get(); }
  XButton* GetControlButton() const { return control_btn_.get(); }
  AnimateSprite* GetControlRemind() const { return control_remind_.get(); }
  // Null until the bag first fills.
  const MainuiBagTips* GetBagTips() const { return bag_tips_.get(); }

 private:
  void PlaceHorn();
  void CheckHorn();
  void BuildRecording();
  void ShowRecordPanel(const VoiceRecorder::Panel& panel);
  void BuildBagAndControl();
  void OnClickControlBtn();
  // Sets the badge from the free cells; at a bag change also opens or closes the bag-full bubble.
  void RefreshBag(bool at_change);

  MainuiView* view_ = nullptr;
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
  VoiceRecordIndicator record_indicator_;
  VoiceRecorder recorder_{[this](const VoiceRecorder::Panel& panel) { ShowRecordPanel(panel); }};
  ChatListView list_;
  uint64_t shown_id_ = 0;  // The newest line the list has been given.
  double horn_time_ = 0;
  Subscription horn_timer_;
  std::unique_ptr<MainUiIcon> bag_icon_;
  std::shared_ptr<XButton> control_btn_;
  std::shared_ptr<AnimateSprite> control_remind_;
  std::unique_ptr<MainuiBagTips> bag_tips_;
  Subscription bag_change_;
};

}  // namespace ostrel
