#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerTables.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/WingStoneHandlers.h"

namespace ostrel::testserver {
namespace {

// The stones whose counts the role's attributes carry, and where: 493 and 494 share ACTOR_TAKEON_RIDEID
// (low and high 16 bits), 495 the low half of ACTOR_RIDE_EXPIRED_TIME.
constexpr int STONE_LOW = 493;
constexpr int STONE_HIGH = 494;
constexpr int STONE_RIDE = 495;
constexpr int64_t HALF = 0x10000;

struct InjectedStones {
  std::map<int, int64_t> counts;  // By stone item id.

  Json ToJson() const {
    Json list = Json::Array();
    for (const auto& [id, count] : counts) list.Push(Json::Object({{"stone_id", id}, {"count", count}}));
    return Json::Object({{"stones", list}});
  }
  static InjectedStones FromJson(const Json& record) {
    InjectedStones stones;
    for (const Json& row : record["stones"].Items())
      stones.counts[row["stone_id"].AsInt()] = row["count"].AsInt64();
    return stones;
  }
  int64_t Of(int id) const {
    const auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
  }
};

// The wing stones injected into each role's older wings, kept in the store. A stone goes in when it is one
// of the table's stones, the role wears a wing of the table, the count is below that wing's maxStones entry
// for the stone and the bag holds one, which the injection takes. Every stone's count is kept; only those of
// 493 to 495 have attributes to show them in.
class WingStoneRules {
 public:
  explicit WingStoneRules(World& world) : roles_(world, "role_wing_stones") {}

  void Inject(Game& game, Session& session, int stone_id) {
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json table = ServerTableGlobal(game.world, "wing/SwingEquipConfig", "SwingEquipConfig");
    if (!WingStonePosition(table, stone_id))
      return Refuse(session, stone_id, "not a wing stone", "这不是羽翼魂石");
    const std::optional<int64_t> max =
        WingStoneLimit(table, role->attr.GetInt(OBJ_ATTR::ACTOR_SWING_ID), stone_id);
    if (!max) return Refuse(session, stone_id, "no wing of the table is worn", "请先穿戴羽翼再注入魂石");
    const InjectedStones before = roles_.Of(role->id);
    InjectedStones state = before;
    if (state.Of(stone_id) >= *max) return Refuse(session, stone_id, "the wing holds as many as it may", "该魂石已注入到上限");
    ItemStore store = Store(game);
    std::optional<StoredItem> stone;
    for (const StoredItem& item : store.Items(role->id, ItemStore::BAG)) {
      if (item.item_id == stone_id && item.num > 0) stone = item;
    }
    if (!stone) return Refuse(session, stone_id, "none in the bag", "背包中没有这种魂石");
    state.counts[stone_id] = state.Of(stone_id) + 1;
    const bool done = game.world.Store().Transact("inject a wing stone", [&](SQLite::Database&) {
      Must(store.TakeOne(*stone), "take the stone");
      Must(roles_.Keep(role->id, state), "keep the count");
      Must(game.SetAttrs(*role, Packed(state)), "show the count");
    });
    if (!done) {
      roles_.Keep(role->id, before);  // The store kept nothing of it; nor does the memory.
      return Refuse(session, stone_id, "the store did not take it", "注入失败，请稍后再试");
    }
    if (stone->num > 1) {
      TellCount(session, stone->series, stone->num - 1);
    } else {
      TellGone(session, stone->series);
    }
    Log("role", role->id, "injects wing stone", stone_id, "now", state.Of(stone_id));
  }

  // The counts as the role's attributes carry them.
  static std::vector<AttrChange> Packed(const InjectedStones& state) {
    return {{OBJ_ATTR::ACTOR_TAKEON_RIDEID,
             static_cast<double>(state.Of(STONE_LOW) % HALF + state.Of(STONE_HIGH) % HALF * HALF)},
            {OBJ_ATTR::ACTOR_RIDE_EXPIRED_TIME, static_cast<double>(state.Of(STONE_RIDE) % HALF)}};
  }

 private:
  static void Refuse(Session& session, int stone_id, std::string_view why, std::string tip) {
    Log(fmt::format("wing stone {} of role {} refused: {}", stone_id, session.role_id, why));
    TellRefusal(session, std::move(tip));
  }

  KeptStates<InjectedStones> roles_;
};

}  // namespace

std::optional<size_t> WingStonePosition(const Json& table, int stone_id) {
  const std::vector<Json> stones = table["stones"].Items();
  const auto place = std::ranges::find_if(stones, [&](const Json& id) { return id.AsInt() == stone_id; });
  if (place == stones.end()) return std::nullopt;
  return static_cast<size_t>(place - stones.begin());
}

std::optional<int64_t> WingStoneLimit(const Json& table, int64_t wing_id, int stone_id) {
  const std::optional<size_t> position = WingStonePosition(table, stone_id);
  if (!position || wing_id <= 0) return std::nullopt;
  for (const Json& row : table["SwingEquipTable"].Items()) {
    if (row["id"].AsInt64() == wing_id) return row["maxStones"].At(*position).AsInt64();
  }
  return std::nullopt;
}

void AddWingStoneHandlers(Game& game) {
  auto rules = std::make_shared<WingStoneRules>(game.world);
  // The stones serve every injection; the wings' handler before them only logs one, for a game without them.
  game.Chain<CSAddWingHunshiReq>(
      Stage::IN_WORLD,
      [rules](Game& game, Session& session, const CSAddWingHunshiReq& request,
              const Game::Earlier<CSAddWingHunshiReq>&) { rules->Inject(game, session, request.hunshi_id); });
}

}  // namespace ostrel::testserver
