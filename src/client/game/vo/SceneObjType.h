#pragma once

namespace ostrel {

// The client's kinds of scene object. The scene's registry groups its objects by kind.
enum class SceneObjType {
  Unknown,   // The scene object base before a subclass sets its own kind.
  Role,      // Another player.
  MainRole,  // The local player.
  Monster,   // Monsters, pets and heroes.
  Npc,
  FallItem,    // Dropped items and money.
  EffectObj,   // Effects thrown, flown or placed in the scene.
  SpecialObj,  // Teleport points and landscape effects.
  Decoration,  // Scenery of the scene configuration, made by the client.
  GatherObj,   // Gather points.
};

}  // namespace ostrel
