#pragma once

#include <string>

#include "client/systool/EventId.h"

// The events of the connection and of the road into the game.
namespace ostrel::LoginEventType {

inline constexpr EventId<bool> GAME_SERVER_CONNECTED;            // Whether the attempt succeeded.
inline constexpr EventId<std::string> GAME_SERVER_DISCONNECTED;  // A GameNet::DISCONNECT_REASON.
inline constexpr EventId<> GAME_SERVER_SILENT;  // The player should be told that the network is unstable.
inline constexpr EventId<> START_OPENING_ANIMATION;
inline constexpr EventId<> END_OPENING_ANIMATION;
inline constexpr EventId<> RECV_MAIN_ROLE_INFO;
inline constexpr EventId<> ENTER_GAME_SERVER_SUCC;
inline constexpr EventId<> LOADING_COMPLETED;  // The bar of the login's loading screen is full.

}  // namespace ostrel::LoginEventType
