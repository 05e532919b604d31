/*
 * Shows one voice message and follows its playback through the recording's controller. SetData
 * finds the controller by the line's content, retains it and listens for start and end; a tap only
 * asks ChatRecordMgr to play the key, and the look changes when the start listener runs. Restore
 * undoes the binding so that the bubble can serve another line. Each Retain needs one Release, and
 * the weak pointer is what tells whether one is still owed.
 */
#include "client/game/chat/view/ChatMsgItemRecord.h"

#include "client/events/MainUIEventType.h"
#include "client/game/chat/record/ChatRecordMgr.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/systool/EventSystem.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr Vec2 SPEAKER_AT{14, ChatMsgItemRecord::HEIGHT / 2};
constexpr double FONT_SIZE = 16;

}  // namespace

ChatMsgItemRecord::ChatMsgItemRecord(int show_type) : show_type_(show_type) {
  view_ = XUI::CreateLayout(0, 0, WIDTH, HEIGHT);
  view_->setAnchorPoint({0, 0});
  view_->setTouchEnabled(true);
  view_->addClickEventListener([this] { OnTap(); });
  view_->addChild(
      XUI::CreateImageViewScale9(WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT, ResPath::GetChat("chat_record_bg3")));
  speaker_ = XUI::CreateImageView(SPEAKER_AT.x, SPEAKER_AT.y, ResPath::GetChat("chat_record_icon2"));
  view_->addChild(speaker_);
  // The text is 59 wide around x = 52.5, so it spans 23 to 82, between the speaker at 14 and the
  // dot at 85.
  time_ = XUI::CreateText(WIDTH / 2 + 8, HEIGHT / 2, WIDTH - 30, HEIGHT, {},
                          {.h_alignment = TextHAlignment::CENTER, .font_size = FONT_SIZE});
  time_->setAnchorPoint(ANCHOR_CENTER);
  view_->addChild(time_);
  unread_ = XUI::CreateImageView(WIDTH - 4, HEIGHT - 4, ResPath::GetChat("chat_record_icon1"));
  view_->addChild(unread_);
}

ChatMsgItemRecord::~ChatMsgItemRecord() {
  // After Restore the weak pointer is empty, so a bubble already let go releases nothing here.
  if (ChatRecordController* controller = Controller()) controller->Release();
}

void ChatMsgItemRecord::SetPosition(double x, double y) {
  view_->setPosition({x, y});
}

void ChatMsgItemRecord::SetData(const ChatLine& data) {
  // The old message is released before its key is overwritten. This also resets the direction,
  // which the caller sets again afterwards.
  if (!key_.empty()) Restore();
  key_ = data.content;
  time_->setString({});
  // Without the manager or a controller the bubble keeps its key but shows no time and listens to
  // nothing.
  if (ChatRecordMgr::Instance == nullptr) return;
  controller_ = ChatRecordMgr::Instance->GetRecordHandle(key_);
  ChatRecordController* controller = Controller();
  if (controller == nullptr) return;
  controller->Retain();
  // The duration counts tenths of the unit shown: 120 stands for 12.
  time_->setString(std::to_string(controller->GetDuration() / 10) + "〃");
  unread_->setVisible(!controller->IsRead());
  on_start_ = controller->addStartListener([this](ChatRecordController&) { OnStart(); });
  on_end_ = controller->addEndListener([this](ChatRecordController&) { StopRecordCallBack(); });
  // A message may already be sounding when the bubble is bound to it, and its start would then go
  // unheard.
  ShowPlayEffect(controller->IsPlaying());
}

void ChatMsgItemRecord::Restore() {
  // The listeners go before the Release, so nothing it sets off can reach this bubble. The
  // controller is fetched before the weak pointer is cleared, as it could not be found afterwards.
  on_start_.Reset();
  on_end_.Reset();
  ChatRecordController* controller = Controller();
  controller_.reset();
  key_.clear();
  if (controller != nullptr) controller->Release();
  unread_->setVisible(true);
  ShowPlayEffect(false);
  SetDirection(0);
}

void ChatMsgItemRecord::SetDirection(int direction) {
  direction_ = direction;
  speaker_->setScaleX(direction == 0 ? -1 : 1);
  if (effect_) effect_->setScaleX(direction == 0 ? 1 : -1);
}

void ChatMsgItemRecord::StopRecordCallBack() {
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(MainUIEventType::CHAT_MSG_PLAY_END);
  ShowPlayEffect(false);
}

bool ChatMsgItemRecord::IsUnreadShown() const {
  return unread_->isVisible();
}

bool ChatMsgItemRecord::IsPlayEffectShown() const {
  return effect_ != nullptr && effect_->isVisible();
}

std::string ChatMsgItemRecord::GetTimeText() const {
  return time_->getString();
}

void ChatMsgItemRecord::OnTap() {
  if (ChatRecordMgr::Instance != nullptr) ChatRecordMgr::Instance->SetCurPlayRecord(key_);
}

void ChatMsgItemRecord::OnStart() {
  unread_->setVisible(false);
  ShowPlayEffect(true);
}

void ChatMsgItemRecord::ShowPlayEffect(bool shown) {
  if (shown && !effect_) {
    const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(PLAY_EFFECT);
    effect_ = AnimateSprite::create(anim.path, anim.name, COMMON_CONSTS::MAX_LOOPS, PLAY_EFFECT_INTERVAL);
    effect_->setPosition(SPEAKER_AT);
    view_->addChild(effect_);
    // The effect is made on first play, after the direction was set, so it has to be given the
    // direction now.
    SetDirection(direction_);
  }
  if (effect_) effect_->setVisible(shown);
  speaker_->setVisible(!shown);
}

// Null once the controller is gone or done. The raw pointer doesn't keep it alive, so use it at
// once and don't store it.
ChatRecordController* ChatMsgItemRecord::Controller() const {
  const std::shared_ptr<ChatRecordController> controller = controller_.lock();
  return controller && !controller->IsDone() ? controller.get() : nullptr;
}

}  // namespace ostrel
