#pragma once

// What both key-equipment popups do with an offer: carry it out, decide what the five seconds left alone
// do, and where above the main screen's chat strip they stand.

#include "client/game/guide/KeyEquipOffer.h"
#include "engine/Geometry.h"

namespace ostrel::KeyEquipActions {

inline constexpr double AUTO_SECONDS = 5;

// The item's configuration as the bag knows it now; null while it has not arrived.
const ItemConfig* ConfigOf(const KeyEquipOffer& offer);

// Injects a wing stone, uses a key item, or puts equipment on at the hand that the worn equipment chooses
// (nothing for a type that cannot be taken off). With `open_window` a configured window opens first.
// False, doing nothing, when the configuration is missing.
bool CarryOut(const KeyEquipOffer& offer, bool open_window);

// Whether the offer is carried out when left alone: key items of the profession list unless it is the
// recovery potion while a blood-returning buff is on, key items of the common list, and equipment up to the
// level of the beginner quest line. A wing stone never is.
bool ActsWhenLeftAlone(const KeyEquipOffer& offer);

// The lower-left corner of a popup `right` points right of the chat strip's centre and `up` points above
// the strip.
Vec2 AboveChatStrip(double right, double up);

}  // namespace ostrel::KeyEquipActions
