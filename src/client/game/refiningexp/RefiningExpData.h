#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocolcommon/protocol/GrowthMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// One refining of the day: the experience it gives and its price in ingots.
struct RefineRow {
  int64_t exp = 0;
  int64_t yb = 0;
};

// The table of experience refining: refinings per day, the period in days and the row of each refining.
struct ExpRefineConfig {
  int times = 0;
  int day = 0;
  std::vector<RefineRow> ExpCfg;

  static ExpRefineConfig Read(const Json& table);
  // The server's table "item/ExpRefineConfig", or none without a configuration manager.
  static std::optional<ExpRefineConfig> Load();
};

// The last state of experience refining and the rules derived from it. Times are measured on the server's
// clock (TimeCtrl), so a device clock set wrong moves neither the countdown nor the icon.
class RefiningExpData : public Singleton<RefiningExpData> {
 public:
  static constexpr int64_t DAY = 86400;

  explicit RefiningExpData(std::optional<ExpRefineConfig> config = ExpRefineConfig::Load());

  void SetRefiningExpMsg(const SCGetRefiningExpMsg& message) { state_ = message; }
  const std::optional<SCGetRefiningExpMsg>& GetRefiningExpMsg() const { return state_; }

  int GetCanToLevel() const;
  // The row of the next refining, or the first when there is none past the last; null without table or state.
  const RefineRow* GetCfgData() const;
  int GetMaxCountDay() const { return config_ ? config_->times : 0; }
  int GetNowCount() const;
  // Seconds left in the period at `server_now` (Unix seconds); 0 before any state, negative once over.
  int64_t GetRefiningExpRemainTime(double server_now) const;
  int64_t GetRefiningExpRemainTime() const;
  bool GetIconIsOpen() const;

 private:
  std::optional<ExpRefineConfig> config_;
  std::optional<SCGetRefiningExpMsg> state_;
};

}  // namespace ostrel
