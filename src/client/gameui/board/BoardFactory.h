#pragma once

// How a scene object gets its boards and where it hangs them. Each board is owned by the object (a
// std::unique_ptr); the object attaches the board's root node to its draw object, in render group
// GRQ_SCENE_OBJ, at the layer and height given here, detaches it before deleting the board, and calls the
// board's setters when its record changes. Boards read the record they are given and nothing else of the
// object; the player boards ask the current scene logic (SceneLogicPort) for their texts.
//
//   board               root node           layer                          position
//   NameBoard & kinds   GetRootNode()       InnerLayerType::Name           (0, height + NAME_BOARD_OFFY)
//   HpMpBoard           GetRootNode()       InnerLayerType::Name           (0, height + HP_BOARD_OFFY)
//   RoleTitleBoard      GetRootNode()       InnerLayerType::Title          (0, 0);
//   SetTitleListOffsetY(height) RoleGodEquipBoard   GetView()           InnerLayerType::GodEquipEffect (0, 0)

#include <memory>
#include <optional>
#include <string>

#include "client/game/common/InnerLayerType.h"
#include "client/gameui/board/GatherNameBoard.h"
#include "client/gameui/board/HeroNameBoard.h"
#include "client/gameui/board/HpMpBoard.h"
#include "client/gameui/board/NameBoard.h"
#include "client/gameui/board/PetNameBoard.h"
#include "client/gameui/board/RoleGodEquipBoard.h"
#include "client/gameui/board/RoleNameBoard.h"
#include "client/gameui/board/RoleTitleBoard.h"
#include "client/ports/RoleFigurePort.h"

namespace ostrel::BoardFactory {

inline constexpr int NAME_LAYER = InnerLayerType::Name;
inline constexpr int TITLE_LAYER = InnerLayerType::Title;
inline constexpr int GOD_EQUIP_LAYER = InnerLayerType::GodEquipEffect;
inline constexpr double NAME_BOARD_OFFY = 30;  // Above the object's height.
inline constexpr double HP_BOARD_OFFY = 10;

// A plain board with one name; white for a missing colour.
std::unique_ptr<NameBoard> CreateNameBoard(const std::string& name, std::optional<Color3B> color = {});
// A player's board, drawn from its record; the tile shows when the developer's switch is on.
std::unique_ptr<RoleNameBoard> CreateRoleNameBoard(const RoleVo& role_vo, std::optional<int> logic_pos_x = {},
                                                   std::optional<int> logic_pos_y = {});
std::unique_ptr<HeroNameBoard> CreateHeroNameBoard(const MonsterVo& vo);
std::unique_ptr<PetNameBoard> CreatePetNameBoard(const MonsterVo& vo);
std::unique_ptr<GatherNameBoard> CreateGatherNameBoard(const GatherVo& vo);
// Red, green for the main role; the health fill starts full.
std::unique_ptr<HpMpBoard> CreateHpMpBoard(bool is_main_role);
std::unique_ptr<RoleTitleBoard> CreateRoleTitleBoard();
// Shows the effect, or stays hidden for 0.
std::unique_ptr<RoleGodEquipBoard> CreateRoleGodEquipBoard(int god_equip_effect_id);

// A player's board for the windows that show a role's figure (RoleFigurePort::CreateRoleNameBoard).
std::unique_ptr<RoleFigurePort::NameBoard> CreateFigureNameBoard();

}  // namespace ostrel::BoardFactory
