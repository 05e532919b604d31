/*
 * Holds the player's guild state as plain lists and records, which setters overwrite with message
 * data and getters read back. The member list is the only one with upkeep: its changes end in a
 * full sort or in moving a single member, after which an event is fired and a second list without
 * the player's own role is marked for rebuilding. A position change only raises a flag, so the
 * next store of members sorts the whole list before announcing it. Offers wait in queues taken
 * from the front, and position questions are answered from the role's social mask, not from the
 * guild record.
 */
#include "client/game/guild/GuildData.h"

#include <algorithm>
#include <cmath>

#include "client/config/Language.h"
#include "client/events/OtherEventType.h"
#include "client/game/time/TimeCtrl.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

// Gives 0 while no time controller exists, so callers must accept a clock that reads zero.
double ServerTime() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
}

// Online before offline; online by higher position, offline by later login; then by higher power.
bool MemberBefore(const GuildMember& a, const GuildMember& b) {
  if (a.is_online != b.is_online) return a.is_online == 1;
  // The else below belongs to this outer test, so two online members of equal position skip the
  // login time and are decided by power alone.
  if (a.is_online == 1) {
    if (a.position != b.position) return a.position > b.position;
  } else if (a.login_time != b.login_time) {
    return a.login_time > b.login_time;
  }
  return a.capacity > b.capacity;
}

// Higher level first, then more members. The id settles what is left, so distinct guilds never tie
// and their ranks don't depend on arrival order.
bool GuildBefore(const GuildListEntry& a, const GuildListEntry& b) {
  if (a.guild_level != b.guild_level) return a.guild_level > b.guild_level;
  if (a.guild_member_num != b.guild_member_num) return a.guild_member_num > b.guild_member_num;
  return a.guild_id > b.guild_id;
}

// The castle war and the position checks compare positions by number.
static_assert(SOCIAL_MASK_DEF::GUILD_COMMON < SOCIAL_MASK_DEF::GUILD_ELITE &&
              SOCIAL_MASK_DEF::GUILD_ELITE < SOCIAL_MASK_DEF::GUILD_TANGEZHU &&
              SOCIAL_MASK_DEF::GUILD_TANGEZHU < SOCIAL_MASK_DEF::GUILD_TANGZHU_FIR &&
              SOCIAL_MASK_DEF::GUILD_TANGZHU_FIR < SOCIAL_MASK_DEF::GUILD_TANGZHU_SRC &&
              SOCIAL_MASK_DEF::GUILD_TANGZHU_SRC < SOCIAL_MASK_DEF::GUILD_TANGZHU_THI &&
              SOCIAL_MASK_DEF::GUILD_TANGZHU_THI < SOCIAL_MASK_DEF::GUILD_TANGZHU_FOU &&
              SOCIAL_MASK_DEF::GUILD_TANGZHU_FOU < SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER &&
              SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER < SOCIAL_MASK_DEF::GUILD_LEADER &&
              SOCIAL_MASK_DEF::GUILD_LEADER < 64);

bool IsPosition(int position) {
  return position >= SOCIAL_MASK_DEF::GUILD_COMMON && position <= SOCIAL_MASK_DEF::GUILD_LEADER;
}

// The shift is defined only for positions 0 to 63; the assertion above keeps the highest position
// within that.
bool HasMaskBit(int position) {
  const auto mask = static_cast<uint64_t>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SOCIAL_MASK));
  return ((mask >> position) & 1U) != 0;
}

template <class T>
std::optional<T> TakeFront(std::vector<T>& queue) {
  if (queue.empty()) return std::nullopt;
  T front = std::move(queue.front());
  queue.erase(queue.begin());
  return front;
}

}  // namespace

GuildData::GuildData()
    : Singleton(this, "GuildData", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!") {
  InitGuildData();
}

GuildInfo GuildData::CreateGuildInfo() {
  GuildInfo info;
  info.self_position = SOCIAL_MASK_DEF::GUILD_COMMON;
  info.private_affiche = Language::Text("Guild", "Nothing");
  return info;
}

// The member list is reset last, because that call fires the change event: its listeners then find
// everything else already cleared. The constructor comes through here too.
void GuildData::InitGuildData() {
  guild_info_ = CreateGuildInfo();
  apply_cd = 0;
  guild_list_.clear();
  events_list_.clear();
  red_envelope_info = {};
  red_envelope_list_.clear();
  join_req_list_.clear();
  recruit = {};
  search_member_list_.clear();
  guild_boss_team_list_.clear();
  boss_fuben_count_ = 0;
  storage_list_.clear();
  guild_bag_list_.clear();
  guild_invite_t_.clear();
  guild_league_req_t_.clear();
  call_guild_member_t_.clear();
  SetGuildMemberList();
}

