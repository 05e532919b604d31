#pragma once

// The controller of the rankings: asks for a ranking's first page at most once per type every
// REQUEST_INTERVAL seconds, whoever asks, keeps the replies and refreshes the ranking window and the welfare
// window's offline-experience page once on the frame after a batch of replies.
//
//   Handlers   0/65 a ranking page
//   Senders    0/10 ask for a ranking page

#include <map>
#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/rankinglist/RankingListData.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class XuiBaseView;

class RankingListCtrl : public Singleton<RankingListCtrl>, public BaseController {
 public:
  static constexpr double REQUEST_INTERVAL = 5;

  RankingListCtrl();
  ~RankingListCtrl() override;

  RankingListData& Data() { return *data_; }
  XuiBaseView* GetView() const { return view_.get(); }

  // Nothing when the type was asked for less than REQUEST_INTERVAL seconds ago (any page).
  void SendRankingListReq(int rankinglist_type, int rankinglist_page_id);
  void SendRankingListDataReq(int rankinglist_type, int rankinglist_page_id);

 private:
  void OnReturnRankingListData(const SCReturnRankinglistData& message);
  void Refresh();

  std::unique_ptr<RankingListData> data_;
  std::unique_ptr<XuiBaseView> view_;
  std::map<int, double> rank_req_time_t_;
  Subscription refresh_timer_;
};

}  // namespace ostrel
