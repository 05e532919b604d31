#pragma once

namespace ostrel {

// The kind of device the client runs as. It is a run-time value, so that any machine can take a phone's road.
enum class Platform { OTHER, WINDOWS, MAC, ANDROID, IPHONE, IPAD };

constexpr bool IsIos(Platform platform) {
  return platform == Platform::IPHONE || platform == Platform::IPAD;
}

constexpr bool IsPhoneOrTablet(Platform platform) {
  return platform == Platform::ANDROID || IsIos(platform);
}

constexpr bool IsDesktop(Platform platform) {
  return platform == Platform::WINDOWS || platform == Platform::MAC;
}

// Network states. They are ordered numbers because callers compare them and reports carry them.
inline constexpr int NET_STATE_NONE = 0;
inline constexpr int NET_STATE_MOBILE = 1;
inline constexpr int NET_STATE_WIFI = 2;

}  // namespace ostrel
