/*
 * Fills the globals for a start-up task and hangs the HTTP client and the loader on the host's
 * update handler, so that each Step moves both.
 */
#include "support/StartupRig.h"

#include "client/Globals.h"
#include "engine/widgets/XText.h"

namespace ostrel::test {

StartupRig::StartupRig() : TestHost({.platform = Platform::IPHONE}) {
  InitSearchPath(true);
  GLOBAL_CONFIG.package_info = {"1.2.3", {"agent"}};
  GLOBAL_CONFIG.local_config = {.channel_id = "channel", .init_url = "http://operator/init"};
  GLOBAL_CONFIG.param_list = Json::Object({{"update_url", "http://cdn"}, {"update_url2", "http://cdn2"}});
  loader.OpenView();
  // HTTP goes first, so a reply delivered in this frame is there when the loader updates.
  HostAdapter::Instance->setUpdateHandler([this](double dt) {
    NOW_TIME += dt;
    http_client.Update(dt);
    loader.Update(dt);
    if (const auto next = loader.PopTask()) successor = next->Name();
  });
}

std::string StartupRig::Note() const {
  return static_cast<XText&>(*Screen().layer().getChildByName("note")).getString();
}

}  // namespace ostrel::test
