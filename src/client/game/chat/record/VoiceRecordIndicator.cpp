/*
 * Builds the recording panel's pictures and texts once, then redraws them from the recorder's
 * Panel values. The countdown text doubles as the sign that Build has run: a second Build returns
 * early, and Show does nothing before the first.
 */
#include "client/game/chat/record/VoiceRecordIndicator.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "engine/Node.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double BAR_HEIGHT = 10;
constexpr double FONT_SIZE = 18;

}  // namespace

void VoiceRecordIndicator::Build(Node& pictures, Node& texts) {
  if (countdown_) return;
  if (auto bg = XUI::CreateImageView(SIZE.width / 2, SIZE.height / 2, ResPath::GetMainui("chat_record_bg"))) {
    pictures.addChild(bg);
  }
  for (int bar = 0; bar < VoiceRecorder::LEVEL_BARS; ++bar) {
    // The widths run 20, 36, 52 and so on; centres 14 apart with a height of 10 leave gaps of 4.
    const double bar_width = 20.0 + 16 * bar;
    auto image = XUI::CreateImageViewScale9(SIZE.width / 2, 50 + 14.0 * bar, bar_width, BAR_HEIGHT,
                                            ResPath::GetMainui("chat_record_bg2"));
    // A bar whose image is missing is left out, so Show must count `bars_` and not LEVEL_BARS.
    if (!image) continue;
    pictures.addChild(image, 1);
    bars_.push_back(image);
  }
  auto tips = XUI::CreateText(SIZE.width / 2, 24, SIZE.width, 24, Language::Text("Chat", "RecordTips"),
                              {.font_size = FONT_SIZE, .is_outline = true});
  tips->setAnchorPoint(ANCHOR_CENTER);
  texts.addChild(tips);
  countdown_ = XUI::CreateText(SIZE.width - 24, SIZE.height - 20, 48, 24, {},
                               {.font_size = FONT_SIZE, .color = COLOR3B::YELLOW, .is_outline = true});
  countdown_->setAnchorPoint(ANCHOR_CENTER);
  texts.addChild(countdown_);
}

void VoiceRecordIndicator::Show(const VoiceRecorder::Panel& panel) {
  if (!countdown_) return;
  // With 2 bars lit, indices 0 and 1 show; 0 hides them all.
  for (size_t bar = 0; bar < bars_.size(); ++bar) bars_[bar]->setVisible(static_cast<int>(bar) < panel.bars);
  countdown_->setString("(" + std::to_string(panel.seconds_left) + ")");
}

}  // namespace ostrel
