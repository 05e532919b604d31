/*
 * Binds a callback to the device's battery event and turns each report's text into a percentage
 * before handing it on.
 */
#include "client/agent/AgentHelper.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "native/PlatformBinder.h"

namespace ostrel::AgentHelper {
namespace {

constexpr double FULL = 100;

}  // namespace

void SetBatteryChangeCallback(std::function<bool(std::optional<int>)> callback) {
  if (PlatformBinder::Instance == nullptr) return;
  const std::string event(PlatformBinder::EVENT_BATTERY_CHANGE);
  // An empty callback must not be wrapped below, since calling it would throw.
  if (!callback) return PlatformBinder::Instance->JsonBind(event, nullptr);
  PlatformBinder::Instance->JsonBind(event, [callback = std::move(callback)](const std::string& text) {
    return callback(ReadBatteryReport(text));
  });
}

std::optional<int> ReadBatteryReport(std::string_view text) {
  // Empty text is an ordinary report without a value and is not logged.
  if (text.empty()) return std::nullopt;
  const std::optional<Json> report = Json::Parse(text);
  if (!report || !report->IsNumber()) {
    Log("battery report without a level:", std::string(text));
    return std::nullopt;
  }
  // Clamped before the cast, which drops the fraction: 99.7 gives 99, 250 gives 100.
  return static_cast<int>(std::clamp(report->AsDouble(), 0.0, FULL));
}

}  // namespace ostrel::AgentHelper
