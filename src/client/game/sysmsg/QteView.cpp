/*
 * Runs one challenge as a set of click flags against a delay timer. Showing the popup clears the
 * flags and places the buttons; SetQteData then sets the type and starts the timer. The last tap
 * or the timer leads to Finish, which reports the outcome and closes the popup, and closing resets
 * the timer so that it does not report a second time.
 */
#include "client/game/sysmsg/QteView.h"

#include <algorithm>

#include "client/core/RenderUnit.h"
#include "client/game/common/ResPath.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/ports/ServerClockPort.h"
#include "client/systool/GameMath.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "native/WallClock.h"

namespace ostrel {
namespace {

constexpr int BUTTON_EFFECT = 3099;
constexpr double EFFECT_FRAME_SECONDS = 0.15;

// The places form a grid around the screen's centre, reaching this many steps to either side.
constexpr int COLUMN_REACH = 2;
constexpr int ROW_REACH = 1;
constexpr double PLACE_STEP = QteView::BUTTON_WIDTH + QteView::BUTTON_GAP;

std::vector<Vec2> DrawPlaces() {
  GameMath::SeedRandom(static_cast<uint32_t>(WallClock::Now()));
  std::vector<Vec2> places;
  // Each of the 5 * 3 = 15 grid places is taken at most once, so the buttons do not overlap, and
  // three always find room. With a step of 104 + 104 = 208, column 2 and row -1 lie at (416,
  // -208).
  while (places.size() < QteView::BUTTON_COUNT) {
    const Vec2 place{GameMath::Rand(-COLUMN_REACH, COLUMN_REACH) * PLACE_STEP,
                     GameMath::Rand(-ROW_REACH, ROW_REACH) * PLACE_STEP};
    if (std::ranges::find(places, place) == places.end()) places.push_back(place);
  }
  return places;
}

}  // namespace

QteView::QteView()
    : Singleton(this, "QteView", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !") {
  is_modal = true;
  background_opacity = 0;
  zorder = MAX_VIEW_ZORDER;
}

void QteView::SetQteData(const QteData& data) {
  // A challenge that comes while another is under way starts from no button tapped.
  if (click_flag_.any()) PlaceButtons();
  cur_qte_type_ = data.qte_type;
  const double time_left = data.qte_loss_time - ServerClockPort::Get().GetServerTime();
  // A challenge that has already ended closes the popup without a result being sent; with exactly
  // 0 seconds left the timer is still started.
  if (time_left < 0) return Close();
  delay_timer_ = GlobalTimerQuest->AddDelayTimer(
      [this] {
        if (IsOpen()) Finish(false);
      },
      time_left);
}

void QteView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  for (size_t i = 0; i < BUTTON_COUNT; ++i) {
    const auto button =
        XUI::CreateButton(0, 0, BUTTON_WIDTH, BUTTON_WIDTH, false, ResPath::GetScene("qte_btn"));
    if (!button) return;
    RenderUnit::CreateEffect(BUTTON_EFFECT, button.get(), {.frame_interval = EFFECT_FRAME_SECONDS});
    XUI::AddClickEventListener(*button, ui.GetLifetime().Guard([this, i] { OnClickButton(i); }));
    GetRootNode()->addChild(button);
    click_button_[i] = button;
  }
}

void QteView::ShowIndexCallBack(int) {
  PlaceButtons();
}

void QteView::PlaceButtons() {
  click_flag_.reset();
  const std::vector<Vec2> places = DrawPlaces();
  // Stops at the first empty slot, as LoadCallBack leaves the rest empty once a button cannot be
  // created.
  for (size_t i = 0; i < BUTTON_COUNT && click_button_[i]; ++i) {
    click_button_[i]->setPosition(places[i]);
    click_button_[i]->setVisible(true);
  }
}

void QteView::OnClickButton(size_t button) {
  click_flag_.set(button);
  // A tapped button disappears, so the visible ones are those still to be tapped.
  click_button_[button]->setVisible(false);
  if (click_flag_.all()) Finish(true);
}

void QteView::Finish(bool is_success) {
  SysMsgCtrl::SendQTEReq(cur_qte_type_, is_success ? 1 : 0);
  Close();
}

}  // namespace ostrel
