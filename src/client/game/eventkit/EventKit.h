#pragma once

// The timed-event kit: what the event windows (the operating activities, the open-server, festival,
// celebration, revelry, merged-server and group-buy events) share, each event choosing the options where it
// differs. An event is a controller, a data object and a window; the kit gives the window and its parts:
//
//   EventWindow         the tabbed window: atlases, layout rows, title, tab strip from a Language list, tabs
//   of
//                       closed types hidden, tab red dots by remind name, a remaining-time countdown, the
//                       info request at each opening; one EventPage object per page.
//   EventPage           one page: Init when it is first built while its type is open, Flush on each "all"
//                       refresh, Tick at each second of the countdown once set up, Release with the layout.
//   EventShopPage       the limited shop page (goods grid, purchases left, paid refresh behind a confirmation
//                       with its don't-ask-again box, free-refresh countdown) over ShopOffer rows.
//   ClaimRowsPage       a list of claim rows (recharge tiers, online tiers, daily gifts): awards, a text or a
//                       picture, and the button, glow and stamp of its ClaimState.
//   OnlineClock         online time: the block's seconds plus the device seconds since the block was stamped.
//   ClaimRowLook        a claim row's button, glow (effect 24) and claimed stamp from its ClaimState.
//   EventCountdown      a one-second countdown read once from the data.
//   AwardEntry          award entries made safe for the item cells, and horizontal rows of them.
//   ThresholdPlacement  ranked players placed into slots by threshold, in the two ways the events use.

#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/ClaimRow.h"
#include "client/game/eventkit/ClaimRowsPage.h"
#include "client/game/eventkit/EventCountdown.h"
#include "client/game/eventkit/EventShopPage.h"
#include "client/game/eventkit/EventWindow.h"
#include "client/game/eventkit/OnlineClock.h"
#include "client/game/eventkit/ThresholdPlacement.h"
