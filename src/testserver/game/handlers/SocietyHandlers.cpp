#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SocietyMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/RoleNames.h"
#include "testserver/game/SocietyStore.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/SocietyHandlers.h"

namespace ostrel::testserver {
namespace {

using enum SOCIETY_RELATION_TYPE;

constexpr int64_t MINI_TIME_BASE = 1262275200;  // 2010-01-01 00:00 UTC+8, where the death times count from.
constexpr size_t MAX_SEARCH_ROWS = 20;
const std::string MARRY_TABLE = "server/config/marry/MarrySystemConfig.json";
// How far a bot sees, in tiles either way, when the world file's scene rules do not say.
constexpr int64_t DEFAULT_VIEW_X = 10;
constexpr int64_t DEFAULT_VIEW_Y = 14;

int Level(const Role& role) {
  return static_cast<int>(role.attr.Get(OBJ_ATTR::CREATURE_LEVEL));
}
int Prof(const Role& role) {
  return static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_PROF)) % 10;
}
int Sex(const Role& role) {
  return static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_SEX));
}

// The friends, enemies and blacklist of the roles, their applications, suggestions, searches, traces and
// deaths, and the marriage proposals with the bots.
class SocietyRules {
 public:
  SocietyRules(Game& game, std::shared_ptr<Bots> bots)
      : game_(game), bots_(std::move(bots)), store_(game.world), married_(game.world, "role_marriages") {}

  // A role of the world; the bots are made on the first look, since the world file is read after the
  // handlers are added.
  template <class Key>
  Role* Find(const Key& key) {
    bots_->All();
    return game_.world.FindRole(key);
  }

  bool IsOnline(const Role& role) {
    return bots_->IsBot(role.id) ? bots_->IsOnline(role.id) : SessionOf(game_, role.id) != nullptr;
  }

  // `online` stands in for what the world says, for a role that is on its way in or out.
  RelationEntry EntryOf(const Role& other, const std::set<int>& relations, std::optional<bool> online = {}) {
    RelationEntry entry{.role_id = other.id,
                        .name = other.name,
                        .prof = Prof(other),
                        .level = Level(other),
                        .avatar_id = other.avatar,
                        .sex = Sex(other),
                        .is_online = static_cast<uint8_t>(online.value_or(IsOnline(other)) ? 1 : 0)};
    // The message carries at most two lists, the highest first.
    for (const int relation : relations) {
      if (relation < 0 || relation > 2) continue;
      entry.type2 = std::exchange(entry.type, static_cast<SOCIETY_RELATION_TYPE>(relation));
    }
    return entry;
  }

  void SendLists(Session& session) {
    SCGetRelationshipList answer;
    for (const auto& [other_id, relations] : store_.Relations(session.role_id)) {
      if (const Role* other = Find(other_id)) answer.relation_info_list.push_back(EntryOf(*other, relations));
    }
    session.Send(answer);
  }

  void AddOrDelete(Session& session, const CSAddOrDelSomeOne& request) {
    const Role* other =
        request.role_id != 0 ? Find(static_cast<uint32_t>(request.role_id)) : Find(request.role_name);
    const int column = static_cast<int>(request.relate_column);
    if (other == nullptr || other->id == session.role_id || column < 0 || column > 2) {
      Log(fmt::format("society: role {} cannot change list {} for \"{}\"", session.role_id, column,
                      request.role_name));
      if (other == nullptr) return TellRefusal(session, "该玩家不存在");
      return TellRefusal(session, other->id == session.role_id ? "不能对自己进行此操作" : "没有这个名单");
    }
    if (const auto refused = game_.TakeScripted<CSAddOrDelSomeOne>()) {
      Log(fmt::format("society: the change of list {} for {} refused as scripted ({})", column, other->name,
                      *refused));
      return TellRefusal(session, TIP_TRY_AGAIN);
    }
    if (request.opt_type == SOCIETY_OPERATE_TYPE::DEL) {
      if (!store_.Has(session.role_id, other->id, column)) return TellRefusal(session, "对方不在这个名单中");
      if (!store_.Remove(session.role_id, other->id, column)) return TellRefusal(session, TIP_TRY_AGAIN);
      session.Send(SCAddOrDelNeedInfo{.op_type = SOCIETY_OPERATE_TYPE::DEL,
                                      .relate_column = request.relate_column,
                                      .role_id = static_cast<int32_t>(other->id)});
      return;
    }
    if (request.relate_column == FRIEND && bots_->IsBot(other->id)) return AskBot(session.role_id, *other);
    Add(session, *other, request.relate_column);
  }

