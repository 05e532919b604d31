/*
 * Fills a catalogue with the message lists of the everyday game, among them bags, equipment,
 * movement, scenes, skills and stores. Its one function runs straight through without a branch and
 * hands each list type to AddMessages together with the same catalogue. It keeps no state of its
 * own: the result is whatever those calls leave in the object passed by reference.
 */
#include "client/protocolcommon/catalogue/Catalogue.h"
#include "client/protocolcommon/protocol/BagCraftMessages.h"
#include "client/protocolcommon/protocol/BagMessages.h"
#include "client/protocolcommon/protocol/BuffMessages.h"
#include "client/protocolcommon/protocol/ConsignMessages.h"
#include "client/protocolcommon/protocol/EquipForgeMessages.h"
#include "client/protocolcommon/protocol/EquipMessages.h"
#include "client/protocolcommon/protocol/ExchangeMessages.h"
#include "client/protocolcommon/protocol/ExploreMessages.h"
#include "client/protocolcommon/protocol/FallItemMessages.h"
#include "client/protocolcommon/protocol/GuajiMessages.h"
#include "client/protocolcommon/protocol/MessageBoxMessages.h"
#include "client/protocolcommon/protocol/MoveMessages.h"
#include "client/protocolcommon/protocol/NpcMessages.h"
#include "client/protocolcommon/protocol/PkMessages.h"
#include "client/protocolcommon/protocol/PlayerMiscMessages.h"
#include "client/protocolcommon/protocol/PlayerStateMessages.h"
#include "client/protocolcommon/protocol/RankingMessages.h"
#include "client/protocolcommon/protocol/RoleViewMessages.h"
#include "client/protocolcommon/protocol/SceneActionMessages.h"
#include "client/protocolcommon/protocol/SceneEntityMessages.h"
#include "client/protocolcommon/protocol/SceneMoveMessages.h"
#include "client/protocolcommon/protocol/ServerTableMessages.h"
#include "client/protocolcommon/protocol/SkillMessages.h"
#include "client/protocolcommon/protocol/StorageMessages.h"
#include "client/protocolcommon/protocol/StoreMessages.h"

namespace ostrel {

// The braces after each type make a fresh value that is passed on and dropped, so the type picks
// the messages and no list object has to be kept. A new list for this group needs both its header
// and a call here, since including the header alone makes this function pass nothing more. The
// calls stand in alphabetical order of their types, as the includes do, which makes a missing or
// doubled entry easy to spot.
void AddCoreMessages(Catalogue& catalogue) {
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
