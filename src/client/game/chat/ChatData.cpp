/*
 * Holds the chat's state in memory and turns what the player types into the text that is sent.
 * Incoming lines enter through AddChannelMsg, which numbers them, files them in capped histories
 * and collects names for the recent lists. Links picked into an input box wait in pending_ as
 * pairs of visible text and mark: ExamineEditText prunes and counts them, and FormattingMsg swaps
 * them for their marks. ClearInput has to come after FormattingMsg, or the marks would be lost.
 * Callers pass the time in, so nothing here reads a clock.
 */
#include "client/game/chat/ChatData.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/chat/record/ChatRecordMgr.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

// Kinds count from 1, so the list of a kind is pending_[kind - 1]. ExamineEditText uses 0 for "no
// further link is being added".
constexpr int KIND_POINT = 1;
constexpr int KIND_ITEM = 2;
constexpr int KIND_FACE = 3;

constexpr int ALL_CHANNELS[] = {
    CHANNEL_TYPE::PRIVATE, CHANNEL_TYPE::NEAR,    CHANNEL_TYPE::SPEAKER, CHANNEL_TYPE::GUILD,
    CHANNEL_TYPE::TEAM,    CHANNEL_TYPE::BIGTEAM, CHANNEL_TYPE::SCENE,   CHANNEL_TYPE::TIPMSG,
    CHANNEL_TYPE::CAMP,    CHANNEL_TYPE::SYSTEM,  CHANNEL_TYPE::WORLD,   CHANNEL_TYPE::HELP,
    CHANNEL_TYPE::SELL,    CHANNEL_TYPE::FRIEND,  CHANNEL_TYPE::ALL,     CHANNEL_TYPE::CROSS};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Holds for 0 to 99 only: 5 gives "05", but 100 would put ':' in front.
std::string TwoDigits(int value) {
  return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

int LimitOf(int kind) {
  switch (kind) {
    case KIND_POINT:
      return ChatData::CHAT_POS_MAX;
    case KIND_ITEM:
      return ChatData::CHAT_ITEM_MAX;
    default:
      return ChatData::CHAT_FACE_MAX;
  }
}

// Every occurrence of `from` in `text`, literally, at or after `start`; how many there were.
int Count(std::string_view text, std::string_view from) {
  // The search resumes behind each match, so "aa" in "aaa" counts once. `from` must not be empty,
  // or the loop would not advance; link texts contain at least a slash, brackets or parentheses.
  int count = 0;
  for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, at + from.size()))
    ++count;
  return count;
}

}  // namespace

ChatData::ChatData()
    : Singleton(this, "ChatData", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!") {
  // Only these channels get a history, so GetChannel returns null for other types and callers must
  // test for it. Map nodes do not move, so a Channel pointer stays valid as long as this object
  // lives.
  for (int channel : ALL_CHANNELS) channels_[channel] = Channel{};
}

ChatData::Channel* ChatData::GetChannel(int channel_type) {
  const auto found = channels_.find(channel_type);
  return found != channels_.end() ? &found->second : nullptr;
}

const ChatData::Channel* ChatData::GetChannel(int channel_type) const {
  const auto found = channels_.find(channel_type);
  return found != channels_.end() ? &found->second : nullptr;
}

void ChatData::AddChannelMsg(ChatLine& msg_info, std::string_view my_name) {
  // Numbered before it is copied, so the copies in its own channel and in ALL share one id, and
  // the caller sees it through the reference.
  msg_info.id = GetMsgId();
  ChatRecordMgr* const records = msg_info.is_voice ? ChatRecordMgr::Instance : nullptr;
  if (records != nullptr) records->AddMsg(msg_info);
  if (Channel* channel = GetChannel(msg_info.channel_type)) {
    // A voice message pushed out of its own channel is no longer held by the histories.
    const std::optional<ChatLine> pushed_out = InsertMsgToChannel(*channel, msg_info);
    if (pushed_out && pushed_out->is_voice && ChatRecordMgr::Instance != nullptr)
      ChatRecordMgr::Instance->RemoveMsg(*pushed_out);
  }
  // What ALL pushes out is ignored on purpose, because the line's own channel may still hold it.
  // After 60 team lines and 41 world lines ALL drops the first team line, while the team history
  // keeps all 60.
  if (msg_info.channel_type != CHANNEL_TYPE::SPEAKER)
    InsertMsgToChannel(channels_[CHANNEL_TYPE::ALL], msg_info);
  // The player's own line notes a name only when it has an addressee; the addressee is then noted
  // instead of the sender.
  if (!msg_info.name.empty() && (msg_info.name != my_name || !msg_info.to_name.empty())) {
    const std::string& name = msg_info.to_name.empty() ? msg_info.name : msg_info.to_name;
    AddNearChatRole(name, msg_info.channel_type);
    AddNearChatRole(name, CHANNEL_TYPE::ALL);
  }
}