  // A bot answers a friend request after its answer time, as its script says, if the asker is still there.
  void AskBot(uint32_t asker_id, const Role& bot) {
    bots_->Answer(bot.id, [this, asker_id, bot_id = bot.id] {
      const Role* bot = Find(bot_id);
      Session* session = SessionOf(game_, asker_id);
      if (bot == nullptr || session == nullptr) return;
      if (!bots_->ScriptOf(bot_id)->accepts_friend) {
        Log(fmt::format("society: bot {} refuses the friend request of role {}", bot->name, asker_id));
        return TellRefusal(*session, bot->name + "拒绝了你的好友申请");
      }
      Add(*session, *bot, FRIEND);
    });
  }

  // Friends and the blacklist exclude each other.
  void Add(Session& session, const Role& other, SOCIETY_RELATION_TYPE column) {
    const int relation = static_cast<int>(column);
    if (store_.Has(session.role_id, other.id, relation)) {
      Log(fmt::format("society: {} is in list {} already", other.name, relation));
      return TellRefusal(session, other.name + (column == FRIEND ? "已经是你的好友" : "已经在这个名单中"));
    }
    std::set<int> replaced;
    if (column == FRIEND) replaced.insert(static_cast<int>(BLACKLIST));
    if (column == BLACKLIST) replaced.insert(static_cast<int>(FRIEND));
    if (!store_.Add(session.role_id, other.id, relation, replaced)) return TellRefusal(session, TIP_TRY_AGAIN);
    if (column == FRIEND) game_.deed_done.Emit(session.role_id, Deed::ADDED_FRIEND, 1);
    if (column == FRIEND && bots_->IsBot(other.id)) CourtLater(session.role_id, other);
    const RelationEntry entry = EntryOf(other, {relation});
    session.Send(SCAddOrDelNeedInfo{.op_type = SOCIETY_OPERATE_TYPE::ADD,
                                    .relate_column = column,
                                    .role_id = static_cast<int32_t>(other.id),
                                    .is_online = entry.is_online,
                                    .opposite_info = entry});
  }

  void Recommend(Session& session, const CSGetFriendRecommend& request) {
    SCIssueRecommendFriendList answer;
    for (const Role* bot : bots_->Online()) {
      if (static_cast<int>(answer.recommend_friends_info.size()) >= request.nMaxCount) break;
      if (store_.Has(session.role_id, bot->id, static_cast<int>(FRIEND))) continue;
      answer.recommend_friends_info.push_back(
          {.id = bot->id, .name = bot->name, .sex = Sex(*bot), .level = Level(*bot), .prof = Prof(*bot)});
    }
    session.Send(answer);
  }

  void Search(Session& session, const std::string& text) {
    SCGetSearchResult answer;
    const auto add = [&](const Role& role) {
      if (role.id == session.role_id || answer.search_result_list.size() >= MAX_SEARCH_ROWS) return;
      const auto& rows = answer.search_result_list;
      if (std::ranges::find(rows, static_cast<int32_t>(role.id), &RoleSearchEntry::role_id) != rows.end())
        return;
      answer.search_result_list.push_back({.name = role.name,
                                           .role_id = static_cast<int32_t>(role.id),
                                           .prof = Prof(role),
                                           .level = Level(role)});
    };
    if (const Role* exact = Find(text)) add(*exact);
    for (const Role* bot : bots_->All()) {
      if (!text.empty() && bot->name.find(text) != std::string::npos) add(*bot);
    }
    session.Send(answer);
  }

  void Trace(Session& session, const std::string& name) {
    const Role* traced = Find(name);
    if (traced == nullptr || !IsOnline(*traced)) {
      Log(fmt::format("society: \"{}\" cannot be traced", name));
      return TellRefusal(session, traced == nullptr ? "该玩家不存在" : "对方不在线，无法追踪");
    }
    traced_[session.role_id] = traced->id;
    SendTrace(session);
  }

