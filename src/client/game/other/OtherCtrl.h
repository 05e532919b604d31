#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/other/OtherData.h"
#include "client/gameui/FlushParams.h"
#include "client/ports/OtherPort.h"
#include "engine/base/Singleton.h"
#include "protocolcommon/Identity.h"

namespace ostrel {

class Alert;
class RenameView;
struct SCChangeRoleNameInfo;
struct SCCloseGuideArrowPromote;
struct SCCrossServerState;
struct SCFirstLoginToday;
struct SCOpenView;

// The server's orders and counters that belong to no single feature: the calendar, the cross-server state,
// windows that the server opens, the first login of the day, and renaming. The first controller serves
// OtherPort.
class OtherCtrl : public BaseController, public Singleton<OtherCtrl>, public OtherPort {
 public:
  // The pages of the rename window.
  static constexpr int RoleRenameType = 1;
  static constexpr int GuildRenameType = 2;

  // The refresh through which a window that the server opens gets the values that came with the order.
  static constexpr std::string_view OPEN_VIEW_KEY = "OnOpenView";
  static constexpr FlushField<std::vector<std::string>> OPEN_VIEW_PARAMS{"params"};

  OtherCtrl();
  ~OtherCtrl() override;

  // Asks before a piece of equipment loses its washed attributes, and calls `on_confirm` once the player
  // agrees; nothing is asked without the controller.
  static void OpenSwithAttrView(std::function<void()> on_confirm);

  // Renames the role with the rename card of that series.
  static void RenameReq(Identity item_series, std::string rename_name);

  // OtherPort.
  int GetOpenServerDays() const override;

 private:
  void RegisterAllProtocols();
  void OnOpenView(const SCOpenView& order);
  void OnCrossServerState(const SCCrossServerState& notice);
  void CloseGuideArrowPromote(const SCCloseGuideArrowPromote&);
  void OnOpenServerDays(const SCOpenServerDays& days);
  void OnSCFirstLoginToday(const SCFirstLoginToday&);
  void OnChangeRoleNameInfo(const SCChangeRoleNameInfo&);

  std::unique_ptr<RenameView> rename_view_;
  std::unique_ptr<Alert> swith_alert_;
  std::optional<OtherData> data_;  // A duplicate controller has none.
  std::optional<OtherPort::Binding> other_port_;
};

}  // namespace ostrel
