#pragma once

#include <string>

// What a build knows before it has asked anybody.
namespace ostrel {

// The channel whose folders every build carries.
inline constexpr int DEFAULT_SDK_CHANNEL = 1;

// Logins and payments go through the channel service. Start-up turns it off except on phones and tablets.
inline bool USE_SDK = true;

// The number of the channel folder that this build is made for.
inline int SDK_CHANNEL = DEFAULT_SDK_CHANNEL;

// A build for a store's review.
inline bool IS_EXAMINE = false;

// An iPhone or iPad package that leaves the full resource pack to be downloaded, as Android's always does.
inline bool IS_USER_BASE_PACK = false;

// Gives the flags the values of the build; the first step of every start.
inline void ResetBuildFlags() {
  USE_SDK = true;
  SDK_CHANNEL = DEFAULT_SDK_CHANNEL;
  IS_EXAMINE = false;
  IS_USER_BASE_PACK = false;
}

}  // namespace ostrel