  void SendTrace(Session& session) {
    const auto found = traced_.find(session.role_id);
    const Role* traced = found != traced_.end() ? Find(found->second) : nullptr;
    if (traced == nullptr) return;
    session.Send(SCGetTraceInfo{.role_id = static_cast<int32_t>(traced->id),
                                .name = traced->name,
                                .scene_id = traced->scene_id,
                                .scene_name = SceneName(traced->scene_id),
                                .pos_x = static_cast<int32_t>(traced->attr.Get(OBJ_ATTR::ENTITY_X)),
                                .pos_y = static_cast<int32_t>(traced->attr.Get(OBJ_ATTR::ENTITY_Y))});
  }

  void SendDeaths(Session& session) {
    SCGetDeadRecordList answer;
    for (const StoredDeath& death : store_.Deaths(session.role_id)) {
      answer.record_list.push_back(
          {.role_id = death.killer_id,
           .name = death.killer_name,
           .scene_id = death.scene_id,
           .dead_time = static_cast<uint32_t>(std::max<int64_t>(0, death.dead_time - MINI_TIME_BASE))});
    }
    session.Send(answer);
  }

  void SendEnemies(Session& session) {
    SCSendEnemyList answer;
    for (const auto& [other_id, relations] : store_.Relations(session.role_id)) {
      const Role* other = Find(other_id);
      if (other == nullptr || !relations.contains(static_cast<int>(ENEMY))) continue;
      answer.enemy_list.push_back({.enemy_name = other->name,
                                   .enemy_avatar_id = other->avatar,
                                   .enemy_level = static_cast<uint8_t>(Level(*other)),
                                   .enemy_sex = static_cast<uint8_t>(Sex(*other)),
                                   .enemy_prof = static_cast<uint8_t>(Prof(*other))});
    }
    session.Send(answer);
  }

  // A kill: the death is recorded and the killer becomes an enemy (already one, it stays so, untold).
  // False, logged, when the store cannot take them.
  bool Kill(Role& victim, const Role& killer, int scene_id) {
    const StoredDeath death{.killer_id = killer.id,
                            .killer_name = killer.name,
                            .scene_id = scene_id != 0 ? scene_id : victim.scene_id,
                            .dead_time = game_.world.Now()};
    if (!store_.AddDeath(victim.id, death)) {
      ErrorLog("society: the store cannot take the death of role", victim.id);
      return false;
    }
    if (store_.Has(victim.id, killer.id, static_cast<int>(ENEMY))) return true;
    if (Session* session = SessionOf(game_, victim.id)) {
      Add(*session, killer, ENEMY);
    } else if (!store_.Add(victim.id, killer.id, static_cast<int>(ENEMY))) {
      ErrorLog("society: the store cannot take the enemy of role", victim.id);
      return false;
    }
    return true;
  }

  // Tells every player who holds the role in a list how the role now stands.
  void TellHolders(const Role& role, bool online) {
    for (const uint32_t holder : store_.HoldersOf(role.id)) {
      Session* session = SessionOf(game_, holder);
      if (session == nullptr) continue;
      for (const auto& [other_id, relations] : store_.Relations(holder)) {
        if (other_id == role.id)
          session->Send(SCIssueUpdateRelationList{.relation_info_list = {EntryOf(role, relations, online)}});
      }
    }
  }

  Json Describe(uint32_t role_id) {
    Json list = Json::Array();
    for (const auto& [other_id, relations] : store_.Relations(role_id)) {
      const Role* other = Find(other_id);
      Json kinds = Json::Array();
      for (const int relation : relations) kinds.Push(relation);
      list.Push(Json::Object({{"role_id", static_cast<int64_t>(other_id)},
                              {"name", other != nullptr ? other->name : std::string()},
                              {"relations", kinds}}));
    }
    return list;
  }

  // The marriage: a proposal of the player goes to its first online friend among the bots, which answers as
  // scripted (yes unless told otherwise); a bot's proposal waits for the player's answer.
  void Marry(Session& session, const CSMarryRequest& request) {
    const Role* self = Find(session.role_id);
    if (self == nullptr) return;
    if (request.type == 0) return Propose(session, *self, request.params);
    if (request.type == 1) return Answer(session, *self, request.params, request.result);
    Log(fmt::format("marry: role {} confirms link kind {}", self->name, request.params));
  }

