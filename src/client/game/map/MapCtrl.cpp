/*
 * Creates the map data and the map window, passes the server's NPC lists to them and sends
 * teleport requests.
 */
#include "client/game/map/MapCtrl.h"

#include "protocolcommon/protocol/NpcMessages.h"

namespace ostrel {

MapCtrl::MapCtrl()
    : Singleton(this, "MapCtrl"), map_data_(std::make_unique<MapData>()), map_view_(NewView<MapView>()) {
  RegisterProtocol(&MapCtrl::OnDoorConfig);
  RegisterProtocol(&MapCtrl::OnNpcConfig);
}

MapCtrl::~MapCtrl() {
  // The window goes first, so the data outlives it.
  map_view_.reset();
  map_data_.reset();
}

void MapCtrl::FlyTo(uint32_t n_type, uint32_t value1, uint8_t value2) {
  CSCommonTelePort{.transmit_type = n_type, .param_value_1 = value1, .param_value_2 = value2}.EncodeAndSend();
}

// Doors come from the scenes' own records.
void MapCtrl::OnDoorConfig(const SCDoorConfig&) {}

void MapCtrl::OnNpcConfig(const SCNpcConfig& message) {
  // Stored before the flush, so that whatever the flush triggers already finds the new list.
  map_data_->SetNpcList(message.scene_id, message.npc_list);
  map_view_->Flush(0, MapView::KEY_NPC, FlushValues{MapView::SCENE_ID(static_cast<int>(message.scene_id))});
}

}  // namespace ostrel