std::optional<ChatLine> ChatData::InsertMsgToChannel(Channel& channel, const ChatLine& msg_info) {
  channel.msg_list.push_back(msg_info);
  channel.unread_num = std::min(channel.unread_num + 1, static_cast<int>(MAX_CHANNEL_MSG_NUM));
  // With 100 lines kept, the 101st pushes out the first, which is handed back so that the caller
  // can release what belongs to it. The unread count stops at the same 100.
  if (channel.msg_list.size() <= MAX_CHANNEL_MSG_NUM) return std::nullopt;
  ChatLine oldest = std::move(channel.msg_list.front());
  channel.msg_list.pop_front();
  return oldest;
}

void ChatData::AddNearChatRole(const std::string& name, int channel) {
  std::vector<std::string>& names = recent_names_[channel];
  // A name already listed keeps its place and does not move to the front. The 16th different name
  // drops the one that was added first.
  if (std::ranges::find(names, name) != names.end()) return;
  names.insert(names.begin(), name);
  if (names.size() > MAX_RECENT_NAMES) names.pop_back();
}

const std::vector<std::string>& ChatData::GetChatRoleList(int channel) const {
  static const std::vector<std::string> none;
  const auto found = recent_names_.find(channel);
  return found != recent_names_.end() ? found->second : none;
}

bool ChatData::IsPingBiChannel(int channel_type) const {
  const Channel* channel = GetChannel(channel_type);
  return channel != nullptr && channel->is_pingbi;
}

void ChatData::SetPingBiChannel(int channel_type, bool is_pingbi) {
  if (Channel* channel = GetChannel(channel_type)) channel->is_pingbi = is_pingbi;
}

double ChatData::SetChannelCdEndTime(int channel_type, double now) {
  Channel* channel = GetChannel(channel_type);
  if (channel == nullptr) return 0;
  // A send at 100 ends the cooldown at 110; a new send restarts it from its own time.
  channel->cd_end_time = now + CD_SECONDS;
  return channel->cd_end_time;
}

double ChatData::GetChannelCdEndTime(int channel_type) const {
  const Channel* channel = GetChannel(channel_type);
  return channel != nullptr ? channel->cd_end_time : 0;
}

bool ChatData::GetChannelCdIsEnd(int channel_type, double now) const {
  const Channel* channel = GetChannel(channel_type);
  // An unknown channel counts as still cooling down, which blocks a send, although
  // GetChannelCdEndTime gives 0 for it.
  return channel != nullptr && channel->cd_end_time <= now;
}

void ChatData::InsertFaceTab(std::string_view face_id) {
  // Face "05" is shown as "/05" and sent as "{face;05}".
  pending_[KIND_FACE - 1].push_back({"/" + std::string(face_id), "{face;" + std::string(face_id) + "}"});
}

void ChatData::InsertItemTab(std::string_view color, std::string_view name,
                             const std::array<int64_t, 16>& fields) {
  // The 16 numbers are joined by colons into one field, because semicolons separate the fields of
  // a mark and GetSplitData cuts there.
  std::string joined;
  for (size_t i = 0; i < fields.size(); ++i) joined += (i > 0 ? ":" : "") + std::to_string(fields[i]);
  pending_[KIND_ITEM - 1].push_back(
      {"[" + std::string(name) + "]",
       "{i;" + std::string(color) + ";" + std::string(name) + ";" + joined + "}"});
}

void ChatData::InsertPointTab(std::string_view map_name, int point_x, int point_y, int scene_id) {
  const std::string x = std::to_string(point_x);
  const std::string y = std::to_string(point_y);
  // A pick at 12,34 on map "Field" in scene 5 shows "Field(12,34)" and sends
  // "{point;Field;12;34;5}". The scene id travels only in the mark.
  pending_[KIND_POINT - 1].push_back(
      {std::string(map_name) + "(" + x + "," + y + ")",
       "{point;" + std::string(map_name) + ";" + x + ";" + y + ";" + std::to_string(scene_id) + "}"});
}

void ChatData::ClearInput() {
  for (auto& list : pending_) list.clear();
}

const std::vector<ChatData::PendingLink>& ChatData::PendingOf(int kind) const {
  return pending_.at(kind - 1);
}

std::string ChatData::FormattingMsg(std::string_view msg) const {
  // Braces must be replaced before the marks go in. Afterwards the marks' own braces would be
  // lost; without this step, a typed "{face;05}" would go out as a mark.
  std::string text = ReplaceAll(ReplaceAll(msg, "{", "("), "}", ")");
  return CheckFaceAndItem(std::string(TrimText(text)));
}

