/*
 * Appends the core groups, such as bag, equipment, scene and skill messages, to the index of
 * message classes. Each call adds pointers to the infos of one group's classes, in the order of
 * its MessageList, behind whatever the catalogue already holds. A group left out here is unknown
 * to both forms of FindMessage, though the pool, which does not consult the index, can still
 * register its classes.
 */
#include "protocolcommon/catalogue/Catalogue.h"
#include "protocolcommon/protocol/BagCraftMessages.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/ConsignMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/ExchangeMessages.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/GuajiMessages.h"
#include "protocolcommon/protocol/MessageBoxMessages.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/PkMessages.h"
#include "protocolcommon/protocol/PlayerMiscMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/RankingMessages.h"
#include "protocolcommon/protocol/RoleViewMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"

namespace ostrel {

void AddCoreMessages(Catalogue& catalogue) {
  // This call adds 15 pointers and the next adds 25. Both groups belong to system 8 but use
  // different commands in each direction, so their relative order does not change what a search by
  // type finds. Command 22 appears in both, as the request CSalchemyStateReq here and as the
  // server's SCBagIsNotEnough there, and the direction tells them apart.
  AddMessages(catalogue, BagCraftMessages{});
  AddMessages(catalogue, BagMessages{});
  AddMessages(catalogue, BuffMessages{});
  AddMessages(catalogue, ConsignMessages{});
  AddMessages(catalogue, EquipForgeMessages{});
  AddMessages(catalogue, EquipMessages{});
  AddMessages(catalogue, ExchangeMessages{});
  AddMessages(catalogue, ExploreMessages{});
  AddMessages(catalogue, FallItemMessages{});
  AddMessages(catalogue, GuajiMessages{});
  AddMessages(catalogue, MessageBoxMessages{});
  AddMessages(catalogue, MoveMessages{});
  AddMessages(catalogue, NpcMessages{});
  AddMessages(catalogue, PkMessages{});
  AddMessages(catalogue, PlayerMiscMessages{});
  AddMessages(catalogue, PlayerStateMessages{});
  AddMessages(catalogue, RankingMessages{});
  AddMessages(catalogue, RoleViewMessages{});
  AddMessages(catalogue, SceneActionMessages{});
  AddMessages(catalogue, SceneEntityMessages{});
  AddMessages(catalogue, SceneMoveMessages{});
  AddMessages(catalogue, ServerTableMessages{});
  AddMessages(catalogue, SkillMessages{});
  AddMessages(catalogue, StorageMessages{});
  AddMessages(catalogue, StoreMessages{});
}

}  // namespace ostrel
