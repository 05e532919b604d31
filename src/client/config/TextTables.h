#pragma once

#include <string>

// The text tables that are keyed by a number of the game server.
namespace ostrel {

// The message of a result code, or the code in decimal when it has none.
std::string ErrorInfo(int code);

// An item's description and the line that tells where it is obtained, as rich text. An item without a row
// gets a word for "empty".
std::string ItemDesc(int item_id);
std::string ItemGetWay(int item_id);

}  // namespace ostrel