void GuildData::SetGuildInfo(const SCGuildDetailedInfo& message) {
  GuildInfo info = CreateGuildInfo();
  // Overwrites only the part of the record that the message carries; the fields added by GuildInfo
  // keep their defaults. Without a guild the whole record stays at its defaults, so nothing of a
  // former guild survives.
  if (message.is_join_guild == 1 && message.info) static_cast<GuildDetails&>(info) = *message.info;
  info.is_join_guild = message.is_join_guild;
  guild_info_ = std::move(info);
}

void GuildData::SetGuildMemberList(std::vector<GuildMember> list) {
  member_list_ = std::move(list);
  SortMembers();
}

void GuildData::ChangeGuildMemberList(int opt_type, const GuildMember& data) {
  if (opt_type == 1) {
    member_list_.push_back(data);
    PlaceMember(member_list_.size() - 1);
  } else if (opt_type == 2) {
    // Searches from the back, so of several entries with this id the last is removed. A reverse
    // iterator's base points one element further on, hence the step before converting it for
    // erase.
    const auto last = std::find_if(member_list_.rbegin(), member_list_.rend(),
                                   [&](const GuildMember& member) { return member.role_id == data.role_id; });
    if (last != member_list_.rend()) member_list_.erase(std::next(last).base());
  }
  if (is_order_stale_) return SortMembers();
  MembersChanged();
}

bool GuildData::RemoveGuildMember(int32_t role_id) {
  // An unknown id returns here, so no change event is fired for it.
  if (FindMember(role_id) == nullptr) return false;
  ChangeGuildMemberList(2, GuildMember{.role_id = static_cast<uint32_t>(role_id)});
  return true;
}

void GuildData::FlushGuildMemberInfo(const SCGuildMemberInfoChange& change) {
  GuildMember* member = FindMember(change.role_id);
  if (member == nullptr) return;
  member->is_online = change.is_online;
  member->level = change.level;
  member->contribution = change.contribution;
  member->position = change.position;
  if (change.is_online == 0) {
    // The difference is held at 0 before the cast, since converting a negative double to an
    // unsigned integer is undefined. This matters when the clock reads 0.
    member->login_time =
        static_cast<uint32_t>(std::max(0.0, std::floor(ServerTime() - static_cast<double>(MINI_TIME_BASE))));
  }
  // With the order already broken, a binary search could not find the member's place, so
  // everything is sorted instead.
  if (is_order_stale_) return SortMembers();
  PlaceMember(static_cast<size_t>(member - member_list_.data()));
  MembersChanged();
}

void GuildData::FlushGuildMemberPosition(int32_t role_id, int position) {
  GuildMember* member = FindMember(role_id);
  if (member == nullptr) return;
  member->position = static_cast<uint8_t>(position);
  is_order_stale_ = true;
}

void GuildData::SetGuildList(uint32_t cd, std::vector<GuildListEntry> entries) {
  apply_cd = cd;
  std::sort(entries.begin(), entries.end(), GuildBefore);
  // Ranks follow the sorted order and start at 1.
  for (size_t i = 0; i < entries.size(); ++i) entries[i].guild_rank = static_cast<uint32_t>(i + 1);
  guild_list_ = std::move(entries);
}

void GuildData::UpdateGuildList(const std::vector<GuildAtWar>& wars) {
  for (GuildListEntry& entry : guild_list_) {
    for (const GuildAtWar& war : wars) {
      if (war.guild_name != entry.guild_name) continue;
      entry.relationship = war.relationship;
      entry.war_left_time = static_cast<int32_t>(war.war_left_time);
    }
  }
}

void GuildData::SetEventsList(std::vector<GuildEvent> events, int page) {
  if (page < MIN_EVENT_PAGE || page > MAX_EVENT_PAGE) {
    ErrorLog("[GuildData]: event page", page, "is out of range; dropped");
    return;
  }
  events_list_[page] = std::move(events);
}

const std::vector<GuildEvent>* GuildData::GetEventsList(int page) const {
  const auto found = events_list_.find(page);
  return found != events_list_.end() ? &found->second : nullptr;
}

void GuildData::SetGuildStorageList(std::vector<ItemRecord> items) {
  std::sort(items.begin(), items.end(), [](const ItemRecord& a, const ItemRecord& b) {
    if (a.item_id != b.item_id) return a.item_id > b.item_id;
    if (a.num != b.num) return a.num < b.num;
    return (a.is_bind == 1) < (b.is_bind == 1);
  });
  storage_list_ = std::move(items);
}

std::optional<GuildInviteOffer> GuildData::TakeGuildInvite() {
  return TakeFront(guild_invite_t_);
}

std::optional<GuildLeagueOffer> GuildData::TakeGuildLeague() {
  return TakeFront(guild_league_req_t_);
}

std::optional<GuildCallOffer> GuildData::TakeCallGuildMember() {
  return TakeFront(call_guild_member_t_);
}

