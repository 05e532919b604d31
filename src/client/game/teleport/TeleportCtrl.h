#pragma once

// The controller of the teleport stone: owns its window of fixed places and asks the server for the
// teleports. The server checks the place's requirement, answers SCTeleportInfoRet, which closes the window,
// and moves the role by the ordinary scene change.
//
//   Handlers   139/58 the teleport is done
//   Senders    139/57 teleport to a place of the table

#include <memory>

#include "client/game/common/BaseController.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class TeleportView;
struct SCTeleportInfoRet;

class TeleportCtrl : public BaseController, public Singleton<TeleportCtrl> {
 public:
  TeleportCtrl();
  ~TeleportCtrl() override;

  TeleportView& View() { return *view_; }

  // `tab_index` is the group number, `scene_index` the place's position in it, from 1.
  static void OnCSUserTeleportReq(int tab_index, int scene_index);

 private:
  void OnTeleportInfoRet(const SCTeleportInfoRet& message);

  std::unique_ptr<TeleportView> view_;
};

}  // namespace ostrel
