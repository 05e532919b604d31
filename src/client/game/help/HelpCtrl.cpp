#include "client/game/help/HelpCtrl.h"

#include "client/config/ConfigManager.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/scene/Scene.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"

namespace ostrel {

HelpCtrl::HelpCtrl()
    : HelpCtrl(ConfigManager::Instance != nullptr ? LoadHelperTypes() : std::vector<HelperType>{},
               ConfigManager::Instance != nullptr ? LoadHelperList() : std::vector<HelperRow>{}) {}

HelpCtrl::HelpCtrl(std::vector<HelperType> types, std::vector<HelperRow> rows)
    : Singleton(this, "HelpCtrl"),
      data_(std::make_unique<HelpData>(std::move(types), std::move(rows))),
      view_(NewView<HelpView>(*data_)) {
  RegisterProtocol<SCServerTime>(&HelpCtrl::OnServerTime);
}

HelpCtrl::~HelpCtrl() = default;

void HelpCtrl::OnServerTime(const SCServerTime& msg) {
  data_->SetOpenServerInfo({.gm_level = msg.gm_level,
                            .logic_short_time = std::to_string(msg.logic_short_time),
                            .open_server_time = msg.OpenServerUnixTime()});
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::Help);
}

void HelpCtrl::OnClickRow(const HelperRow& row) {
  if (!row.open_view.empty()) return ItemData::OpenViewByCfg(row.open_view);
  if (row.fly_id) Scene::SendQuicklyTransportReq(*row.fly_id);
}

}  // namespace ostrel
