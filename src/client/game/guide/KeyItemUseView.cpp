/*
 * Shows an offer as a small card and uses its item on a tap, or when the countdown ends if the
 * offer acts when left alone. SetData opens the card, fades it in and starts a timer whose Tick
 * rewrites the button's title from seconds_left_. At zero OnAutoUse takes over, and Close drops
 * the timer before the slide.
 */
#include "client/game/guide/KeyItemUseView.h"

#include "client/config/Language.h"
#include "client/game/common/ViewName.h"
#include "client/game/guide/KeyEquipActions.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/systool/TimerQuest.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {

KeyItemUseView::KeyItemUseView(std::function<void()> closed)
    : KeyOfferPopup(ViewName::ItemUse, "layout_item_use",
                    {.who = "KeyItemUseView",
                     .slide = SLIDE,
                     .seconds = FADE_SECONDS,
                     .desc_font_size = DESC_FONT_SIZE,
                     .count_wash = false},
                    std::move(closed)) {
  // Its button uses the item; the back key puts the offer away unused.
  way_out_buttons = {"btn_use"};
}

KeyItemUseView::~KeyItemUseView() = default;

void KeyItemUseView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  MakeCell();
  ui.OnClick("btn_use", [this] { OnClickUse(); });
}

void KeyItemUseView::ReleaseCallBack() {
  cell_.reset();
  countdown_.Reset();
}

void KeyItemUseView::CloseCallBack() {
  countdown_.Reset();
}

void KeyItemUseView::SetData(KeyEquipOffer offer) {
  if (!OpenWith(std::move(offer))) return;
  if (XLayout* root = GetRootNode()) {
    // A slide-out left from the previous offer would otherwise go on and close the card just
    // opened.
    root->stopAllActions();
    root->setAnchorPoint({0, 0});
    root->setPosition(KeyEquipActions::AboveChatStrip(RIGHT_OF_STRIP, ABOVE_STRIP));
    root->setOpacity(0);
    root->runAction(FadeIn::create(FADE_SECONDS));
  }
  seconds_left_ = COUNTDOWN;
  // Puts the full count on the button at once, without waiting for the first tick.
  ShowCountdown();
  countdown_.Reset();
  if (GlobalTimerQuest != nullptr) {
    countdown_ = GlobalTimerQuest->AddTimesTimer(alive_.Guard([this] { Tick(); }), 1, COUNTDOWN);
  }
}

void KeyItemUseView::Tick() {
  // Starting from 5, four ticks show 4, 3, 2 and 1; the fifth reaches 0 and acts instead of
  // showing it.
  if (--seconds_left_ > 0) return ShowCountdown();
  countdown_.Reset();
  OnAutoUse();
}

void KeyItemUseView::ShowCountdown() {
  ui.Button("btn_use").setTitleText(Language::Format("Tip", "UseItemC", seconds_left_));
}

void KeyItemUseView::OnFlush(const FlushParams&, int) {
  DrawOffer();
}

void KeyItemUseView::OnClickUse() {
  if (!offer_ || is_sliding_out_ || !KeyEquipActions::CarryOut(*offer_, false)) return;
  Close();
}

void KeyItemUseView::OnAutoUse() {
  if (offer_ && KeyEquipActions::ActsWhenLeftAlone(*offer_)) OnClickUse();
  // Closes the card even if the offer was not carried out; after a successful use the slide is
  // already running and this call does nothing.
  Close();
}

void KeyItemUseView::Close() {
  countdown_.Reset();
  SlideOut();
}

}  // namespace ostrel
