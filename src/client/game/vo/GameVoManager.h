#pragma once

#include <concepts>
#include <memory>

#include "client/game/login/UserVo.h"
#include "client/game/vo/BaseVo.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The holder of the records: it makes the records that scene objects own and keeps the two that last for
// the whole run, the account's and the main role's.
class GameVoManager : public Singleton<GameVoManager> {
 public:
  GameVoManager() : Singleton(this, "GameVoManager") {}

  // A new record with every default of its class and of its bases. The main role's record is not made here.
  template <std::derived_from<BaseVo> Vo>
  requires(!std::same_as<Vo, MainRoleVo>) std::unique_ptr<Vo> CreateVo()
  const { return std::make_unique<Vo>(); }
  // Releases a record that a scene object owned.
  void DeleteVo(std::unique_ptr<BaseVo> vo) const { vo.reset(); }

  UserVo& GetUserVo() { return user_vo_; }
  // Exists from the start and is never released: every main-role object is built on it.
  MainRoleVo& GetMainRoleVo() { return main_role_vo_; }

 private:
  UserVo user_vo_;
  MainRoleVo main_role_vo_;
};

}  // namespace ostrel
