#pragma once

#include <string>

#include "engine/base/Json.h"

// The files that a distribution channel may bring, found by the build flag SDK_CHANNEL.
namespace ostrel {

// The channel's logo when it has one, else the game's.
std::string getLogoPath();

// The channel's configuration module; null when it has none.
Json loadSdkConfig();

}  // namespace ostrel
