#pragma once

// The layers of a figure; an id is the layer's z-order and tag. Exactly the layers from 40 to 60 take the
// figure's tint.
namespace ostrel::InnerLayerType {

inline constexpr int ChibangDown = 42;  // Wings behind the body.
inline constexpr int Main = 50;         // The body.
inline constexpr int DouLi = 53;        // The hat.
inline constexpr int WuqiUp = 55;       // A weapon in front of the body.
inline constexpr int ChibangUp = 58;
inline constexpr int GodEquipEffect = 70;

}  // namespace ostrel::InnerLayerType
