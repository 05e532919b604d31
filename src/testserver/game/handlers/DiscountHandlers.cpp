/*
 * Offers each role a row of discount packs per open-server day, sold strictly in order, and
 * answers two requests: what is on offer, and buy it. Both start from a copy of the role's kept
 * progress. A purchase checks the asked pack against that progress and the day's table, then
 * advances the copy and stores it within the sale, so progress moves only with a completed
 * purchase.
 */
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/base/Log.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Price.h"
#include "testserver/game/handlers/DiscountHandlers.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view TABLE = "server/config/activity/OpenServerDiscountCfg.json";
constexpr int64_t DAY_SECONDS = 86400;

// A role's next pack on each open-server day, from 1, as the store keeps it.
struct DayPacks {
  std::map<int, int> next;

  Json ToJson() const {
    Json list = Json::Array();
    for (const auto& [day, index] : next) list.Push(Json::Object({{"day", day}, {"index", index}}));
    return Json::Object({{"days", list}});
  }
  static DayPacks FromJson(const Json& record) {
    DayPacks packs;
    // If a record names the same day twice, the later row wins.
    for (const Json& row : record["days"].Items()) packs.next[row["day"].AsInt()] = row["index"].AsInt();
    return packs;
  }
};

using ShowIndexes = KeptStates<DayPacks>;

// The pack at `index` (from 1) of the day's list; nothing when the day or the pack is missing.
std::optional<Json> Pack(World& world, int day, int index) {
  // Days and packs count from 1 but the table's lists from 0: day 2, pack 3 reads list 1, entry 2.
  // The check also keeps the subtractions below from going negative.
  if (day < 1 || index < 1) return std::nullopt;
  const Json packs = world.Table(std::string(TABLE))["items"].At(static_cast<size_t>(day - 1));
  if (index > static_cast<int>(packs.Size())) return std::nullopt;
  return packs.At(static_cast<size_t>(index - 1));
}

void Answer(Game& game, ShowIndexes& indexes, Session& session, const CSReqOpenServiceDisCountInfo& request) {
  World& world = game.world;
  const int day = world.OpenServerDay();
  DayPacks packs = indexes.Of(session.role_id);
  // A day without an entry starts at pack 1. The reference points into the local copy, so raising
  // it later changes what Keep writes.
  int& show_index = packs.next.try_emplace(day, 1).first->second;
  if (request.opType == CSReqInfoType::GetInfo) {
    // The value sent is the moment the offer ends, counted from MINI_TIME_BASE: with an openDay of
    // 7, seven days after the start of day 1.
    const int64_t end = world.FirstDayStart(std::max(day, 1)) +
                        world.Table(std::string(TABLE))["openDay"].AsInt() * DAY_SECONDS - MINI_TIME_BASE;
    return session.Send(
        SCOpenServiceDisCountInfo{.opType = CSReqInfoType::GetInfo,
                                  .showIndex = static_cast<uint8_t>(show_index),
                                  .remainTime = static_cast<uint32_t>(std::max<int64_t>(end, 0))});
  }
  if (request.opType != CSReqInfoType::BuyItem) return Log("discount request of an unknown kind");
  Role* role = world.FindRole(session.role_id);
  if (role == nullptr) return;
  const std::optional<Json> pack = Pack(world, day, request.showIndex);
  // The request must name exactly the next pack, so repeating a completed purchase is refused.
  // After the last of 3 packs the index is 4, which Pack does not find.
  if (day > world.Table(std::string(TABLE))["openDay"].AsInt() || !pack || request.showIndex != show_index) {
    Log("discount purchase of role", role->id, "refused: pack", int{request.showIndex}, "is not on offer");
    return TellRefusal(session, event_texts::SOLD_OUT);
  }
  // Raised before the sale because the callback stores this copy; when the sale fails, the copy is
  // dropped.
  ++show_index;
  // The ingots, the pack's items and the next pack are kept together, so that no pack is bought twice.
  const bool sold =
      SellForPrice(game, session, *role, INGOTS, (*pack)["nowYb"], (*pack)["awards"], "discount purchase",
                   [&] {
                     if (!indexes.Keep(role->id, packs))
                       throw std::runtime_error("the next pack is not kept");
                   },
                   {.not_kept = event_texts::BAG_FULL});
  if (!sold) return;
  // The index sent is already that of the following pack.
  session.Send(SCOpenServiceDisCountInfo{.opType = CSReqInfoType::BuyItem,
                                         .showIndex = static_cast<uint8_t>(show_index)});
}

}  // namespace

void AddDiscountHandlers(Game& game) {
  // The handler's capture shares ownership, keeping the records alive after this function returns.
  const auto indexes = std::make_shared<ShowIndexes>(game.world, "role_discount");
  game.On<CSReqOpenServiceDisCountInfo>(
      Stage::IN_WORLD, [indexes](Game& game, Session& session, const CSReqOpenServiceDisCountInfo& request) {
        Answer(game, *indexes, session, request);
      });
}

}  // namespace ostrel::testserver