std::string GuildData::GetGuildPosition(int position) {
  if (!IsPosition(position)) return {};
  return Language::Find("Guild", "PositionName", position).value_or("");
}

bool GuildData::CanApplyGuild() const {
  // A stored time of 0 means no wait. Otherwise the clock must be strictly past it, so without a
  // clock the answer is no.
  return apply_cd == 0 || static_cast<double>(apply_cd) < ServerTime();
}

bool GuildData::FlushWarTime(int change) {
  bool any_war = false;
  for (GuildListEntry& entry : guild_list_) {
    // Every entry has to be adjusted, so the loop doesn't stop at the first running war. With a
    // change of -1, times of 1 and 0 become 0 and -1, and the result is false.
    entry.war_left_time += change;
    any_war = any_war || entry.war_left_time > 0;
  }
  return any_war;
}

int GuildData::GetGuildTodayWarCount() const {
  for (const GuildListEntry& entry : guild_list_) {
    if (entry.guild_name == guild_info_.guild_name) return entry.today_war_count;
  }
  return 0;
}

bool GuildData::IsCanEditAffiche() {
  // Tests the two bits directly, so a lower position bit set beside them doesn't matter, though
  // GetSelfGuildPosition would then report the lower one.
  return HasMaskBit(SOCIAL_MASK_DEF::GUILD_LEADER) || HasMaskBit(SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER);
}

std::optional<int> GuildData::GetSelfGuildPosition() {
  for (int position = SOCIAL_MASK_DEF::GUILD_COMMON; position <= SOCIAL_MASK_DEF::GUILD_LEADER; ++position) {
    if (HasMaskBit(position)) return position;
  }
  return std::nullopt;
}

int GuildData::GetGuildFlagLevel() const {
  const int level = guild_info_.cur_guild_level;
  const int step = GUILD_FLAG_CFG::LEVEL_UP_STEP;
  // Rounds towards minus infinity, so that a guild level of 0 gives 0.
  const int below = level - GUILD_FLAG_CFG::INIT_LEVEL;
  // Guild levels 1 to 5 give flag level 1, and 6 gives 1 + 5 / 5 = 2.
  return GUILD_FLAG_CFG::INIT_LEVEL + (below >= 0 ? below / step : -((-below + step - 1) / step));
}

std::optional<int> GuildData::GetGuildFlagRow(std::optional<int> level, int row_count) {
  // Leaves before the clamp, whose bounds would be reversed with no rows. With 10 rows, level 12
  // gives 10, while 0 or no level gives 1.
  if (row_count <= 0) return std::nullopt;
  return std::clamp(level.value_or(1), 1, row_count);
}

void GuildData::SortMembers() {
  std::sort(member_list_.begin(), member_list_.end(), MemberBefore);
  is_order_stale_ = false;
  MembersChanged();
}

void GuildData::PlaceMember(size_t index) {
  if (is_order_stale_) return;  // The rest is out of order too; the caller sorts the whole list.
  const auto it = member_list_.begin() + static_cast<std::ptrdiff_t>(index);
  // Looks for a place among the members before it. If there is one, the rotation puts the member
  // there and shifts those between back by one; otherwise the members after it are searched. In
  // power order 9, 7, 5, 8 the 8 moves in front of the 7.
  const auto left = std::upper_bound(member_list_.begin(), it, *it, MemberBefore);
  if (left != it) {
    std::rotate(left, it, std::next(it));
    return;
  }
  const auto right = std::lower_bound(std::next(it), member_list_.end(), *it, MemberBefore);
  std::rotate(it, std::next(it), right);
}

void GuildData::MembersChanged() {
  // Marked before the event fires, so a listener that asks for the list without the player gets a
  // rebuilt one.
  is_without_me_stale_ = true;
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(OtherEventType::GUILDMEMBER_CHANGE);
}

const std::vector<GuildMember>& GuildData::GetGuildMemberListWithoutMe() const {
  if (is_without_me_stale_) {
    // The player's id is read at each rebuild, not stored. The returned reference is to a shared
    // buffer that the next rebuild refills.
    const auto own_id = static_cast<uint32_t>(RolePort::Get().GetAttr(OBJ_ATTR::ENTITY_ID));
    member_list_without_me_.clear();
    for (const GuildMember& member : member_list_) {
      if (member.role_id != own_id) member_list_without_me_.push_back(member);
    }
    is_without_me_stale_ = false;
  }
  return member_list_without_me_;
}

// The pointer leads into the vector, so it must not be used after members are added, removed or
// reordered.
GuildMember* GuildData::FindMember(int32_t role_id) {
  const auto found = std::ranges::find_if(member_list_, [&](const GuildMember& member) {
    return member.role_id == static_cast<uint32_t>(role_id);
  });
  return found != member_list_.end() ? &*found : nullptr;
}

}  // namespace ostrel
