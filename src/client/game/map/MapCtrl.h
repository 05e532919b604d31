#pragma once

#include <cstdint>
#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/map/MapData.h"
#include "client/game/map/MapView.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The map controller: owns the map data and the map window, keeps the server's NPC lists, and offers the
// common teleport request and the quick teleports by row number.
class MapCtrl : public BaseController, public Singleton<MapCtrl> {
 public:
  MapCtrl();
  ~MapCtrl() override;

  MapData& Data() { return *map_data_; }
  MapView& View() { return *map_view_; }

  // Asks the server to teleport the main role; the server checks everything.
  static void FlyTo(uint32_t n_type, uint32_t value1, uint8_t value2);
  // Runs the quick teleport of a row of the table as if its button had been pressed.
  void QuickTelepot(int index) { map_view_->OnClickTransmitBtn(index); }

 private:
  void OnDoorConfig(const SCDoorConfig& message);
  void OnNpcConfig(const SCNpcConfig& message);

  std::unique_ptr<MapData> map_data_;
  std::unique_ptr<MapView> map_view_;  // Made by NewView.
};

}  // namespace ostrel
