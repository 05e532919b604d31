#include "client/game/chat/view/ChatRecordView.h"

#include <cmath>

#include "client/game/chat/ChatData.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/ports/ChatPort.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr Size PANEL{160, 60};

std::string InParentheses(int seconds) {
  return "(" + std::to_string(seconds) + ")";
}

}  // namespace

ChatRecordView::ChatRecordView(std::shared_ptr<XButton> record_btn, SendCallback send_callback, double x,
                               double y)
    : record_btn_(std::move(record_btn)),
      send_callback_(std::move(send_callback)),
      recorder_(VoiceRecorder::Front{
          .button_middle = record_btn_ ? record_btn_->getContentSize().height / 2 : 0,
          .cancel_distance = ChatRecord_OffY,
          .may_start =
              [](int channel) {
                return channel != CHANNEL_TYPE::TEAM || ChatPort::Get().ExamineChannelRule(channel);
              },
          .send = [this](int, const std::string& file_name) { OnSent(file_name); },
          .show_panel = [this](const VoiceRecorder::Panel& panel) { ShowState(panel); }}) {
  view_ = XUI::CreateLayout(x, y, PANEL.width, PANEL.height);
  view_->addChild(XUI::CreateImageViewScale9(PANEL.width / 2, PANEL.height / 2, PANEL.width, PANEL.height,
                                             ResPath::GetMainui("chat_record_bg")));
  seconds_ = XUI::CreateText(PANEL.width / 2, PANEL.height / 2, PANEL.width, 24);
  view_->addChild(seconds_);
  view_->setVisible(false);
  if (!record_btn_) return;
  cooldown_ = XUI::CreateText(record_btn_->getContentSize().width + 30,
                              record_btn_->getContentSize().height / 2, 60, 24);
  cooldown_->setVisible(false);
  record_btn_->addChild(cooldown_);
  record_btn_->addTouchEventListener([this](Widget& sender, XuiTouchEventType type, const Touch& touch) {
    recorder_.OnTouch(channel_, type, sender.convertToNodeSpace(touch.getLocation()).y);
  });
}

ChatRecordView::~ChatRecordView() {
  if (record_btn_) record_btn_->addTouchEventListener({});
}

void ChatRecordView::OpenView() {
  view_->setVisible(true);
}

void ChatRecordView::CloseView() {
  recorder_.Finish(false);
  view_->setVisible(false);
}

int ChatRecordView::GetState() const {
  switch (recorder_.GetState()) {
    case RecordState::Recording:
      return STATE_RECORDING;
    case RecordState::Uploading:
      return STATE_UPLOADING;
    case RecordState::Free:
      break;
  }
  return STATE_IDLE;
}

std::string ChatRecordView::GetCooldownText() const {
  return cooldown_ && cooldown_->isVisible() ? cooldown_->getString() : std::string();
}

void ChatRecordView::OnSent(const std::string& file_name) {
  if (send_callback_) send_callback_(file_name);
  if (channel_ != CHANNEL_TYPE::WORLD && channel_ != CHANNEL_TYPE::CAMP) return;
  if (ChatData::Instance != nullptr) ChatData::Instance->SetChannelCdEndTime(channel_, Status.NowTime);
  if (!record_btn_ || GlobalTimerQuest == nullptr) return;
  record_btn_->setEnabled(false);
  TickCooldown();
  cooldown_timer_ = GlobalTimerQuest->AddRunQuest([this] { TickCooldown(); }, 1);
}

void ChatRecordView::ShowState(const VoiceRecorder::Panel& panel) {
  view_->setVisible(panel.shown || view_->isVisible());
  seconds_->setString(panel.shown ? InParentheses(panel.seconds_left) : std::string());
}

void ChatRecordView::TickCooldown() {
  const double end = ChatData::Instance != nullptr ? ChatData::Instance->GetChannelCdEndTime(channel_) : 0;
  const int left = static_cast<int>(std::ceil(end - Status.NowTime));
  if (left <= 0) {
    cooldown_timer_.Reset();
    cooldown_->setVisible(false);
    record_btn_->setEnabled(true);
    return;
  }
  cooldown_->setString(InParentheses(left));
  cooldown_->setVisible(true);
}

}  // namespace ostrel
