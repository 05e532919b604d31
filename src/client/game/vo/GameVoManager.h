#pragma once

#include "client/game/login/UserVo.h"
#include "client/game/vo/MainRoleVo.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// Holds the two records that last for the whole run: the account's and the main role's.
class GameVoManager : public Singleton<GameVoManager> {
 public:
  GameVoManager() : Singleton(this, "GameVoManager") {}

  UserVo& GetUserVo() { return user_vo_; }
  MainRoleVo& GetMainRoleVo() { return main_role_vo_; }

 private:
  UserVo user_vo_;
  MainRoleVo main_role_vo_;
};

}  // namespace ostrel
