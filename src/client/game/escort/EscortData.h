#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/game/escort/EscortConfig.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// What the client knows of the player's escorts: the escorts left, the cart's object id while one runs, the
// last quality refresh, and the escort table. It keeps the start confirm, whose don't-ask choice lasts as
// long as the client runs.
class EscortData : public Singleton<EscortData> {
 public:
  struct RefreData {
    int quality = 0;
    int times = 0;
  };

  // `server_clock` answers the server's clock in Unix seconds.
  EscortData(EscortConfig config, std::function<double()> server_clock);

  const EscortConfig& Config() const { return config_; }
  int escort_remain_count = 0;
  int64_t escort_handle = 0;

  const std::vector<FubenAward>* GetEscortItmeDataCfg(int index) const;
  // Inside a double-reward period of the server's day: the server's clock read at the server's UTC offset
  // (the server_utc_offset setting, 8 hours when absent), whatever the device's time zone.
  bool IsDoubleEscortTime() const;
  static int ServerUtcOffsetSeconds();

  void SetRefreQualityData(int quality, int times) { refre_data_t_ = RefreData{quality, times}; }
  const std::optional<RefreData>& GetRefreQualityData() const { return refre_data_t_; }

  Alert& ViewPopAlert();

 private:
  EscortConfig config_;
  std::function<double()> server_clock_;
  std::optional<RefreData> refre_data_t_;
  std::optional<OwnedView<Alert>> view_pop_alert_;
};

}  // namespace ostrel