std::string ChatData::CheckFaceAndItem(std::string msg) const {
  for (const PendingLink& face : pending_[KIND_FACE - 1]) msg = ReplaceAll(msg, face.text, face.mark);
  // Typed faces: a slash and two digits of 01 to 32.
  std::string typed;
  for (size_t i = 0; i < msg.size(); ++i) {
    if (msg[i] == '/' && i + 2 < msg.size() + 0 && IsDigit(msg[i + 1]) && IsDigit(msg[i + 2])) {
      const int value = (msg[i + 1] - '0') * 10 + (msg[i + 2] - '0');
      // "/05" becomes "{face;05}" and "/123" becomes "{face;12}3", while "/00" and "/40" stay as
      // typed.
      if (value >= 1 && value <= 32) {
        typed += "{face;" + TwoDigits(value) + "}";
        i += 2;
        continue;
      }
    }
    typed.push_back(msg[i]);
  }
  msg = std::move(typed);
  for (const PendingLink& point : pending_[KIND_POINT - 1]) msg = ReplaceAll(msg, point.text, point.mark);
  for (const PendingLink& item : pending_[KIND_ITEM - 1]) {
    bool present = false;
    for (size_t open = msg.find('['); open != std::string::npos && !present; open = msg.find('[', open + 1)) {
      const size_t close = msg.find(']', open);
      // No closing bracket after this one means none after any later '[' either, so the search can
      // stop.
      if (close == std::string::npos) break;
      present = std::string_view(msg).substr(open, close - open + 1) == item.text;
    }
    if (present) msg = ReplaceAll(msg, item.text, item.mark);
  }
  return msg;
}

int ChatData::ExamineListByEditText(std::string_view msg, int n) {
  std::vector<PendingLink>& links = pending_.at(n - 1);
  std::string copy(msg);
  int total = 0;
  size_t from = 0;
  for (auto it = links.begin(); it != links.end();) {
    const size_t at = std::string_view(msg).find(it->text, from);
    if (at == std::string_view::npos) {
      it = links.erase(it);
      from = 0;
      continue;
    }
    from = at;
    total += Count(copy, it->text);
    // Counted text leaves the copy, so picking the same face twice does not count it twice: for
    // "/05/05" the first link adds 2 and the second adds 0.
    copy = ReplaceAll(copy, it->text, "");
    ++it;
  }
  return total;
}

bool ChatData::ExamineEditText(std::string_view msg, int n) {
  const int extra = n >= KIND_POINT && n <= KIND_FACE ? 1 : 0;
  bool allowed = true;
  for (int kind = KIND_POINT; kind <= KIND_FACE; ++kind) {
    // The count stands first in the condition, so links of all three kinds are pruned even when
    // only kind n is judged. With three items in the text, n = 2 gives 3 + 1 > 3 and is refused,
    // while n = 0 gives 3 and passes.
    if (ExamineListByEditText(msg, kind) + extra > LimitOf(kind) && (n == 0 || n == kind)) {
      SysMsgCtrl::ErrorRemind(Language::Text("Chat", "Language" + std::to_string(kind)));
      allowed = false;
    }
  }
  return allowed;
}

std::vector<int> ChatData::FormattingMsgType(int msg_type) {
  std::vector<int> bits;
  int64_t rest = msg_type;
  // Takes the largest power of two that still fits and subtracts it: 5 gives 4, then 1. Zero and
  // negative values give an empty list. 64-bit arithmetic keeps the shift by 31 from overflowing.
  for (int k = 31; k >= 0; --k) {
    const int64_t bit = int64_t{1} << k;
    if (bit <= rest) {
      bits.push_back(static_cast<int>(bit));
      rest -= bit;
    }
  }
  return bits;
}

std::vector<std::string> ChatData::GetSplitData(std::string_view value) {
  if (value.starts_with("{")) value.remove_prefix(1);
  if (value.ends_with("}")) value.remove_suffix(1);
  std::vector<std::string> fields;
  for (std::string_view field : SplitText(value, ";")) fields.emplace_back(field);
  return fields;
}

void ChatData::AddTransmitInfo(const TransmitInfo& transmit_info) {
  transmit_list_.push_back(transmit_info);
  if (transmit_list_.size() > MAX_TRANSMIT_MSG_NUM) transmit_list_.pop_front();
}

std::optional<ChatData::TransmitInfo> ChatData::PopTransmit() {
  if (transmit_list_.empty()) return std::nullopt;
  TransmitInfo front = std::move(transmit_list_.front());
  transmit_list_.pop_front();
  return front;
}

ChatData::PrivateObj& ChatData::CreatePrivateObj(PrivateObj obj) {
  // Each conversation is allocated on its own, so the returned reference survives growth of the
  // vector; RemovePrivateObj ends it.
  return *private_objs_.emplace_back(std::make_unique<PrivateObj>(std::move(obj)));
}

ChatData::PrivateObj* ChatData::GetPrivateObjByName(std::string_view name) {
  for (const auto& obj : private_objs_) {
    if (obj->username == name) return obj.get();
  }
  return nullptr;
}

void ChatData::RemovePrivateObj(int index) {
  if (index < 1 || index > static_cast<int>(private_objs_.size())) return;
  private_objs_.erase(private_objs_.begin() + (index - 1));
}

void ChatData::RemoveUnreadPrivate(std::string_view partner_name) {
  std::erase_if(unread_private_, [&](const ChatLine& line) { return line.name == partner_name; });
}

}  // namespace ostrel
