/*
 * Turns button presses of the detail windows into single messages to the server. Hero equipment
 * and wing stones go through static senders of their controllers, while the other functions fill a
 * message and send it at once. None of the senders returns a result, so a caller cannot tell
 * whether a request went out.
 */
#include "client/game/tips/ItemRequests.h"

#include "client/game/wing/older/WingCtrl.h"
#include "client/game/zhanjiang/ZhanjiangCtrl.h"
#include "protocolcommon/protocol/ConsignMessages.h"
#include "protocolcommon/protocol/ExchangeMessages.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "protocolcommon/protocol/WraithstoneMessages.h"
#include "engine/base/Log.h"

namespace ostrel::ItemRequests {
namespace {

// Keeps the low 8 bits, so -1 would become 255 and 256 would become 0. Callers have to pass values
// within 0..255.
uint8_t Byte(int value) {
  return static_cast<uint8_t>(value);
}

}  // namespace

void SendHeroPutOnEquipReq(Identity series) {
  ZhanjiangCtrl::HeroPutOnEquipReq(series);
}

void SendHeroPutOffEquipReq(Identity series) {
  ZhanjiangCtrl::HeroPutOffEquipReq(series);
}

void SendAddWingHunshiReq(int item_id) {
  WingCtrl::SendAddWingHunshiReq(item_id);
}

void SendMoveToGuildStorageFromBag(Identity series) {
  CSMoveToGuildStorageFromBag{.item_guid = series}.EncodeAndSend();
}

void SendMoveToBagFromGuildStorage(Identity series, int operation) {
  CSMoveToBagFromGuildStorage{.item_guid = series, .operator_type = Byte(operation)}.EncodeAndSend();
}

void SendAddExchangeItemReq(Identity series) {
  CSAddExchangeItemReq{.serial = series}.EncodeAndSend();
}

void SendMovetoBagReq(Identity series) {
  CSMovetoBagReq{.series = series}.EncodeAndSend();
}

void SendBuyConsignItemReq(Identity series, uint32_t item_handle) {
  CSBuyConsignItemReq{.item_guid = series, .item_handle = item_handle}.EncodeAndSend();
}

// Both upper bounds are inclusive. Location 10 with hole 5 passes; location 3 with hole -1 is
// logged and refused.
bool IsStoneHole(int location, int trench) {
  constexpr int MAX_LOCATION = 10;
  constexpr int MAX_TRENCH = 5;
  if (location >= 0 && location <= MAX_LOCATION && trench >= 0 && trench <= MAX_TRENCH) return true;
  ErrorLog("[Wraithstone] no stone hole at location", location, "hole", trench);
  return false;
}

void SendWraithstonPickReq(int location, int trench, Identity stone_series) {
  // Has to come before Byte: a hole of -1 would otherwise travel as 255.
  if (!IsStoneHole(location, trench)) return;
  CSSetWraithstonPickReq{.location = Byte(location), .trench = Byte(trench), .llid = stone_series}
      .EncodeAndSend();
}

void SendWraithstonTakeReq(int location, int trench) {
  if (!IsStoneHole(location, trench)) return;
  CSSetWraithstonTakeReq{.location = Byte(location), .trench = Byte(trench)}.EncodeAndSend();
}

void SendOpeWordrobe(int nType, int nIndex) {
  CSOpeWordrobe{.nType = Byte(nType), .nIndex = Byte(nIndex)}.EncodeAndSend();
}

}  // namespace ostrel::ItemRequests
