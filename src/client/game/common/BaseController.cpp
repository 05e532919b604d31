/*
 * Ties message handlers to a controller's life: Register enters a type in the pool and its handler
 * in the connection, and the destructor takes out both.
 */
#include "client/game/common/BaseController.h"

#include "client/gamenet/GameNet.h"
#include "protocolcommon/ProtocolPool.h"

namespace ostrel {

BaseController::~BaseController() {
  if (GameNet::Instance == nullptr) return;
  for (const uint16_t msg_type : msg_types_) {
    GameNet::Instance->RegisterMsgOperate(msg_type, {});
    ProtocolPool::Instance->Unregister(msg_type);
  }
}

void BaseController::Register(const MessageInfo& info, std::function<void(const void*)> handler) {
  if (GameNet::Instance == nullptr) return Log(info.Name() + " not registered: there is no game connection");
  // A refused type is not remembered, so this controller's end leaves the earlier registration
  // alone.
  if (ProtocolPool::Instance->Register(info) == ProtocolPool::REFUSED) return;
  msg_types_.push_back(info.msg_type);
  GameNet::Instance->RegisterMsgOperate(info.msg_type, std::move(handler));
}

}  // namespace ostrel
