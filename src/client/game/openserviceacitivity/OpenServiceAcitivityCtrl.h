#pragma once

// The open-server activities: keeps what the server reports in OpenServiceAcitivityData, tests the
// main-screen icon again at each state message, refreshes the type's page and the red dot at each info
// message, and sends the window's requests.
//
//   Handlers   145/6 opening time and open types, 145/5 one type's block, 145/7 the consumption red dot,
//              145/60 a competition's ranking
//   Senders    145/5 ask for one type, 145/6 buy or claim, 145/58 ask for a competition's ranking

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/common/TabIndex.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityData.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class OpenServiceAcitivityView;

// Other features open the window at the gift page by this page number.
static_assert(TabIndex::openserviceacitivity_gift == OpenServerActivityType::OpenServerGift);

class OpenServiceAcitivityCtrl : public BaseController, public Singleton<OpenServiceAcitivityCtrl> {
 public:
  static constexpr std::string_view ICON_RES = "28";

  explicit OpenServiceAcitivityCtrl(OpenServerConfig cfg = OpenServerConfig::Load());
  ~OpenServiceAcitivityCtrl() override;

  OpenServiceAcitivityData& Data() { return *data_; }
  OpenServiceAcitivityView& View() { return *view_; }

  static void CSGetOpenServerActivityData(int activity_type);
  static void CSOpenServerActivityOperator(int activity_type, int index);
  static void CSGetOpenServerActivityRankData(int activity_type);

  // While a type is open; otherwise the window is closed.
  bool GetOpenServerActivityIconOpen();
  int GetCurShowActivityType() const;

  void OnOpenServerAcitivitInfo(const SCOpenServerActivityInfo& protocol);
  void OnOpenServerAcitivitData(const SCOpenServerAcitivitData& protocol);
  void OnOpenServerRankData(const SCOpenServerRankData& protocol);
  void OpenServerConsumeRedPointState(const SCOpenServerConsumeRedPointState& protocol);

 private:
  std::unique_ptr<OpenServiceAcitivityView> view_;
  std::unique_ptr<OpenServiceAcitivityData> data_;
  FeatureIconLink icon_link_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
