#pragma once

// The controller of titles: asks for the role's titles once the main role has arrived, keeps the title data
// up to date from the server's additions, removals and time changes, and asks the server to wear a title.
//
//   Handlers   54/1 all titles, 54/2 a title added, 54/3 a title removed, 54/4 a title's time changed
//   Senders    54/1 ask for the titles, 54/2 wear a title

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/title/TitleData.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class TitleCtrl : public Singleton<TitleCtrl>, public BaseController {
 public:
  // Reads the title table "title/NewTitlesConfig" unless it is given the rows; the device clock is the wall
  // clock unless one is given.
  explicit TitleCtrl(std::optional<std::vector<TitleCfg>> titles = std::nullopt,
                     TitleData::DeviceClock device_clock = {});
  ~TitleCtrl() override;

  TitleData& Data() { return *data_; }

  static void WearTitle(int title_id);

 private:
  void OnRecvMainRoleInfo();
  void OnAllTitleInfo(const SCAllTitleInfo& message);
  void OnAddTitleID(const SCAddTitleID& message);
  void OnDeleteTitleID(const SCDeleteTitleID& message);
  void OnAddTimeTitle(const SCAddTimeTitle& message);

  std::unique_ptr<TitleData> data_;
  Subscription main_role_info_;
};

}  // namespace ostrel
