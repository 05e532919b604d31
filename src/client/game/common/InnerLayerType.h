#pragma once

// The layers of a figure inside the group node of one render group; an id is the layer's z-order and tag,
// so a higher id draws over a lower one. In the scene-object group:
//   below 40  what lies on the ground under the figure: its selection ring, its lasting effects at the feet
//             and a bonfire's ring of effects (Buff + 1 to Buff + 12);
//   40 to 60  the figure itself, and exactly what takes its tint: the parts named Down under the body (Main),
//             those named Up and the hat over it; Main + 1 is the glow of a shining gathering object;
//   above 60  effects and boards over the figure, which keep their own colours.
// Shadow belongs to the shadow group and AutoEffect to the group over the scene objects.
namespace ostrel::InnerLayerType {

inline constexpr int Select = 5;           // The selection ring at the feet.
inline constexpr int BuffEffectDown = 10;  // Lasting effects at the feet.
inline constexpr int Buff = 20;            // A bonfire; Buff + 1 to Buff + 12 are its ring of effects.
inline constexpr int Mount = 41;           // What the figure rides.
inline constexpr int ChibangDown = 42;     // Wings behind the body: it faces down.
inline constexpr int WuqiDown = 45;        // A weapon behind the body.
inline constexpr int Main = 50;            // The body.
inline constexpr int DouLi = 53;           // The hat.
inline constexpr int WuqiUp = 55;          // A weapon in front of the body.
inline constexpr int ChibangUp = 58;       // Wings in front of the body: it faces away.
inline constexpr int AttackEffect = 62;    // The effect of the current attack.
inline constexpr int BuffEffectUp = 65;    // The other effects on the figure.
inline constexpr int GodEquipEffect = 70;
inline constexpr int UpLevel = 72;     // The level-up effect.
inline constexpr int Name = 80;        // The name board and the HP bar.
inline constexpr int Title = 82;       // The title board.
inline constexpr int Face = 84;        // The big chat face, the tombstone's countdown.
inline constexpr int TaskMark = 86;    // An NPC's quest mark.
inline constexpr int AutoEffect = 90;  // Marks over the main role, in the group over the scene objects.
inline constexpr int Shadow = 1;       // In the shadow group.

// The layers that take the figure's tint.
inline constexpr int FIRST_TINTED = 40;
inline constexpr int LAST_TINTED = 60;

}  // namespace ostrel::InnerLayerType
