/*
 * Opens an offer above the chat strip and ends it by a tap, by the close button or by a timer.
 * SetData either carries the offer out without opening anything, or opens through OpenWith, starts
 * the rise and arms delay_equip_. The button, the panel and the timer meet in OnClickEquip, which
 * works on the offer_ kept by the base class, and Close drops the timer before the slide begins.
 * The tick box writes IsNormalItemNotTips, which the next SetData reads.
 */
#include "client/game/guide/KeyEquipView.h"

#include <algorithm>

#include "client/config/Config.h"
#include "client/config/Language.h"
#include "client/game/common/ViewName.h"
#include "client/game/guide/KeyEquipActions.h"
#include "client/game/tips/TipHandle.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/systool/TimerQuest.h"
#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XCheckBox.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {

KeyEquipView::KeyEquipView(Hooks hooks)
    : KeyOfferPopup(ViewName::KeyEquip, "layout_key_equip",
                    {.who = "KeyEquipView", .slide = SLIDE, .seconds = MOVE_SECONDS},
                    std::move(hooks.closed)),
      unparked_(std::move(hooks.unparked)) {}

KeyEquipView::~KeyEquipView() = default;

void KeyEquipView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  MakeCell();
  if (XLayout* root = GetRootNode())
    root->addClickEventListener(ui.GetLifetime().Guard([this] { OnClickEquip(); }));
  ui.OnClick("btn_equip", [this] { OnClickEquip(); });
  ui.OnClick("btn_close", [this] { Close(); });
  ui.OnClick("check_no_tips", [this] { OnClickNoTips(); });
}

void KeyEquipView::ReleaseCallBack() {
  cell_.reset();
  delay_equip_.Reset();
}

void KeyEquipView::CloseCallBack() {
  delay_equip_.Reset();
}

void KeyEquipView::SetData(KeyEquipOffer offer) {
  // Read before the offer is moved away on either path below.
  const int item_id = offer.equip_data.item_id;
  // Must be set before OpenWith, because the flush inside it runs OnFlush, which reads this to
  // show or hide the tick box.
  isNormalItem = KeyEquipKindOf(item_id) == KeyEquipKind::AutoUseItemCommon;
  if (isNormalItem && IsNormalItemNotTips) {
    offer_ = std::move(offer);
    KeyEquipActions::CarryOut(*offer_, true);
    if (unparked_) unparked_(item_id);
    // Nothing was opened, so no slide will end and report the close; it is reported here instead.
    return ReportClosed();
  }
  if (!OpenWith(std::move(offer))) return;
  PlaceAndRise();
  // A new offer gets the full waiting time, not the rest of the previous one's.
  delay_equip_.Reset();
  if (GlobalTimerQuest != nullptr) {
    delay_equip_ = GlobalTimerQuest->AddDelayTimer(alive_.Guard([this] { OnAutoEquip(); }),
                                                   KeyEquipActions::AUTO_SECONDS);
  }
}

void KeyEquipView::PlaceAndRise() {
  XLayout* root = GetRootNode();
  if (root == nullptr) return;
  // Also ends a slide-out still running, whose last step would otherwise close the popup under the
  // new offer.
  root->stopAllActions();
  root->setAnchorPoint({0, 0});
  // Right of the strip's centre, but never past the screen's right edge: on a screen narrower than the
  // strip's widest (1200 points) that place would cut the popup's button off.
  Vec2 place = KeyEquipActions::AboveChatStrip(RIGHT_OF_STRIP, 0);
  if (Director::Instance != nullptr) {
    // In a window 1000 points wide, a panel of 300 points starts at x = 700 at most.
    place.x = std::min(place.x, Director::Instance->getWinSize().width - root->getContentSize().width);
  }
  root->setPosition(place);
  root->setOpacity(0);
  root->runAction(Spawn::create({MoveBy::create(MOVE_SECONDS, {0, RISE}), FadeIn::create(MOVE_SECONDS)}));
}

void KeyEquipView::OnFlush(const FlushParams&, int) {
  for (const char* name : {"check_no_tips", "lbl_no_tips"}) {
    if (Node* node = ui.Find<Node>(name)) node->setVisible(false);
  }
  const ItemConfig* config = DrawOffer();
  if (config == nullptr) return;
  ui.Check("check_no_tips").setVisible(isNormalItem);
  ui.Check("check_no_tips").setSelected(IsNormalItemNotTips);
  ui.Text("lbl_no_tips").setVisible(isNormalItem);
  const TipHandle label =
      IsUseKind(KeyEquipKindOf(config->item_id)) ? TipHandle::HANDLE_USE : TipHandle::HANDLE_EQUIP;
  ui.Button("btn_equip").setTitleText(Language::Text("Tip", "ButtonLabel", static_cast<int>(label)));
}

void KeyEquipView::OnClickEquip() {
  // During the slide a second tap must not carry the same offer out again. After a tap whose
  // CarryOut returns false, the popup stays open.
  if (!offer_ || is_sliding_out_ || !KeyEquipActions::CarryOut(*offer_, true)) return;
  Close();
}

void KeyEquipView::OnAutoEquip() {
  delay_equip_.Reset();
  if (offer_ && KeyEquipActions::ActsWhenLeftAlone(*offer_)) OnClickEquip();
  // After a successful OnClickEquip this is a second call, which SlideOut ignores.
  Close();  // Also when the configuration is missing and nothing was carried out.
}

void KeyEquipView::OnClickNoTips() {
  // The box has flipped its tick before this runs; the flag follows the tick.
  IsNormalItemNotTips = ui.Check("check_no_tips").isSelected();
}

void KeyEquipView::Close() {
  delay_equip_.Reset();
  SlideOut();
}

}  // namespace ostrel
