/*
 * Turns the server's escort messages into shared EscortData, calls on the scene and an outcome
 * dialog, and sends the player's own escort requests. The cart handle and the remaining count are
 * written here and read by the window, the escort port and the dialog choice. A count message
 * stores its count before anything else, because both the window's line and ShowResult read it
 * from the data. A handle message only starts or stops the scene's escort and opens no dialog.
 */
#include "client/game/escort/EscortCtrl.h"

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/escort/EscortView.h"
#include "client/game/fuben/CommonLeftViewConfig.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"

namespace ostrel {
namespace {

// Handed to EscortData as its clock. It answers 0 while there is no TimeCtrl, so callers get a
// number in either case.
double ServerClock() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
}

}  // namespace

// data_ is declared before view_ and so is built first: the view keeps a reference to it.
EscortCtrl::EscortCtrl(EscortConfig config)
    : Singleton(this, "EscortCtrl"),
      data_(std::make_unique<EscortData>(std::move(config), ServerClock)),
      view_(NewView<EscortView>(*data_)) {
  RegisterProtocol(&EscortCtrl::OnRefreshQuality);
  RegisterProtocol(&EscortCtrl::OnSCEscortTodayRemainCount);
  RegisterProtocol(&EscortCtrl::OnSCEscortMonsterHandle);
  // A new connection brings no cart of the last entry: the server tells the new entry's own, if any.
  Bind(LoginEventType::GAME_SERVER_CONNECTED, [this](bool connected) {
    // Goes through the same handler as a server message, so the stored handle and the scene change
    // together. With no handle stored there is nothing to stop.
    if (connected && data_->escort_handle != 0) OnSCEscortMonsterHandle(SCEscortMonsterHandle{});
  });
}

// The dialogs go first, since the OK action of result_alert_ captures this object. The view goes
// before data_, which it refers to.
EscortCtrl::~EscortCtrl() {
  result_alert_.reset();
  single_alert_.reset();
  view_.reset();
}

void EscortCtrl::StartEscortingReq(int index) {
  // The grade travels as one byte, so an index outside 0 to 255 would wrap: 256 would be sent as
  // 0.
  CSStartEscort{.index = static_cast<uint8_t>(index)}.EncodeAndSend();
}

void EscortCtrl::OnCSEscortReq(int type) {
  CSEscortReq{.request_type = static_cast<uint8_t>(type)}.EncodeAndSend();
}

void EscortCtrl::ContiuneEscort() const {
  // Checked at the click and not only when the dialog is built, because a newer count may arrive
  // while the dialog stands open.
  if (data_->escort_remain_count <= 0) return;
  OnCSEscortReq(CONTINUE_ESCORT);
}

bool EscortCtrl::IsFollowing() const {
  if (GameVoManager::Instance == nullptr) return false;
  const MainRoleVo& vo = GameVoManager::Instance->GetMainRoleVo();
  // in_escort_find_path suspends the following without clearing start_escort, so both flags have
  // to be read.
  return vo.start_escort && !vo.in_escort_find_path;
}

void EscortCtrl::CheckEscortRange() {
  ScenePort::Get().CheckEscortRange();
}

EscortPort::Dest EscortCtrl::GetEscortDest() const {
  const EscortConfig::Dest& dest = data_->Config().EscortDest;
  return {.scene_id = dest.sceneid, .x = dest.x, .y = dest.y};
}

void EscortCtrl::SendFindCart() {
  FubenCtrl::SendComLeftViewBtnEvent(LeftViewType::Escort, 2);
}

void EscortCtrl::OnSCEscortMonsterHandle(const SCEscortMonsterHandle& message) {
  // Stored before the scene is called, so that a GetEscortHandle made from within StartEscort or
  // StopEscort already answers the new handle.
  data_->escort_handle = message.escort_handle;
  if (message.escort_handle > 0) {
    ScenePort::Get().StartEscort();
  } else {
    ScenePort::Get().StopEscort();
  }
}

void EscortCtrl::OnSCEscortTodayRemainCount(const SCEscortTodayRemainCount& message) {
  // The checks below share result_text_ and the later one overwrites the earlier: a robber's name
  // wins over the time-out, which wins over the reward. A message with none of the three only
  // refreshes the count.
  data_->escort_remain_count = message.remain_count;
  view_->FlushCount();
  bool shown = false;
  if (message.award_index > 0) {
    const std::vector<FubenAward>* awards = data_->GetEscortItmeDataCfg(message.award_index);
    if (awards == nullptr || awards->empty()) return;
    // The order of the award table matters: the first entry is shown as the experience and the
    // second as the coins, with 0 coins when there is one entry. The cast comes before the
    // product, so 1,500,000,000 times 2 gives 3,000,000,000 instead of overflowing 32 bits.
    const int64_t exp = static_cast<int64_t>(awards->at(0).count) * message.multiple;
    const int64_t coins =
        awards->size() > 1 ? static_cast<int64_t>(awards->at(1).count) * message.multiple : 0;
    result_text_ = Language::Format("Escort", "EscortSucc", exp, coins);
    shown = true;
  }
  if (message.isOutTime != 0) {
    result_text_ = Language::Text("Escort", "OutTime");
    shown = true;
  }
  if (!message.name.empty()) {
    // The robber's name is another player's text: it enters the markup as plain text only.
    result_text_ = Language::Format("Escort", "JieBiao", RichTextUtil::Escape(message.name));
    shown = true;
  }
  if (!shown) return;
  // The scene stops here without waiting for a handle message. The stored handle is left as it is;
  // OnSCEscortMonsterHandle is what changes it.
  ScenePort::Get().StopEscort();
  ShowResult();
}

// Keeps two dialogs, each made on first use and filled again for every outcome. The one that does
// not fit the count is closed first, so an older outcome cannot stay open beside the new one.
void EscortCtrl::ShowResult() {
  const bool more = data_->escort_remain_count > 0;
  if (more) {
    if (single_alert_ && single_alert_->IsOpen()) single_alert_->Close();
    if (!result_alert_) result_alert_.emplace();
    Alert& alert = *result_alert_;
    alert.SetLableString(result_text_);
    alert.SetOkString(Language::Text("Escort", "Continue"));
    alert.SetCancelString(Language::Text("Common", "Confirm"));
    alert.SetOkFunc([this](bool, const AnyValue&) { ContiuneEscort(); });
    alert.SetIsAnyClickClose(true);
    alert.Open();
    return;
  }
  if (result_alert_ && result_alert_->IsOpen()) result_alert_->Close();
  if (!single_alert_) {
    single_alert_.emplace();
    single_alert_->UseOne();
  }
  Alert& alert = *single_alert_;
  alert.SetLableString(result_text_);
  alert.SetOkString(Language::Text("Common", "Confirm"));
  alert.SetOkFunc([](bool, const AnyValue&) {});
  alert.SetIsAnyClickClose(true);
  alert.Open();
}

void EscortCtrl::OnRefreshQuality(const SCRefreshQualityResultPost& message) {
  data_->SetRefreQualityData(message.quality, message.refr_time);
}

}  // namespace ostrel
