#pragma once

#include <string_view>

namespace ostrel::testserver {

// A step of a transaction's work that must be done: when it was not (`done` false), throws "cannot <what>",
// so that the whole transaction is undone with that reason logged. `what` names the step ("take the coins").
void Must(bool done, std::string_view what);

}  // namespace ostrel::testserver
