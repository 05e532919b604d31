/*
 * Carries chat between the server, the stored lines and the windows. Lines to be kept, whether
 * received or made locally, become a ChatLine and go through Keep, which stores them and then
 * updates the main UI, the chat window and the listeners of the change event. Player text passes
 * the word filter before it is kept; system lines and voice file names do not. Private lines are
 * the one kind stored at the moment of sending, while channel and speaker lines are just sent.
 */
#include "client/game/chat/ChatCtrl.h"

#include <ctime>

#include "client/config/Language.h"
#include "client/events/MainUIEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/chat/ChatMsgInput.h"
#include "client/game/chat/record/ChatRecordMgr.h"
#include "client/game/chat/view/ChannelSelectView.h"
#include "client/game/chat/view/ChatFaceView.h"
#include "client/game/chat/view/ChatItemView.h"
#include "client/game/chat/view/ChatTransmitPopView.h"
#include "client/game/chat/view/ChatView.h"
#include "client/game/clientcmd/GmView.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/marry/MarryCtrl.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Role.h"
#include "client/game/sysmsg/NoticeTypes.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "client/ports/SettingPort.h"
#include "client/ports/TeamPort.h"
#include "client/utils/TimeUtil.h"
#include "engine/base/Log.h"
#include "engine/widgets/EditBox.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"

