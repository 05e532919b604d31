#include "client/ReStart.h"

#include "client/Globals.h"
#include "native/HostAdapter.h"

namespace ostrel {

void ReStart() {
  const Json& server_info = GLOBAL_CONFIG.server_info;
  HostAdapter::Instance->setDataCache("SERVER_INFO", server_info.IsNull() ? "" : server_info.Dump());
  HostAdapter::Instance->restart();
}

}  // namespace ostrel
