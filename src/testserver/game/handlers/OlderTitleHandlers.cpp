#include <cstdint>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/OlderTitleHandlers.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr int FLAG_TITLES = 32;  // Title t is bit t - 1 of the flags.
constexpr int SECOND_SLOT_SHIFT = 8;

// The older title operations over the titles that the title handlers keep (the store's role_titles, read
// afresh each time): the flags of the owned titles that have not ended, and wearing two of them.
class OlderTitleRules {
 public:
  explicit OlderTitleRules(World& world) : titles_(world, "role_titles") {}

  void SendInfo(Game& game, Session& session) {
    session.Send(SCTitle{.title_sign = Flags(game, session.role_id)});
  }

  // Each slot holds an owned title that has not ended, or 0.
  void Select(Game& game, Session& session, int title1, int title2) {
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const uint32_t flags = Flags(game, role->id);
    for (const int title : {title1, title2}) {
      if (title == 0) continue;
      if (title > FLAG_TITLES || (flags >> (title - 1) & 1U) == 0)
        return RefuseWithTip(session, "older title", "not owned", "你还没有这个称号");
    }
    const double worn = title1 | title2 << SECOND_SLOT_SHIFT;
    if (!game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE, worn}}))
      return RefuseWithTip(session, "older titles", "the store did not take them", TIP_TRY_AGAIN);
    SendInfo(game, session);
  }

 private:
  uint32_t Flags(Game& game, uint32_t role_id) {
    const std::optional<Json> record = titles_.Read(role_id);
    if (!record) return 0;
    const int64_t now = game.world.Now() - MINI_TIME_BASE;
    uint32_t flags = 0;
    for (const Json& row : (*record)["titles"].Items()) {
      const int id = row["title_id"].AsInt();
      const int64_t end = row["end"].AsInt64();
      if (id >= 1 && id <= FLAG_TITLES && (end == 0 || end > now)) flags |= 1U << (id - 1);
    }
    return flags;
  }

  KeptRecords titles_;
};

}  // namespace

void AddOlderTitleHandlers(Game& game) {
  auto rules = std::make_shared<OlderTitleRules>(game.world);
  game.On<CSTitleReq>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSTitleReq& request) {
    if (request.information_id == TITLE_REQ::SELECT)
      return rules->Select(game, session, request.title1, request.title2);
    if (request.information_id == TITLE_REQ::INFO) return rules->SendInfo(game, session);
    Log("older title request of role", session.role_id, "refused: no such operation");
  });
}

}  // namespace ostrel::testserver
