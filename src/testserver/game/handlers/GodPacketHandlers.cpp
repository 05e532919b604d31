/*
 * Sells each role a row of gift packs, one after another, and keeps which ones it has claimed. The
 * pack table is read anew for every request, while the claims live in the store as a list of flags
 * by pack index. A claim passes a chain of checks, then payment, awards and the new flag go
 * through one award call, so that they stand or fall together. The client is sent the full flag
 * list at entry and after a claim, whether it was granted or refused.
 */
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Price.h"
#include "testserver/game/ServerTables.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/GodPacketHandlers.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view MODULE = "welfare/GodPacketConfig";
constexpr std::string_view GLOBAL = "GodPacketConfig";
constexpr int CLAIMED = 1;

// The packs a role has claimed: flag k for the pack of index k.
struct GodPacketState {
  // Pack index k sits at position k - 1, so pack 3 is flags[2]; indexes therefore count from 1.
  std::vector<int64_t> flags;

  Json ToJson() const { return Json::Object({{"flags", ListOf(flags)}}); }
  // Reads the same key that ToJson writes; changing one without the other would lose the kept
  // claims.
  static GodPacketState FromJson(const Json& record) { return {NumbersOf(record["flags"])}; }
};

class GodPacketRules {
 public:
  explicit GodPacketRules(Game& game) : game_(game), states_(game.world, "role_god_packets") {}

  void Tell(Session& session) {
    // Goes through Fitted, so a role without a record is told a 0 for every pack rather than an
    // empty list.
    const GodPacketState state = Fitted(session.role_id, Rows());
    SCGodPacketInfo message;
    for (const int64_t flag : state.flags) message.info.push_back(static_cast<uint8_t>(flag));
    session.Send(message);
  }

  // A pack is claimed once, after the pack before it, from its level, for its price in ingots.
  void OnClaim(Session& session, const CSGetGodPacketReward& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json rows = Rows();
    const int index = request.index;
    const Json row = RowOf(rows, index);
    if (!row.IsObject())
      return Refuse(session, role->name, "no pack of index " + std::to_string(index), TIP_NOT_POSSIBLE);
    // A working copy: a claim that fails later leaves the kept flags as they were, and Refuse
    // tells those.
    GodPacketState state = Fitted(role->id, rows);
    const auto flag = [&state](int of) { return state.flags[static_cast<size_t>(of) - 1]; };
    if (flag(index) == CLAIMED) return Refuse(session, role->name, "claimed already", "该礼包已领取");
    // The first pack has no row before it, so the left test fails and flag(0), which would lie
    // outside the list, is not read.
    if (RowOf(rows, index - 1).IsObject() && flag(index - 1) != CLAIMED)
      return Refuse(session, role->name, "the pack before it is not claimed", "请先领取前一个礼包");
    if (const int level = row["level"].AsInt(); role->attr.Get(OBJ_ATTR::CREATURE_LEVEL) < level)
      return Refuse(session, role->name, "below the pack's level", fmt::format("{}级才能领取该礼包", level));
    // A price that cannot be read refuses the claim instead of giving the pack away for nothing.
    const std::optional<int64_t> ingots = UnitOf(row["ConsumeYb"]);
    if (!ingots) return Refuse(session, role->name, "a bad price", TIP_NOT_POSSIBLE);
    const Price price{.money = INGOTS, .amount = *ingots};
    const std::optional<std::vector<AttrChange>> paid = PaymentOrRefuse(session, *role, price, "gift pack");
    // The player has already been told about the missing ingots, so just the flags are sent,
    // without a second tip.
    if (!paid) return Tell(session);
    state.flags[static_cast<size_t>(index) - 1] = CLAIMED;
    const bool given = GiveAwards(
        game_, *role, row["awards"], ItemGetType::OtherGetItem, "gift pack",
        [&] {
          // The exception stops the award, so no pack is given whose claim is not kept and which
          // could be claimed again.
          if (!states_.Keep(role->id, state)) throw std::runtime_error("the store cannot keep the claim");
        },
        *paid);
    if (!given) return Refuse(session, role->name, "the bag or the store", "背包空间不足");
    Log("gift pack", index, "claimed by", role->name, "for", *ingots, "ingots");
    Tell(session);
  }

 private:
  Json Rows() {
    const Json rows = ServerTableGlobal(game_.world, MODULE, GLOBAL);
    // A table that is not a list counts as an empty one: no flags are told and every claim is
    // refused as an unknown index.
    return rows.IsArray() ? rows : Json::Array();
  }
  static Json RowOf(const Json& rows, int index) {
    for (const Json& row : rows.Items()) {
      if (row["index"].AsInt() == index) return row;
    }
    return {};
  }
  // The role's flags, one for every index up to the table's highest.
  GodPacketState Fitted(uint32_t role_id, const Json& rows) {
    GodPacketState state = states_.Of(role_id);
    int64_t highest = 0;
    for (const Json& row : rows.Items()) highest = std::max<int64_t>(highest, row["index"].AsInt64());
    // With a highest index of 5 a new role gets five zeros; a record of three flags gains two, and
    // a longer one is cut. The clamp keeps a wild index in the table, say 100000, from asking for
    // more than 255 flags.
    state.flags.resize(static_cast<size_t>(std::clamp<int64_t>(highest, 0, UINT8_MAX)), 0);
    return state;
  }
  void Refuse(Session& session, const std::string& name, const std::string& why, std::string tip) {
    Log("gift-pack claim of", name, "refused:", why);
    // The log gets the reason and the player the tip; the flags follow so that the client shows
    // the kept state again.
    TellRefusal(session, std::move(tip));
    Tell(session);
  }

  Game& game_;
  KeptStates<GodPacketState> states_;
};

}  // namespace

void AddGodPacketHandlers(Game& game) {
  // Both handlers below hold this one object, which keeps it alive after the function returns.
  auto rules = std::make_shared<GodPacketRules>(game);
  game.role_entered
      .Connect([rules](Session* session, Role* role) {
        if (session != nullptr && role != nullptr) rules->Tell(*session);
      })
      .Detach();
  game.On<CSGetGodPacketReward>(Stage::IN_WORLD,
                                [rules](Game&, Session& session, const CSGetGodPacketReward& request) {
                                  rules->OnClaim(session, request);
                                });
}

}  // namespace ostrel::testserver
