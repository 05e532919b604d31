/*
 * Maps an offer to the request that fulfils it and to the choice made when nobody taps. CarryOut
 * and ActsWhenLeftAlone both switch on KeyEquipKindOf, so a new kind needs a case in each. Nothing
 * is stored here: every call reads the current configuration, role and main screen.
 */
#include "client/game/guide/KeyEquipActions.h"

#include <algorithm>

#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/ItemData.h"
#include "client/game/bag/ItemEnums.h"
#include "client/game/guide/AutoTaskLoop.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/game/tips/ItemRequests.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/Director.h"

namespace ostrel::KeyEquipActions {

const ItemConfig* ConfigOf(const KeyEquipOffer& offer) {
  return ItemData::Instance != nullptr ? ItemData::Instance->GetItemConfig(offer.equip_data.item_id)
                                       : nullptr;
}

bool CarryOut(const KeyEquipOffer& offer, bool open_window) {
  const ItemConfig* config = ConfigOf(offer);
  if (config == nullptr) return false;
  // Copied before the window opens; the configuration is not read again after that.
  const int open_id = config->openId;
  const int type = config->type;
  const int use_type = config->useType;
  if (open_window && open_id > 0 && ViewManager::Instance != nullptr) {
    ViewManager::Instance->OpenViewByViewId(open_id);
  }
  const ItemRecord& item = offer.equip_data;
  switch (KeyEquipKindOf(item.item_id)) {
    case KeyEquipKind::WingStone:
      // A wing stone is requested by its item id, while the other kinds send the series of the bag
      // item.
      ItemRequests::SendAddWingHunshiReq(item.item_id);
      break;
    case KeyEquipKind::AutoUseItem:
    case KeyEquipKind::AutoUseItemCommon:
      BagCtrl::SendUseItem(item.series, 0, 1);
      break;
    case KeyEquipKind::Equipment:
      if (EquipData::CannotTakeOffEquip(type)) break;
      RoleCtrl::SendFitOutEquip(item.series, EquipData::Instance != nullptr
                                                 ? EquipData::Instance->GetEquipHandPos(type, use_type)
                                                 : 0);
      break;
  }
  // True means that the configuration was there, not that a request went out: equipment that
  // cannot be taken off also ends here.
  return true;
}

bool ActsWhenLeftAlone(const KeyEquipOffer& offer) {
  const int item_id = offer.equip_data.item_id;
  switch (KeyEquipKindOf(item_id)) {
    case KeyEquipKind::AutoUseItem:
      // The potion is held back only while the buff is on; other items of this list are used
      // regardless.
      return !(item_id == REMISSION_DRUG && RoleData::HasBuffGroup(BUFF_GROUP::BLOOD_RETURNING));
    case KeyEquipKind::WingStone:
      return false;
    case KeyEquipKind::AutoUseItemCommon:
      return true;
    case KeyEquipKind::Equipment:
      return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) <= AutoTaskLoop::TaskGuideLevel;
  }
  return false;
}

// The x is counted from the left edge of a strip centred on the screen: for a screen 960 wide, a
// strip of 600 and `right` 20 it is 180 + 20 = 200.
Vec2 AboveChatStrip(double right, double up) {
  const Size screen = Director::Instance != nullptr ? Director::Instance->getWinSize() : Size{960, 640};
  // The strip's own width once the main screen has built it; the width it will take otherwise.
  double width =
      std::max(0.0, std::min(screen.width - MainuiChatStrip::SCREEN_MARGIN, MainuiChatStrip::MAX_WIDTH));
  const MainuiView* main = MainuiCtrl::Instance != nullptr ? MainuiCtrl::Instance->GetView() : nullptr;
  if (main != nullptr) {
    // A chat node of another class, or none, leaves the estimated width in use.
    if (const auto* strip = dynamic_cast<const MainuiChatStrip*>(main->GetChat())) width = strip->GetWidth();
  }
  return {(screen.width - width) / 2 + right, MainuiChatStrip::HEIGHT + up};
}

}  // namespace ostrel::KeyEquipActions
