/*
 * Shows and removes two keyed countdown views through the shared UiInstanceMgr: a corner timer
 * that changes its digits near the end, and a centred one with a background and a word picture.
 * Both are placed from the screen size at the moment of the call, and their fixed keys let Remove
 * find them later. Without a manager nothing happens.
 */
#include "client/game/fuben/StrengthCountdowns.h"

#include <cmath>

#include "client/core/RenderUnit.h"
#include "client/game/common/AttributeDisplay.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "engine/widgets/XRichText.h"

namespace ostrel::StrengthCountdowns {
namespace {

// The centre of the time left, from the screen's top-right corner: below the main screen's top-right block
// (180 high, with the minimap) and the boxes of its right-hand row of icons (rankings, mail, options; down to
// 261), left of the skill dial's auto-fight button.
constexpr double TIME_LEFT_RIGHT = 150;
constexpr double TIME_LEFT_BOTTOM = 285;
constexpr const char* TIME_LEFT_DIGITS = "fb_num_100_";
constexpr const char* WARNING_DIGITS = "fb_num_101_";
constexpr const char* RESULT_BG = "fb_bg_101";

Size ScreenSize() {
  return HandleRenderUnit != nullptr ? HandleRenderUnit->GetSize() : Size{};
}

}  // namespace

void ShowTimeLeft(int seconds) {
  UiInstanceMgr* popups = UiInstanceMgr::Instance;
  if (popups == nullptr) return;
  popups->DelOneCountDownView(TIME_LEFT_KEY);
  const Size screen = ScreenSize();
  popups->CreateOneCountdownView(
      TIME_LEFT_KEY, seconds, {.x = screen.width - TIME_LEFT_RIGHT, .y = screen.height - TIME_LEFT_BOTTOM},
      {.num_type = TIME_LEFT_DIGITS, .folder_name = "scene"}, {}, [popups](double elapsed, double total) {
        // Dropping the fraction of the elapsed time makes the equality hold for one whole second:
        // of 60 seconds, 50.3 elapsed leaves 60 - 50 = 10. The view is looked up by its key at
        // that moment, so one already gone is skipped.
        if (total - std::floor(elapsed) != WARNING_SECONDS) return;
        if (UiInstanceMgr::CountdownView* view = popups->GetCountdownView(TIME_LEFT_KEY))
          view->num_t.num_type = WARNING_DIGITS;
      });
}

void ShowStrengthFbCountdown(const std::string& word_name, double offset_x, double offset_y) {
  UiInstanceMgr* popups = UiInstanceMgr::Instance;
  if (popups == nullptr) return;
  const auto bg = XUI::CreateImageView(0, 0, ResPath::GetScene(RESULT_BG));
  const auto word = XUI::CreateImageView(0, 0, ResPath::GetScene(word_name));
  // Both pictures are needed: the background gives the size in which word and digits are centred,
  // so if either is missing no countdown starts.
  if (!bg || !word) return;
  const Size size = bg->getContentSize();
  bg->setPosition(size.center());
  word->setPosition(size.center());
  const auto digits = CommonDataManager::CreateLabelAtlasImage(RESULT_SECONDS);
  digits->setPosition(size.center() + Vec2{offset_x, offset_y});
  popups->CreateOneCountdownView(
      RESULT_KEY, RESULT_SECONDS,
      {.x = ScreenSize().width / 2, .y = ScreenSize().height / 2, .content_size = size},
      {.num_node = digits, .num_type = "zdl_y_", .folder_name = "scene"}, {bg, word});
}

void Remove() {
  if (UiInstanceMgr::Instance == nullptr) return;
  UiInstanceMgr::Instance->DelOneCountDownView(TIME_LEFT_KEY);
  UiInstanceMgr::Instance->DelOneCountDownView(RESULT_KEY);
}

}  // namespace ostrel::StrengthCountdowns
