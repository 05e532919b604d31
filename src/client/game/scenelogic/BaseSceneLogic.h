#pragma once

// The rule object of the scene that the player stands in: whether an object is a friend or an enemy of the
// main role, what the name boards of players show, and what entering and leaving the scene does.
//
//   Type and dungeon type    SetSceneType ... GetFubenType
//   Entering and leaving     Enter, Out, Update (overridden by the dungeon logics)
//   Name-board texts         GetRoleNameBoardText, GetGuildNameBoardText, GetPartnerNameBoardText,
//                            GetOfficeNameText
//   Relations                IsFriend, IsEnemy, IsRoleEnemy, IsMonsterEnemy
//   Travel hooks             FlyToScene, FlyToPos

#include <string_view>

#include "client/game/scenelogic/LogicObj.h"
#include "client/ports/NameBoardEntry.h"

namespace ostrel {

// The answer of a relation, and for most refusals the key of its reason among the Language "Fight" texts.
struct Relation {
  bool value = false;
  std::string_view reason = {};

  explicit operator bool() const { return value; }
};

class BaseSceneLogic {
 public:
  // The effect of a player merged with its hero.
  static constexpr int HERO_MERGE_EFFECT_ID = 913;
  static constexpr double HERO_MERGE_EFFECT_SIZE = 54;
  static constexpr std::string_view HERO_MERGE_KEY = "futi";

  BaseSceneLogic() = default;
  BaseSceneLogic(const BaseSceneLogic&) = delete;
  BaseSceneLogic& operator=(const BaseSceneLogic&) = delete;
  virtual ~BaseSceneLogic() = default;

  virtual void SetSceneType(int scene_type) { scene_type_ = scene_type; }
  virtual int GetSceneType() const { return scene_type_; }
  virtual void SetFubenType(int fuben_type) { fuben_type_ = fuben_type; }
  virtual int GetFubenType() const { return fuben_type_; }

  // No logic reads the two types.
  virtual void Enter(int /*old_scene_type*/, int /*new_scene_type*/) {}
  virtual void Out(int /*old_scene_type*/, int /*new_scene_type*/) {}
  virtual void Update(double /*now_time*/, double /*elapse_time*/) {}

  // Name-board texts, from a player's record.
  virtual RoleNameBoardText GetRoleNameBoardText(const RoleVo& role_vo) const;
  virtual NameBoardList GetGuildNameBoardText(const RoleVo& role_vo) const;
  virtual NameBoardList GetPartnerNameBoardText(const RoleVo& role_vo) const;
  virtual NameBoardList GetOfficeNameText(const RoleVo& role_vo) const;

  // Relations to the main role. A missing object is neither a friend nor an enemy; everything present that
  // is not an enemy is a friend.
  virtual Relation IsFriend(const LogicObj* target_obj, const LogicObj* main_role) const;
  virtual Relation IsEnemy(const LogicObj* target_obj, const LogicObj* main_role) const;
  // By the main role's attack mode.
  virtual Relation IsRoleEnemy(const LogicObj& target_obj, const LogicObj& main_role) const;
  virtual Relation IsMonsterEnemy(const LogicObj& /*target_obj*/, const LogicObj& /*main_role*/) const {
    return {true};
  }

  // For a scene logic that restricts travel; nothing here.
  virtual void FlyToScene(int /*scene_id*/, bool /*tip_same_scene*/) {}
  virtual void FlyToPos(int /*x*/, int /*y*/, int /*scene_id*/, int /*to_target_type*/,
                        bool /*is_clear_alloperate*/) {}

 private:
  int scene_type_ = 0;
  int fuben_type_ = 0;
};

}  // namespace ostrel
