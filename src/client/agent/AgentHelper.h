#pragma once

#include <functional>
#include <optional>
#include <string_view>

// What the channel adapter hears from the device by itself.
namespace ostrel::AgentHelper {

// Hands `callback` every battery level that the device reports, as a percentage from 0 to 100, or none for a
// report without a value, until it is replaced; an empty callback stops the reports.
void SetBatteryChangeCallback(std::function<bool(std::optional<int>)> callback);

// The percentage in the text of a battery report, held within 0 to 100; none for a text that holds no number.
std::optional<int> ReadBatteryReport(std::string_view text);

}  // namespace ostrel::AgentHelper
