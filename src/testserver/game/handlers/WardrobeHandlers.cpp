#include <map>
#include <vector>

#include "client/protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view WARDROBE_TABLE = "server/config/wordrobe/WordrobeConfig.json";
constexpr uint32_t FOREVER = 1;

enum class Kind { NONE, ARM, CLOTH };

// The wardrobe of each role, kept in the store: its fashions by slot, and the worn weapon and clothes. A
// fashion upgrades into the table's next fashion of its own list.
class WardrobeRules {
 public:
  explicit WardrobeRules(World& world) : roles_(world, "role_wardrobe") {}

  void Send(Session& session) {
    const State& state = roles_.Of(session.role_id);
    SCWordrobeList list;
    list.armIndex = state.arm;
    list.clothIndex = state.cloth;
    for (const auto& [index, entry] : state.entries) list.list.push_back(entry);
    session.Send(list);
  }

  void Operate(Game& game, Session& session, const CSOpeWordrobe& request) {
    State state = roles_.Of(session.role_id);
    const auto found = state.entries.find(request.nIndex);
    if (found == state.entries.end()) return Refuse(session, "no such slot");
    if (Ended(game, found->second)) return Refuse(session, "the fashion has ended");
    const Kind kind = KindOf(game, static_cast<int>(found->second.itemId));
    if (kind == Kind::NONE) return Refuse(session, "the fashion has no row");
    int64_t& worn = kind == Kind::ARM ? state.arm : state.cloth;
    if (request.nType == 1) {
      worn = request.nIndex;
    } else if (request.nType == 2 && worn == request.nIndex) {
      worn = -1;
    } else {
      return Refuse(session, "nothing to do");
    }
    if (!roles_.Keep(session.role_id, state)) return Refuse(session, "the store did not take it");
    SCOpeWordrobe answer;
    answer.armIndex = state.arm;
    answer.clothIndex = state.cloth;
    session.Send(answer);
  }

  void Upgrade(Game& game, Session& session, int item_id) {
    State state = roles_.Of(session.role_id);
    const std::optional<int> next = NextOf(game, item_id);
    if (!next) return Refuse(session, "the fashion cannot be upgraded");
    for (auto& [index, entry] : state.entries) {
      if (static_cast<int>(entry.itemId) != item_id) continue;
      entry.itemId = static_cast<uint32_t>(*next);
      if (!roles_.Keep(session.role_id, state)) return Refuse(session, "the store did not take it");
      session.Send(
          SCUpgradeWordrobe{.oldId = static_cast<uint32_t>(item_id), .newId = static_cast<uint32_t>(*next)});
      return;
    }
    Refuse(session, "the fashion is not owned");
  }

  // A fashion for good, or for `seconds` from now.
  void Give(Game& game, Session& session, int item_id, int64_t seconds) {
    State state = roles_.Of(session.role_id);
    const uint8_t index = static_cast<uint8_t>(state.entries.size() + 1);
    const uint32_t rest =
        seconds > 0 ? static_cast<uint32_t>(game.world.Now() - MINI_TIME_BASE + seconds) : FOREVER;
    state.entries[index] = {.index = index, .restTime = rest, .itemId = static_cast<uint32_t>(item_id)};
    if (!roles_.Keep(session.role_id, state)) throw ControlError("the store cannot take the fashion");
    Send(session);
  }

 private:
  struct State {
    std::map<uint8_t, WardrobeEntry> entries;
    int64_t arm = -1;
    int64_t cloth = -1;

    Json ToJson() const {
      Json list = Json::Array();
      for (const auto& [index, entry] : entries) {
        list.Push(
            Json::Object({{"index", entry.index}, {"rest", entry.restTime}, {"item_id", entry.itemId}}));
      }
      return Json::Object({{"entries", list}, {"arm", arm}, {"cloth", cloth}});
    }
    static State FromJson(const Json& record) {
      State state{.arm = record["arm"].AsInt64(-1), .cloth = record["cloth"].AsInt64(-1)};
      for (const Json& row : record["entries"].Items()) {
        const auto index = static_cast<uint8_t>(row["index"].AsInt());
        state.entries[index] = {.index = index,
                                .restTime = static_cast<uint32_t>(row["rest"].AsInt64()),
                                .itemId = static_cast<uint32_t>(row["item_id"].AsInt64())};
      }
      return state;
    }
  };

  static void Refuse(const Session& session, std::string_view why) {
    Log("wardrobe request of role", session.role_id, "refused:", why);
  }
  static bool Ended(Game& game, const WardrobeEntry& entry) {
    return entry.restTime != FOREVER && entry.restTime <= game.world.Now() - MINI_TIME_BASE;
  }
  static Kind KindOf(Game& game, int item_id) {
    const Json& table = game.world.Table(std::string(WARDROBE_TABLE));
    for (const Json& row : table["arms"].Items()) {
      if (row["item"].AsInt() == item_id) return Kind::ARM;
    }
    for (const Json& row : table["clothes"].Items()) {
      if (row["item"].AsInt() == item_id) return Kind::CLOTH;
    }
    return Kind::NONE;
  }
  static std::optional<int> NextOf(Game& game, int item_id) {
    const Json& table = game.world.Table(std::string(WARDROBE_TABLE));
    for (const char* list : {"arms", "clothes"}) {
      const std::vector<Json> rows = table[list].Items();
      for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i]["item"].AsInt() == item_id && rows[i + 1]["item"].AsInt() == item_id + 1)
          return item_id + 1;
      }
    }
    return std::nullopt;
  }

  KeptStates<State> roles_;
};

}  // namespace

void AddWardrobeHandlers(Game& game, ControlRegistry& control) {
  auto rules = std::make_shared<WardrobeRules>(game.world);
  game.On<CSGetWordrobeList>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetWordrobeList&) { rules->Send(session); });
  game.On<CSOpeWordrobe>(Stage::IN_WORLD,
                         [rules](Game& game, Session& session, const CSOpeWordrobe& request) {
                           rules->Operate(game, session, request);
                         });
  game.On<CSUpWordrobe>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSUpWordrobe& request) {
    rules->Upgrade(game, session, request.nItemId);
  });
  control.Add("game/wardrobe/give", [&game, rules](const Json& args) {
    rules->Give(game, ControlSession(game, args), args["item_id"].AsInt(), args["seconds"].AsInt64());
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
