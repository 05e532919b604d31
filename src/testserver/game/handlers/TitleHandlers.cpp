#include <map>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/RoleHonourMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

// A role's titles: title id to its end in server seconds, 0 for never.
struct OwnedTitles {
  std::map<uint16_t, uint32_t> ends;

  Json ToJson() const {
    Json list = Json::Array();
    for (const auto& [id, end] : ends) list.Push(Json::Object({{"title_id", id}, {"end", end}}));
    return Json::Object({{"titles", list}});
  }
  static OwnedTitles FromJson(const Json& record) {
    OwnedTitles owned;
    for (const Json& row : record["titles"].Items())
      owned.ends[static_cast<uint16_t>(row["title_id"].AsInt())] =
          static_cast<uint32_t>(row["end"].AsInt64());
    return owned;
  }
};

// The titles of each role, kept in the store.
class TitleRules {
 public:
  explicit TitleRules(World& world) : roles_(world, "role_titles") {}

  void SendAll(Game& game, Session& session) {
    SCAllTitleInfo all;
    const uint32_t now = ServerNow(game);
    for (const auto& [id, expiry] : roles_.Of(session.role_id).ends) {
      all.title_data_list[id] = {.remain_time = expiry, .server_time = now};
    }
    session.Send(all);
  }

  // Only an owned title that has not ended may be worn.
  void Wear(Game& game, Session& session, int title_id) {
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const auto& owned = roles_.Of(session.role_id).ends;
    const auto found = owned.find(static_cast<uint16_t>(title_id));
    if (found == owned.end()) return Log("title", title_id, "refused: not owned by", role->name);
    if (found->second != 0 && found->second <= ServerNow(game))
      return Log("title", title_id, "refused: ended");
    if (!game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE, static_cast<double>(title_id)}})) {
      Log("title", title_id, "refused: the store did not take it");
    }
  }

  void Add(Game& game, Session& session, int title_id, int64_t seconds) {
    const uint32_t now = ServerNow(game);
    const uint32_t expiry = seconds > 0 ? now + static_cast<uint32_t>(seconds) : 0;
    OwnedTitles owned = roles_.Of(session.role_id);
    const bool had = owned.ends.contains(static_cast<uint16_t>(title_id));
    owned.ends[static_cast<uint16_t>(title_id)] = expiry;
    if (!roles_.Keep(session.role_id, owned)) throw ControlError("the store cannot take the title");
    const TitleVo vo{.title_id = static_cast<uint16_t>(title_id),
                     .term = {.remain_time = static_cast<int32_t>(expiry), .server_time = now}};
    if (had) {
      session.Send(SCAddTimeTitle{.add_title_title_vo = vo});
    } else {
      session.Send(SCAddTitleID{.cur_title_vo = vo});
    }
  }

  void Remove(Session& session, int title_id) {
    OwnedTitles owned = roles_.Of(session.role_id);
    owned.ends.erase(static_cast<uint16_t>(title_id));
    if (!roles_.Keep(session.role_id, owned)) throw ControlError("the store cannot take the title");
    session.Send(SCDeleteTitleID{.title_id = static_cast<uint16_t>(title_id)});
  }

 private:
  static uint32_t ServerNow(Game& game) { return static_cast<uint32_t>(game.world.Now() - MINI_TIME_BASE); }

  KeptStates<OwnedTitles> roles_;
};

}  // namespace

void AddTitleHandlers(Game& game, ControlRegistry& control) {
  auto rules = std::make_shared<TitleRules>(game.world);
  game.On<CSGetTitleInfo>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSGetTitleInfo&) {
    rules->SendAll(game, session);
  });
  game.On<CSGetTitleWear>(Stage::IN_WORLD,
                          [rules](Game& game, Session& session, const CSGetTitleWear& request) {
                            rules->Wear(game, session, request.id);
                          });
  control.Add("game/title/add", [&game, rules](const Json& args) {
    rules->Add(game, ControlSession(game, args), args["title_id"].AsInt(), args["seconds"].AsInt64());
    return Json::Object();
  });
  control.Add("game/title/remove", [&game, rules](const Json& args) {
    rules->Remove(ControlSession(game, args), args["title_id"].AsInt());
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
