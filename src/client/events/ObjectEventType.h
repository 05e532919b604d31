#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "client/game/vo/VoField.h"
#include "client/systool/EventId.h"

namespace ostrel {
class SceneObj;
}

// The events of the objects in the scene.
namespace ostrel::ObjectEventType {

inline constexpr EventId<> MAIN_ROLE_APPERANCE_CHANGE;
// An object has entered the scene's registry.
inline constexpr EventId<SceneObj&> OBJ_CREATE;
// An object has left the scene's registry and is destroyed right after the handlers return.
inline constexpr EventId<SceneObj&> OBJ_DELETE;
// A character has entered its dead state: its object id.
inline constexpr EventId<int64_t> OBJ_DEAD;
// An object is chosen, or the choice is dropped (null), and by what: "scene", "select", "task", "near",
// "close" or "".
inline constexpr EventId<SceneObj*, std::string> BE_SELECT;
// The server has changed a value of an object's record: the object, the slot or the field's name, the value.
using ObjAttrKey = std::variant<int, std::string>;
inline constexpr EventId<SceneObj&, ObjAttrKey, VoValue> OBJ_ATTR_CHANGE;
// The main role has entered another tile: its x and y.
inline constexpr EventId<int, int> MAIN_ROLE_POS_CHANGE;
// The main role has died.
inline constexpr EventId<SceneObj&> MAIN_ROLE_DEAD;
// The main role has come back to life.
inline constexpr EventId<SceneObj&> MAIN_ROLE_REALIVE;
// The main role has started a step, and has ended a walk.
inline constexpr EventId<> MAIN_ROLE_MOVE_START;
inline constexpr EventId<> MAIN_ROLE_MOVE_END;
// An attack of the main role has started: its skill id, 0 for a plain one.
inline constexpr EventId<int> MAIN_ROLE_USE_SKILL;
// A character's buffs have changed.
inline constexpr EventId<SceneObj&> OBJ_BUFF_CHANGE;

}  // namespace ostrel::ObjectEventType