namespace ostrel {

ChatCtrl::ChatCtrl()
    : Singleton(this, "ChatCtrl", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      filter_(std::make_unique<ChatFilter>()),
      data_(std::make_unique<ChatData>()),
      record_mgr_(std::make_unique<ChatRecordMgr>()),
      view_(NewView<ChatView>()),
      channel_select_(NewView<ChannelSelectView>()),
      face_view_(NewView<ChatFaceView>()),
      item_view_(NewView<ChatItemView>()),
      gm_view_(NewView<GmView>()) {
  RegisterProtocol<SCChannelChatAck>(&ChatCtrl::OnChannelChat);
  RegisterProtocol<SCSystemTipsMsg>(&ChatCtrl::OnSystemMsg);
  RegisterProtocol<SCPrivateChat>(&ChatCtrl::OnPrivateChat);
  RegisterProtocol<SCSurplusHornCount>(&ChatCtrl::OnSurplusHornCount);
  RegisterProtocol<SCVipFaceBroadcast>(&ChatCtrl::OnVipFaceBroadcast);
  RegisterProtocol<SCMonsterNearBroadcast>(&ChatCtrl::OnMonsterNearBroadcast);
}

ChatCtrl::~ChatCtrl() = default;

// Passes the link on to MarryCtrl; without that controller the click has no effect.
void ChatCtrl::OnOpenAlert(int link_type) {
  if (MarryCtrl::Instance != nullptr) MarryCtrl::Instance->OnOpenAlert(link_type);
}

const std::deque<ChatLine>& ChatCtrl::GetChannelLines(int channel_type) const {
  // A static empty list gives the returned reference something lasting to point to when the
  // channel is unknown.
  static const std::deque<ChatLine> none;
  const ChatData::Channel* channel = data_->GetChannel(channel_type);
  return channel != nullptr ? channel->msg_list : none;
}

void ChatCtrl::SendChannelChat(int channel_type, const std::string& content) {
  SendChannelChat(channel_type, content, CHAT_CONTENT_TYPE::TEXT);
}

// An empty line ends in a reminder and nothing is sent. The line is not stored here; it enters the
// list through OnChannelChat when the server sends it out.
void ChatCtrl::SendChannelChat(int channel_type, const std::string& content, CHAT_CONTENT_TYPE content_type) {
  if (content.empty()) return SysMsgCtrl::ErrorRemind(Language::Text("Chat", "NilContent"));
  CSChatReq{
      .channel_type = static_cast<uint8_t>(channel_type), .content = content, .content_type = content_type}
      .EncodeAndSend();
}

// The content is a file name, and the AUDIO type is what makes OnChannelChat leave it unfiltered.
void ChatCtrl::SendVoiceChat(int channel_type, const std::string& file_name) {
  SendChannelChat(channel_type, file_name, CHAT_CONTENT_TYPE::AUDIO);
}

// Only the team channel has a condition. The method shows the reminder itself, so a caller just
// has to stop on false.
bool ChatCtrl::ExamineChannelRule(int channel_type) {
  if (channel_type != CHANNEL_TYPE::TEAM || TeamPort::Get().HasTeam()) return true;
  SysMsgCtrl::ErrorRemind(Language::Text("Chat", "NoTeam"));
  return false;
}

// The recipient is addressed by name. Empty text is refused before the length and content test of
// the data, and a failed test ends the call without storing or sending.
void ChatCtrl::SendPrivateChatMsg(uint32_t /*to_uid*/, const std::string& to_name, const std::string& text,
                                  CHAT_CONTENT_TYPE content_type) {
  if (text.empty()) return SysMsgCtrl::ErrorRemind(Language::Text("Chat", "NilContent"));
  if (!data_->ExamineEditText(text, 0)) return;
  SendSingleChat(to_name, text, content_type);
}

// Keeps the player's own copy first, then sends. The request carries the text as typed; the kept
// copy is filtered in AddMyPrivate, and a receiving client filters in OnPrivateChat.
void ChatCtrl::SendSingleChat(const std::string& target_name, const std::string& content,
                              CHAT_CONTENT_TYPE content_type) {
  AddMyPrivate(target_name, content);
  CSPrivateChatReq{.target_name = target_name, .content = content, .content_type = content_type}
      .EncodeAndSend();
}

// Builds the line from the role's present name and attributes, as no server message supplies them
// here. Setting to_name is what distinguishes it from a received private line, where OnPrivateChat
// leaves that field unset.
void ChatCtrl::AddMyPrivate(const std::string& target_name, const std::string& content) {
  const RolePort& role = RolePort::Get();
  Keep({.channel_type = CHANNEL_TYPE::PRIVATE,
        .name = role.GetRoleName(),
        .content = filter_->Filter(content),
        .to_name = target_name,
        .sex = static_cast<int>(role.GetAttr(OBJ_ATTR::ACTOR_SEX)),
        .zhuansheng = static_cast<int>(role.GetAttr(OBJ_ATTR::ACTOR_CIRCLE)),
        .fengshen_lv = static_cast<int>(role.GetAttr(OBJ_ATTR::ACTOR_APOTHEOSIZE_LEVEL))});
}

// The id goes out as one byte, so it must lie between 0 and 255.
void ChatCtrl::SendVipFaceReq(int vip_face_id) {
  CSVipFaceReq{.vip_face_groud = 1, .vip_face_id = static_cast<uint8_t>(vip_face_id)}.EncodeAndSend();
}

// Can run without a controller instance: the request is sent either way, and the chat window is
// closed only if there is an instance.
void ChatCtrl::SendBigFace(int vip_face_id) {
  SendVipFaceReq(vip_face_id);
  if (Instance != nullptr) Instance->GetView().Close();
}

// Speaker lines use a request of their own, with a speaker type in place of a channel. The line is
// not stored here.
void ChatCtrl::SendCurrentTransmit(int /*is_auto_buy*/, const std::string& speaker_msg,
                                   CHAT_CONTENT_TYPE content_type, int speaker_type) {
  if (speaker_msg.empty()) return SysMsgCtrl::ErrorRemind(Language::Text("Chat", "NilContent"));
  CSSpeakerChatReq{.speaker_type = static_cast<uint8_t>(speaker_type),
                   .content = speaker_msg,
                   .content_type = content_type}
      .EncodeAndSend();
}

void ChatCtrl::OpenTransmitPopView() {
  view_->GetTransmitPop().OpenTransmitPop(ChatTransmitPopView::xiaolaba);
}

bool ChatCtrl::IsTransmitOpen() const {
  return view_->IsTransmitOpen();
}

void ChatCtrl::OpenPrivate(int index) {
  view_->OpenPrivate(index);
}

bool ChatCtrl::IsPrivateOpen() const {
  return view_->IsPrivateOpen();
}

void ChatCtrl::OpenFace() {
  face_view_->Open();
}

void ChatCtrl::CloseFace() {
  face_view_->Close();
}

void ChatCtrl::OpenItem() {
  item_view_->Open();
}

void ChatCtrl::CloseItem() {
  item_view_->Close();
}

// While the transmit window is open its box comes first, so faces and items go there and not to
// the chat window beneath. The result can be null, and callers must test it.
EditBox* ChatCtrl::GetEditTextByCurPanel() const {
  return view_->IsTransmitOpen() ? view_->GetTransmitInputEdit() : view_->GetInputEdit();
}

// The box receives just the readable "[name]"; the item's values are handed to data_ under the
// same name. On false neither the box nor the data has changed.
bool ChatCtrl::InsertItemLink(const ItemRecord& record, const std::string& name) {
  EditBox* edit = GetEditTextByCurPanel();
  if (edit == nullptr || !data_->ExamineEditText(edit->getText(), 2)) return false;
  // A missing item config costs the link its colour only; the link itself is still made.
  const ItemConfig* config =
      ItemData::Instance != nullptr ? ItemData::Instance->GetItemConfig(record.item_id) : nullptr;
  edit->setText(edit->getText() + "[" + name + "]");
  // The values are told apart by position, and there are 16 of them, the number IsItem in
  // ChatContent demands of an item mark. Keep the order and the count when changing this list.
  data_->InsertItemTab(
      config != nullptr ? config->color : "", name,
      {record.item_id, record.quality, record.strengthen_level, record.durability, record.durability_max,
       record.num, record.flag, record.hand_pos, record.slot_1, record.slot_2, record.slot_3, record.slot_4,
       record.slot_5, record.use_time, record.lucky_value, record.sharp});
  return true;
}

// Without a time controller the local clock stands in for the server's time.
void ChatCtrl::AddSystemMsg(const std::string& content) {
  const double now = TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime()
                                                   : static_cast<double>(std::time(nullptr));
  AddSystemMsg(content, now);
}

void ChatCtrl::AddSystemMsg(const std::string& content, double time) {
  // When this reports the system channel, the line is dropped before Keep, so it is neither stored
  // nor passed to the main UI.
  if (data_->IsPingBiChannel(CHANNEL_TYPE::SYSTEM)) return;
  const std::tm local = TimeUtil::ServerLocalTime(static_cast<int64_t>(time));
  Keep({.channel_type = CHANNEL_TYPE::SYSTEM,
        .content = content,
        .send_time_str = TimeUtil::FormatTable2HMS(local)});
  view_->RefreshChannel();
}

// The role is entered in the data before the window is opened and flushed, so a redraw at either
// step can already find it. An empty name is ignored.
void ChatCtrl::AddPrivateRequset(const std::string& role_name) {
  if (role_name.empty()) return;
  data_->AddNearChatRole(role_name, CHANNEL_TYPE::PRIVATE);
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Chat, ChatViewIndex::Private);
  view_->Flush(0, "add_private", {CHAT_PRIVATE_NAME(role_name)});
}

void ChatCtrl::OnChannelChat(const SCChannelChatAck& message) {
  ChatLine line{.channel_type = message.channel_type,
                .name = message.name,
                .content = message.content,
                .vip_grade = message.vip_grade,
                .is_voice = message.content_type == CHAT_CONTENT_TYPE::AUDIO,
                .sex = message.sex,
                .flag = message.flag,
                .zhuansheng = message.zhuansheng,
                .fengshen_lv = message.fengshen_lv,
                .sbk_occupation = message.sbk_occupation,
                .camp_id = message.camp_id,
                .camp_occupation = message.camp_occupation,
                .identifying_code = message.identifying_code};
  // A voice line holds a file name, and replacing characters in it would make it name another
  // file. System lines are shown as the server wrote them.
  if (line.channel_type != CHANNEL_TYPE::SYSTEM && !line.is_voice)
    line.content = filter_->Filter(line.content);
  // A line under the player's own name shows that the server accepted what was sent, so the input
  // box need not hold it for PutBackRefusedLine any longer.
  if (ChatMsgInput* input = view_->GetInput();
      input != nullptr && message.name == RolePort::Get().GetRoleName())
    input->ForgetSentLine();
  Keep(std::move(line));
}

// The tips type can hold several bits, and each is handled in turn: a message with the fly-tip and
// broadcast bits floats at the top right and also rolls across the screen. Bits with a display of
// their own do not store the line; the default case does.
void ChatCtrl::OnSystemMsg(const SCSystemTipsMsg& message) {
  // Built once for the whole loop. Keep takes its line by value, so the record stays intact for
  // the bits that follow.
  const ChatLine record{
      .channel_type = CHANNEL_TYPE::SYSTEM, .content = message.content, .tips_type = message.tips_type};
  for (const int bit : ChatData::FormattingMsgType(message.tips_type)) {
    switch (bit) {
      case tagTipmsgType::ttPlatformMsg:
        SysMsgCtrl::RollingEffect(message.content, GUNDONGYOUXIAN::PLATFORM_TYPE);
        break;
      case tagTipmsgType::ttFlyTip:
        SysMsgCtrl::FloatingTopRightText(message.content);
        break;
      case tagTipmsgType::ttBroadcast:
        SysMsgCtrl::RollingEffect(message.content, GUNDONGYOUXIAN::HEARSAY_TYPE);
        break;
      case tagTipmsgType::ttScreenCenter:
        SysMsgCtrl::BroadCastTest(message.content);
        break;
      case tagTipmsgType::ttTipmsgWindow:
        SysMsgCtrl::FloatingLabel(message.content);
        // The server refuses a line in this window; the line the player sent goes back into the box.
        if (ChatMsgInput* input = view_->GetInput()) input->PutBackRefusedLine();
        break;
      default:  // The chat window's bits and any bit without a target of its own.
        Keep(record);
    }
  }
}

void ChatCtrl::OnPrivateChat(const SCPrivateChat& message) {
  // Tested first, so a shielded private message leaves no line and raises no tip.
  if (SettingPort::Get().GetCheckBoxState(CHECK_BOX_TYPE::SHIELD_PRI_CHAT)) return;
  Keep({.channel_type = CHANNEL_TYPE::PRIVATE,
        .name = message.name,
        .content = filter_->Filter(message.content),
        .sex = message.sex,
        .flag = message.flag,
        .zhuansheng = message.zhuansheng});
  if (MainuiCtrl::Instance != nullptr) {
    // The callback runs later, on the tip's own occasion, so it captures nothing and looks the
    // view manager up again.
    MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::CHAT_PRIVATE, 1, [](MainUiIcon&) {
      if (ViewManager::Instance != nullptr)
        ViewManager::Instance->Open(ViewName::Chat, ChatViewIndex::Private);
    });
  }
}

