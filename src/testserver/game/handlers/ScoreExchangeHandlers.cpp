#include <deque>
#include <map>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/ExploreMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/EquipmentItems.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/item/TreasureIntegral.json";
constexpr size_t MAX_ANNOUNCEMENTS = 50;
constexpr int MATERIALS = 5;

struct ScoreState {
  std::map<uint32_t, int32_t> points;  // By role.
  std::deque<std::string> announcements;  // Oldest first.
};

void Refuse(const Session& session, std::string_view why) {
  Log(fmt::format("score exchange of role {} refused: {}", session.role_id, why));
}

// An exchange gives up the row's item (but in the materials group) and its points for the award, then tells
// every player in the world.
void Exchange(Game& game, BagEquipmentItems& items, ScoreState& state, Session& session,
              const ScoreExchangeTarget& target) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  Json row;
  for (const Json& candidate : game.world.Table(TABLE).At(target.type_index - 1u)["ExChangeData"].Items()) {
    if (candidate["id"].AsInt() == target.index_id) row = candidate;
  }
  if (target.type_index < 1 || row.IsNull()) return Refuse(session, "no such row");
  const bool materials = target.type_index == MATERIALS;
  if (!materials && (row["job"].AsInt() != role->attr.GetInt(OBJ_ATTR::ACTOR_PROF) ||
                     (target.type_index == 2 && row["sex"].AsInt() != role->attr.GetInt(OBJ_ATTR::ACTOR_SEX)))) {
    return Refuse(session, "the row is for another profession or sex");
  }
  int32_t& points = state.points[role->id];
  const int32_t score = row["needScore"].AsInt();
  if (points < score) return Refuse(session, "too few points");
  const int given = materials ? 0 : row["consume"].At(0)["id"].AsInt();
  if (given != 0 && !items.Consume(role->id, given, 1)) return Refuse(session, "the item to give up is missing");
  const Json& award = row["award"].At(0);
  const auto added = items.Add(role->id,
                               ItemRecord{.item_id = static_cast<uint16_t>(award["id"].AsInt()),
                                          .num = std::max<int64_t>(award["count"].AsInt64(), 1),
                                          .is_bind = static_cast<uint8_t>(award["bind"].AsInt())},
                               ItemGetType::OtherGetItem);
  if (!added) {
    items.Forget();
    return Refuse(session, "the bag is full");
  }
  items.Tell();
  points -= score;
  session.Send(SCFlushXunbaoJiFen{.xunbao_jifen = points});
  const std::string text = fmt::format("{{wordcolor;ffdf3c;{}}}用{}积分兑换了{}", role->name, score, award["id"].AsInt());
  state.announcements.push_back(text);
  if (state.announcements.size() > MAX_ANNOUNCEMENTS) state.announcements.pop_front();
  for (Session* other : game.Sessions(Stage::IN_WORLD)) other->Send(SCAddAllServerInfo{.info = text});
}

}  // namespace

ScoreExchangeHandler AddScoreExchangeHandlers(Game& game, ControlRegistry& control) {
  const auto items = std::make_shared<BagEquipmentItems>(game);
  const auto state = std::make_shared<ScoreState>();
  const ScoreExchangeHandler handler = [items, state](Game& game, Session& session,
                                                      const CSIntegralExchangeBagReq& request) {
    if (!request.exchange) return Refuse(session, "a points-shop purchase, which this rule does not serve");
    if (request.index != 0 || request.count != 0) return Refuse(session, "an exchange names no shop row");
    Exchange(game, *items, *state, session, *request.exchange);
  };
  game.On<CSIntegralExchangeBagReq>(Stage::IN_WORLD, handler);
  game.On<CSGetFullScaleAnnouncementInfReq>(Stage::IN_WORLD,
                                            [state](Game&, Session& session, const CSGetFullScaleAnnouncementInfReq&) {
                                              session.Send(SCFullScaleInfo{.info_list = {state->announcements.begin(),
                                                                                         state->announcements.end()}});
                                            });
  control.Add("game/score/set", [&game, state](const Json& args) {
    const auto role_id = static_cast<uint32_t>(args["role_id"].AsInt64());
    state->points[role_id] = args["points"].AsInt();
    for (Session* session : game.Sessions(Stage::IN_WORLD)) {
      if (session->role_id == role_id) session->Send(SCFlushXunbaoJiFen{.xunbao_jifen = state->points[role_id]});
    }
    return Json::Object();
  });
  return handler;
}

}  // namespace ostrel::testserver