  // A proposal of `from` (a bot or another player) to the player of `session`, who answers it.
  void Proposes(Session& session, const Role& from, int wedding_index) {
    proposals_[session.role_id] = {from.id, wedding_index};
    session.Send(SCToMarryState{.obj_id = from.id,
                                .name = from.name,
                                .level = static_cast<uint32_t>(Level(from)),
                                .wedding_index = static_cast<uint8_t>(wedding_index),
                                .isSucc = -1});
  }

  // What the online bots do by themselves when a player arrives: propose to a friend.
  void Approach(const Role& player) {
    if (bots_->IsBot(player.id)) return;
    for (const Role* bot : bots_->Online()) CourtLater(player.id, *bot);
  }

  // Each turn: the bots that look for friends notice the players of their level within their sight.
  void LookAround() {
    const Json& rules = game_.world.Config()["scene_rules"];
    const int64_t view_x = rules["view_x"].AsInt64(DEFAULT_VIEW_X);
    const int64_t view_y = rules["view_y"].AsInt64(DEFAULT_VIEW_Y);
    for (const Role* bot : bots_->Online()) {
      if (bots_->ScriptOf(bot->id)->befriend.after_ms < 0) continue;
      for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
        const Role* player = game_.world.FindRole(session->role_id);
        if (player == nullptr || player->scene_id != bot->scene_id) continue;
        const int64_t dx = player->attr.GetInt(OBJ_ATTR::ENTITY_X) - bot->attr.GetInt(OBJ_ATTR::ENTITY_X);
        const int64_t dy = player->attr.GetInt(OBJ_ATTR::ENTITY_Y) - bot->attr.GetInt(OBJ_ATTR::ENTITY_Y);
        if (std::abs(dx) <= view_x && std::abs(dy) <= view_y) BefriendLater(*player, *bot);
      }
    }
  }

  // Forgets whom the bots have asked during the player's visit.
  void Left(uint32_t player_id) {
    std::erase_if(befriend_asked_, [player_id](const auto& asked) { return asked.first == player_id; });
  }

  // A bot whose script asks for friends does so, once a visit, of a player of its level.
  void BefriendLater(const Role& player, const Role& bot) {
    const BotScript* script = bots_->ScriptOf(bot.id);
    if (script == nullptr || script->befriend.after_ms < 0 || Level(player) < script->befriend.value) return;
    if (!befriend_asked_.insert({player.id, bot.id}).second) return;
    bots_->After(bot.id, script->befriend.after_ms,
                 [this, player_id = player.id, bot_id = bot.id] { AskToBefriend(player_id, bot_id); });
  }

  // A bot whose script proposes does so to the player that long after they are friends.
  void CourtLater(uint32_t player_id, const Role& bot) {
    const BotScript* script = bots_->ScriptOf(bot.id);
    if (script == nullptr || script->propose.after_ms < 0) return;
    if (!store_.Has(player_id, bot.id, static_cast<int>(FRIEND))) return;
    bots_->After(bot.id, script->propose.after_ms,
                 [this, player_id, bot_id = bot.id, grade = script->propose.value] {
                   Session* session = SessionOf(game_, player_id);
                   const Role* bot = Find(bot_id);
                   if (session == nullptr || bot == nullptr || proposals_.contains(player_id) ||
                       !store_.Has(player_id, bot_id, static_cast<int>(FRIEND)) || IsMarried(player_id) ||
                       IsMarried(bot_id))
                     return;
                   Proposes(*session, *bot, grade);
                 });
  }

  // A friend request of a bot, as the player's client shows one of another player.
  void AskToBefriend(uint32_t player_id, uint32_t bot_id) {
    Session* session = SessionOf(game_, player_id);
    const Role* bot = Find(bot_id);
    if (session == nullptr || bot == nullptr || store_.Has(player_id, bot_id, static_cast<int>(FRIEND)) ||
        store_.Has(player_id, bot_id, static_cast<int>(BLACKLIST)))
      return;
    SendFriendRequest(*session, *bot);
  }

  static void SendFriendRequest(Session& session, const Role& from) {
    session.Send(SCAddSomeOneWaitAgree{.self_id = static_cast<int32_t>(from.id),
                                       .self_name = from.name,
                                       .level = static_cast<uint8_t>(Level(from)),
                                       .prof = static_cast<uint8_t>(Prof(from)),
                                       .sex = static_cast<uint8_t>(Sex(from))});
  }

  void SetNextBotAnswer(bool accepts) { next_bot_accepts_ = accepts; }

  // The name of the role's spouse; "" for a role that is not married (or whose spouse is gone).
  std::string SpouseName(uint32_t role_id) {
    const std::optional<Json> record = married_.Read(role_id);
    if (!record) return {};
    const Role* spouse = Find(static_cast<uint32_t>((*record)["spouse"].AsInt64()));
    return spouse != nullptr ? spouse->name : std::string{};
  }

 private:
  struct Proposal {
    uint32_t from = 0;
    int wedding_index = 0;
  };

  std::string SceneName(int scene_id) {
    return game_.world.Table("scenes/scene_" + std::to_string(scene_id) + ".json")["name"].AsString(
        std::to_string(scene_id));
  }

  void Propose(Session& session, const Role& self, uint32_t grade) {
    if (grade != 1 && grade != 2) {
      Log(fmt::format("marry: {} proposes at grade {}, which there is none of", self.name, grade));
      return;
    }
    const Role* partner = nullptr;
    for (const auto& [other_id, relations] : store_.Relations(self.id)) {
      const Role* other = Find(other_id);
      if (other != nullptr && relations.contains(static_cast<int>(FRIEND)) && IsOnline(*other)) {
        partner = other;
        break;
      }
    }
    // A proposal that nobody can answer is refused with its reason: the refusal message of the proposal
    // window names the partner who said no, and there is none.
    if (IsMarried(self.id)) return RefuseWithTip(session, "marry", "the proposer is married", "你已经结婚了");
    if (partner == nullptr)
      return RefuseWithTip(session, "marry", "no friend online", "没有在线的好友可以求婚");
    if (IsMarried(partner->id))
      return RefuseWithTip(session, "marry", fmt::format("{} is married", partner->name), "对方已经结婚了");
    // Another player is asked, and answers in its own proposal window.
    if (!bots_->IsBot(partner->id)) {
      if (Session* other = SessionOf(game_, partner->id))
        return Proposes(*other, self, static_cast<int>(grade));
    }
    if (!next_bot_accepts_) {
      session.Send(SCToMarryState{.obj_id = partner->id, .name = partner->name, .isSucc = 0});
      next_bot_accepts_ = true;
      return;
    }
    Wed(session, self, *partner, static_cast<int>(grade));
  }

  void Answer(Session& session, const Role& self, uint32_t from, uint8_t result) {
    const auto found = proposals_.find(self.id);
    if (found == proposals_.end() || found->second.from != from) {
      Log(fmt::format("marry: {} answers a proposal of {} that it does not have", self.name, from));
      return;
    }
    const Proposal proposal = found->second;
    proposals_.erase(found);
    const Role* proposer = Find(proposal.from);
    if (proposer == nullptr) return;
    if (result != 1) {
      Log(fmt::format("marry: {} refuses {}", self.name, proposer->name));
      // The proposer learns who said no.
      if (Session* asker = SessionOf(game_, proposer->id))
        asker->Send(SCToMarryState{.obj_id = self.id, .name = self.name, .isSucc = 0});
      return;
    }
    if (IsMarried(self.id) || IsMarried(proposer->id)) {
      Log(fmt::format("marry: {} or {} has married meanwhile", self.name, proposer->name));
      return session.Send(SCToMarryState{.obj_id = proposer->id, .name = proposer->name, .isSucc = 0});
    }
    Wed(session, self, *proposer, proposal.wedding_index);
  }

  // A role's spouse is kept in the store, the two sides together.
  bool IsMarried(uint32_t role_id) { return married_.Read(role_id).has_value(); }

  // The two are married, and each player of them gets the wedding grade's award (showaward of its
  // LevelMarry row), owed in the same transaction and put in the bag at once, or once it has room.
  void Wed(Session& session, const Role& self, const Role& partner, int wedding_index) {
    const Json award =
        game_.world.Table(MARRY_TABLE)["LevelMarry"].At(static_cast<size_t>(wedding_index - 1))["showaward"];
    std::vector<uint32_t> players;
    for (const Role* role : {&self, &partner}) {
      if (!bots_->IsBot(role->id)) players.push_back(role->id);
    }
    OwedAwards owed(game_);
    const bool kept = game_.world.Store().Transact("wed", [&](SQLite::Database&) {
      if (!married_.Write(self.id, Json::Object({{"spouse", static_cast<int64_t>(partner.id)}})) ||
          !married_.Write(partner.id, Json::Object({{"spouse", static_cast<int64_t>(self.id)}}))) {
        throw std::runtime_error("the wedding is not kept");
      }
      for (const uint32_t player : players) {
        if (award.Size() > 0) owed.Owe(player, award);
      }
    });
    if (!kept) {
      Log(fmt::format("marry: the store did not take the wedding of {}", self.name));
      return TellRefusal(session, TIP_TRY_AGAIN);
    }
    for (const uint32_t player : players) {
      owed.Give(player);
      Session* told = player == self.id ? &session : SessionOf(game_, player);
      if (told == nullptr) continue;
      const Role& spouse = player == self.id ? partner : self;
      told->Send(SCToMarryState{.obj_id = spouse.id,
                                .name = spouse.name,
                                .level = static_cast<uint32_t>(Level(spouse)),
                                .wedding_index = static_cast<uint8_t>(wedding_index),
                                .isSucc = 1});
      told->Send(SCFlyFlower{});
    }
    // Each player's names now carry the spouse: its own record and everyone's boards of it.
    for (const uint32_t player : players) {
      const Role* wed = Find(player);
      if (wed == nullptr) continue;
      const SCChangeName renamed{.obj_id = wed->ObjId(), .name = AllName(game_, *wed)};
      for (Session* other : game_.Sessions(Stage::IN_WORLD)) other->Send(renamed);
    }
  }

  Game& game_;
  std::shared_ptr<Bots> bots_;
  SocietyStore store_;
  std::map<uint32_t, uint32_t> traced_;     // By the tracing role.
  std::map<uint32_t, Proposal> proposals_;  // By the role proposed to.
  // The bots that have asked a player (first) to be friends during its visit; those of a player that leaves
  // are forgotten, so it holds at most the players in the world times the bots.
  std::set<std::pair<uint32_t, uint32_t>> befriend_asked_;
  KeptRecords married_;
  bool next_bot_accepts_ = true;
};