void ChatCtrl::OnSurplusHornCount(const SCSurplusHornCount& message) {
  data_->SetSurplusHorn(message.count);
}

void ChatCtrl::OnVipFaceBroadcast(const SCVipFaceBroadcast& message) {
  SceneObj* obj = Scene::Instance != nullptr ? Scene::Instance->GetObjectByObjId(message.obj_id) : nullptr;
  // The object may not be in this scene, or may not be a role. The second test also guards the
  // cast below, which throws on a type that does not match.
  if (obj == nullptr || !obj->IsRole()) return;
  dynamic_cast<Role&>(*obj).ShowBigFace(message.face_id);
}

void ChatCtrl::OnMonsterNearBroadcast(const SCMonsterNearBroadcast& /*message*/) {}

// Stores the line before anyone is told of it, so a redraw or listener that reads data_ finds it
// there.
void ChatCtrl::Keep(ChatLine line) {
  data_->AddChannelMsg(line, RolePort::Get().GetRoleName());
  if (MainuiCtrl::Instance != nullptr) {
    const AnyValue message(line);
    // A speaker line goes to the horn display in addition to the world chat content, not in place
    // of it.
    if (line.channel_type == CHANNEL_TYPE::SPEAKER) MainuiCtrl::Instance->OpenHorn(message);
    MainuiCtrl::Instance->UpdateWorldChatContent(message);
  }
  // Speaker lines do not redraw the chat window, but the event below fires for them as well. It
  // carries the line's id, not the line.
  if (line.channel_type != CHANNEL_TYPE::SPEAKER) view_->Flush();
  Fire(MainUIEventType::CHAT_CHANGE, line.id);
}

}  // namespace ostrel
