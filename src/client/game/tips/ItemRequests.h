#pragma once

#include <cstdint>

#include "protocolcommon/Identity.h"

// The requests that the detail windows' buttons send to features whose controllers are not part of this
// client yet. Each sends one message and needs no controller: the hero equipment and the wing stones go
// through the static senders of their dormant controllers.
namespace ostrel::ItemRequests {

void SendHeroPutOnEquipReq(Identity series);
void SendHeroPutOffEquipReq(Identity series);
void SendAddWingHunshiReq(int item_id);
void SendMoveToGuildStorageFromBag(Identity series);
// Operation 0 takes the item into the bag for contribution, 2 destroys it.
void SendMoveToBagFromGuildStorage(Identity series, int operation);
void SendAddExchangeItemReq(Identity series);
void SendMovetoBagReq(Identity series);  // From the treasure warehouse.
void SendBuyConsignItemReq(Identity series, uint32_t item_handle);
// A wraith-stone request names a location 0..10 and a hole 0..5; anything else (a stone of none of the six
// kinds has hole -1) is logged and not sent.
bool IsStoneHole(int location, int trench);
void SendWraithstonPickReq(int location, int trench, Identity stone_series);
void SendWraithstonTakeReq(int location, int trench);
// nType 1 wears the fashion, 2 takes it off.
void SendOpeWordrobe(int nType, int nIndex);

}  // namespace ostrel::ItemRequests
