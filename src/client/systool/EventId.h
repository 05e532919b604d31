#pragma once

namespace ostrel {

// Names one event of the bus and the types of its arguments. An id is identified by its address, so each
// is declared once, in one of the tables under client/events:
//
//   inline constexpr EventId<int> SCENE_CHANGED;
template <class... Args>
struct EventId {
  constexpr EventId() = default;
  EventId(const EventId&) = delete;
  EventId& operator=(const EventId&) = delete;
};

}  // namespace ostrel
