#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/game/browse/BrowseData.h"
#include "client/game/common/BaseController.h"
#include "client/ports/BrowsePort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class BrowseView;

// Looking at another player over system 7: asks for a player's record by name, keeps the answer in
// BrowseData and runs the callbacks that waited for that name; the offline records of the castle war's
// leaders go to whoever listens for them.
class BrowseCtrl : public BaseController, public Singleton<BrowseCtrl>, public BrowsePort {
 public:
  using Callback = std::function<void(const SCOtherRoleEquipList&)>;
  using CastleWarHandler = std::function<void(const SCOutlineRoleEquipList&)>;

  BrowseCtrl();
  ~BrowseCtrl() override;

  BrowseData& Data() { return *data_; }
  BrowseView& GetView() { return *view_; }

  static void SendGetOtherOneEquipInfo(const std::string& role_name = {});
  static void SendGetOutLinePlayerInfo(const std::string& role_name = {}, uint32_t role_id = 0,
                                       uint8_t show_type = 0);

  // Sends the request every time; the callback waits for the answer that names the player.
  void BrowRoleInfo(const std::string& role_name, Callback callback);
  void BrowRoleInfo(const std::string& role_name, std::function<void()> on_arrived) override;
  size_t WaitingCount() const { return request_callback_list_.size(); }

  // The castle war takes the records asked for its leaders.
  void SetCastleWarHandler(CastleWarHandler handler) { castle_war_handler_ = std::move(handler); }

  void OnFlushView();

 private:
  struct Waiting {
    std::string role_name;
    Callback callback;
  };

  void OnOtherRoleEquipList(const SCOtherRoleEquipList& protocol);
  void OnOutlineRoleEquipList(const SCOutlineRoleEquipList& protocol);

  std::unique_ptr<BrowseData> data_;
  std::unique_ptr<BrowseView> view_;
  std::vector<Waiting> request_callback_list_;
  CastleWarHandler castle_war_handler_;
  BrowsePort::Binding port_binding_{*this};
};

}  // namespace ostrel
