/*
 * Sends the worship requests and passes the server's answers on to the data and then to the view.
 * The view is flushed with a key that names what changed, and always after the data is stored, so
 * that it draws the new values.
 */
#include "client/game/worship/WorshipCtrl.h"

#include "client/ports/DailyActivityPort.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"

namespace ostrel {

WorshipCtrl::WorshipCtrl()
    : Singleton(this, "WorshipCtrl"), data_(std::make_unique<WorshipData>()), view_(NewView<WorshipView>()) {
  RegisterProtocol(&WorshipCtrl::OnWorshipMonarchAllInfo);
  RegisterProtocol(&WorshipCtrl::OnWorshipMonarchOperatorData);
}

WorshipCtrl::~WorshipCtrl() {
  // The view goes first, so it never outlives the data.
  view_.reset();
  data_.reset();
}

void WorshipCtrl::WorshipAllDataReq() {
  CSWorshipMonarchVoteInfoReq{}.EncodeAndSend();
}

void WorshipCtrl::WorshipOperatorReq(WorshipOperatorType oper_type, WorshipVoteType vote_type) {
  CSWorshipMonarchOperator{.oper_type = oper_type, .vote_type = vote_type}.EncodeAndSend();
}

void WorshipCtrl::ChangeMonarchInfoFlush() {
  // Only asks for a redraw; data_ is not touched.
  view_->Flush(0, WorshipView::MONARCH_INFO_CHANGE);
}

Json WorshipCtrl::GetWorshipDespiseAwardCfg() {
  return DailyActivityPort::Get().GetActivityCfgField(DAILY_ACTIVITY_TYPE::MO_BAI, "psmbAward");
}

bool WorshipCtrl::IsOpenNow() {
  return DailyActivityPort::Get().IsActivityOpenToday(DAILY_ACTIVITY_TYPE::MO_BAI);
}

void WorshipCtrl::OnWorshipMonarchAllInfo(const SCWorshipMonarchAllInfo& message) {
  data_->SetAll(message);
  view_->Flush(0, "all");
}

void WorshipCtrl::OnWorshipMonarchOperatorData(const SCWorshipMonarchOperatorData& message) {
  // Each answer updates just its own part: a vote replaces the stored data through SetAll, a
  // renovation sets the star level and a draw sets the draw count. Any other operation type
  // changes and redraws nothing.
  switch (message.oper_type) {
    case WorshipOperatorType::Vote:
      data_->SetAll(message);
      view_->Flush(0, "vote");
      break;
    case WorshipOperatorType::Renovate:
      data_->SetStarNum(message.star_num);
      view_->Flush(0, "renovate_star");
      break;
    case WorshipOperatorType::DrawAward:
      data_->SetMonarchDrawCount(message.monarch_draw_count);
      view_->Flush(0, "monarch_draw_award");
      break;
  }
}

}  // namespace ostrel
