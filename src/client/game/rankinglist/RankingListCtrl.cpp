/*
 * Sends ranking requests and spreads the replies. SendRankingListReq filters by the time of the
 * last request and passes on to SendRankingListDataReq, which sends unconditionally. Replies go
 * into RankingListData at once, while redrawing is put off to a zero-delay timer that several
 * replies share.
 */
#include "client/game/rankinglist/RankingListCtrl.h"

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/rankinglist/RankingListView.h"
#include "client/manager/ViewManager.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {

RankingListCtrl::RankingListCtrl()
    : Singleton(this, "RankingListCtrl", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      data_(std::make_unique<RankingListData>()),
      view_(NewView<RankingListView>()) {
  RegisterProtocol<SCReturnRankinglistData>(&RankingListCtrl::OnReturnRankingListData);
}

RankingListCtrl::~RankingListCtrl() {
  // The timer's callback holds this object, so it is cancelled before the view it would flush is
  // gone.
  refresh_timer_.Reset();
  view_.reset();
  data_.reset();
}

void RankingListCtrl::SendRankingListReq(int rankinglist_type, int rankinglist_page_id) {
  const auto last = rank_req_time_t_.find(rankinglist_type);
  // A type asked for at second 100 is refused at 104 and sent again from 105 on.
  if (last != rank_req_time_t_.end() && Status.NowTime - last->second < REQUEST_INTERVAL) return;
  SendRankingListDataReq(rankinglist_type, rankinglist_page_id);
}

void RankingListCtrl::SendRankingListDataReq(int rankinglist_type, int rankinglist_page_id) {
  // Stamped here and not in the filter, so a direct call also starts the wait for later filtered
  // ones.
  rank_req_time_t_[rankinglist_type] = Status.NowTime;
  CSRankingListDataReq{.rankinglist_type = static_cast<uint8_t>(rankinglist_type),
                       .rankinglist_page_id = static_cast<uint8_t>(rankinglist_page_id)}
      .EncodeAndSend();
}

void RankingListCtrl::OnReturnRankingListData(const SCReturnRankinglistData& message) {
  data_->SetRankingList(message);
  // A pending timer covers this reply too: six replies before it fires lead to one Refresh.
  if (refresh_timer_.IsActive() || GlobalTimerQuest == nullptr) return;
  refresh_timer_ = GlobalTimerQuest->AddDelayTimer([this] { Refresh(); }, 0);
}

void RankingListCtrl::Refresh() {
  // Released first, so that the next reply finds no active timer and starts a new one.
  refresh_timer_.Reset();
  if (view_) view_->Flush();
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::Welfare, TabIndex::welfare_offline_exp);
}

}  // namespace ostrel