// The player's session and a bot of the control's arguments.
std::pair<Session*, Role*> PlayerAndBot(Game& game, Bots& bots, const Json& args) {
  const Role* role = game.world.FindRole(args["role"].AsString());
  Session* session = role != nullptr ? SessionOf(game, role->id) : nullptr;
  if (session == nullptr) throw ControlError("the role is not in the world");
  Role* bot = bots.Find(args["bot"].AsString());
  if (bot == nullptr) throw ControlError("no bot has that name");
  return {session, bot};
}

template <class M, class Handler>
void Serve(Game& game, std::shared_ptr<SocietyRules> rules, Handler handler) {
  game.On<M>(Stage::IN_WORLD, [rules, handler](Game&, Session& session, const M& request) {
    handler(*rules, session, request);
  });
}

}  // namespace

void AddSocietyHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots) {
  auto rules = std::make_shared<SocietyRules>(game, bots);
  game.spouse_name_of = [weak = std::weak_ptr(rules)](uint32_t role_id) {
    const auto held = weak.lock();
    return held != nullptr ? held->SpouseName(role_id) : std::string{};
  };
  using R = SocietyRules;
  Serve<CSGetRelationshipList>(game, rules, [](R& r, Session& s, const auto&) { r.SendLists(s); });
  Serve<CSAddOrDelSomeOne>(game, rules, [](R& r, Session& s, const auto& m) { r.AddOrDelete(s, m); });
  Serve<CSGetFriendRecommend>(game, rules, [](R& r, Session& s, const auto& m) { r.Recommend(s, m); });
  Serve<CSSearchSomeOne>(game, rules, [](R& r, Session& s, const auto& m) { r.Search(s, m.search_name); });
  Serve<CSTracePlayer>(game, rules, [](R& r, Session& s, const auto& m) { r.Trace(s, m.beTraced_name); });
  Serve<CSGetTraceInfo>(game, rules, [](R& r, Session& s, const auto&) { r.SendTrace(s); });
  Serve<CSGetDeadRecordList>(game, rules, [](R& r, Session& s, const auto&) { r.SendDeaths(s); });
  Serve<CSGetEnemyList>(game, rules, [](R& r, Session& s, const auto&) { r.SendEnemies(s); });
  Serve<CSRequestHandleEnemy>(game, rules, [](R&, Session& s, const CSRequestHandleEnemy& m) {
    s.Send(SCHandleEnemyResult{.op_type = m.op_type, .kill_time = static_cast<uint32_t>(m.kill_time)});
  });
  Serve<CSExpressMood>(
      game, rules, [](R&, Session& s, const auto& m) { s.Send(SCCurrentMood{.cur_mood = m.mood_content}); });
  Serve<CSIsAgreeAdd>(game, rules, [](R& r, Session& s, const CSIsAgreeAdd& m) {
    const Role* other = r.Find(static_cast<uint32_t>(m.opposite_id));
    if (other != nullptr && m.answer_result == SOCIETY_IS_AGREE_FRIEND::YES)
      r.Add(s, *other, m.relate_column);
  });
  Serve<CSReplyMarry>(game, rules, [](R&, Session& s, const CSReplyMarry& m) {
    Log(fmt::format("society: role {} answers the marriage request of {} with {}", s.role_id, m.role_id,
                    m.reply_result));
  });
  Serve<CSMarryRequest>(game, rules, [](R& r, Session& s, const auto& m) { r.Marry(s, m); });

  // A player killed by another player keeps the death and makes the killer an enemy.
  game.role_killed_by_role
      .Connect([&game, rules](uint32_t victim_id, uint32_t killer_id) {
        Role* victim = game.world.FindRole(victim_id);
        const Role* killer = game.world.FindRole(killer_id);
        if (victim != nullptr && killer != nullptr) rules->Kill(*victim, *killer, victim->scene_id);
      })
      .Detach();
  game.ticked.Connect([rules](int64_t) { rules->LookAround(); }).Detach();
  // The bots outlive nothing of the rules that they are held by, so the signal holds them weakly.
  bots->online_changed
      .Connect([weak = std::weak_ptr(rules)](Role* bot, bool online) {
        if (const auto held = weak.lock()) held->TellHolders(*bot, online);
      })
      .Detach();
  game.role_entered
      .Connect([&game, rules](Session*, Role* role) {
        rules->TellHolders(*role, true);
        rules->Approach(*role);
        OwedAwards(game).Give(role->id);  // A wedding's award that found no room.
      })
      .Detach();
  game.leaving
      .Connect([&game, rules](const Session* session) {
        if (const Role* role = game.world.FindRole(session->role_id)) rules->TellHolders(*role, false);
        rules->Left(session->role_id);
      })
      .Detach();

  control.Add("game/society/apply", [&game, bots](const Json& args) {
    auto [session, bot] = PlayerAndBot(game, *bots, args);
    SocietyRules::SendFriendRequest(*session, *bot);
    return Json::Object();
  });
  control.Add("game/society/kill", [&game, rules](const Json& args) {
    Role* victim = rules->Find(args["role"].AsString());
    Role* killer = rules->Find(args["killer"].AsString());
    if (victim == nullptr || killer == nullptr || victim == killer)
      throw ControlError("no such pair of roles");
    if (!rules->Kill(*victim, *killer, args["scene_id"].AsInt()))
      throw ControlError("the store cannot take the death");
    return Json::Object({{"dead_time", game.world.Now()}});
  });
  control.Add("game/society/relations", [rules](const Json& args) {
    const Role* role = rules->Find(args["role"].AsString());
    if (role == nullptr) throw ControlError("no such role");
    return rules->Describe(role->id);
  });
  control.Add("game/society/request_marry", [&game, bots](const Json& args) {
    auto [session, bot] = PlayerAndBot(game, *bots, args);
    session->Send(SCRequestMarry{.role_id = static_cast<int32_t>(bot->id), .role_name = bot->name});
    return Json::Object();
  });
  control.Add("game/marry/propose", [&game, bots, rules](const Json& args) {
    auto [session, bot] = PlayerAndBot(game, *bots, args);
    rules->Proposes(*session, *bot, args["wedding_index"].AsInt(1));
    return Json::Object();
  });
  control.Add("game/marry/bot_answer", [rules](const Json& args) {
    rules->SetNextBotAnswer(args["accept"].AsBool(true));
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
