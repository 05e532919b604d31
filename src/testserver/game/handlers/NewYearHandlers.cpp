#include <fmt/core.h>

// The New Year event, over its table: it runs each year on the dates the world's calendar gives it (on the
// table's start and end dates in a world without them), read on the server's calendar. Each role's part
// (login gift, recharge tiers, gift packs, race tiers, the day's smashes and the draws so far) is kept in the
// store; the race sums the spending ledger over the event's days. Every smash comes from a generator seeded
// by the role and its number of draws, so a restart draws on where it stopped; a test may script the next
// prizes.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/base/CivilDate.h"
#include "engine/base/Log.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/FestivalMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/EventCalendar.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Price.h"
#include "testserver/game/SpendingLedger.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/ClaimAwards.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/NewYearHandlers.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/RacePrizes.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/SeededDraws.h"

namespace ostrel::testserver {
namespace {

using namespace event_texts;

constexpr std::string_view TABLE = "server/config/activity/NewYearActConfig.json";
constexpr std::string_view CALENDAR_NAME = "new_year";  // The event's entry in the world's calendar.
constexpr int64_t DAY = 86400;
constexpr int64_t TEN_SMASHES = 10;
constexpr size_t RANK_ROWS = 10;

// A table date {year, month, day, hour, minute, second} of the server's calendar as Unix time; 0 for none.
int64_t UnixOf(const Json& date) {
  const std::vector<int64_t> parts = NumbersOf(date);
  if (parts.size() < 6) return 0;
  // The mini-time base is a midnight of the server's calendar: its offset from UTC.
  const int64_t offset = DaysFromCivil(2010, 1, 1) * DAY - MINI_TIME_BASE;
  return DaysFromCivil(parts[0], parts[1], parts[2]) * DAY + parts[3] * 3600 + parts[4] * 60 + parts[5] -
         offset;
}

bool IsSet(const std::vector<int64_t>& flags, size_t at) {
  return at < flags.size() && flags[at] != 0;
}
void Set(std::vector<int64_t>& flags, size_t at) {
  if (flags.size() <= at) flags.resize(at + 1, 0);
  flags[at] = 1;
}

// A role's part in one run of the event (the run that began at `run_start`): a later year's run starts it
// anew, but for the draws so far, which seed the next.
struct RoleNewYear {
  int64_t run_start = 0;
  int64_t login = 0;
  int64_t recharged = 0;  // Ingots recharged while the event runs.
  std::vector<int64_t> recharge_claimed;
  std::vector<int64_t> packs;
  std::vector<int64_t> race_claimed;
  int64_t smash_day = -1;  // The server day of `smashed`.
  int64_t smashed = 0;
  int64_t draws = 0;
  std::vector<int64_t> scripted;

  Json ToJson() const {
    return Json::Object({{"run_start", run_start},
                         {"login", login},
                         {"recharged", recharged},
                         {"recharge_claimed", ListOf(recharge_claimed)},
                         {"packs", ListOf(packs)},
                         {"race_claimed", ListOf(race_claimed)},
                         {"smash_day", smash_day},
                         {"smashed", smashed},
                         {"draws", draws},
                         {"scripted", ListOf(scripted)}});
  }
  static RoleNewYear FromJson(const Json& record) {
    return {.run_start = record["run_start"].AsInt64(),
            .login = record["login"].AsInt64(),
            .recharged = record["recharged"].AsInt64(),
            .recharge_claimed = NumbersOf(record["recharge_claimed"]),
            .packs = NumbersOf(record["packs"]),
            .race_claimed = NumbersOf(record["race_claimed"]),
            .smash_day = record["smash_day"].AsInt64(-1),
            .smashed = record["smashed"].AsInt64(),
            .draws = record["draws"].AsInt64(),
            .scripted = NumbersOf(record["scripted"])};
  }
  int64_t SmashedOn(int64_t today) const { return smash_day == today ? smashed : 0; }
};

std::vector<uint8_t> Flags(const std::vector<int64_t>& flags, size_t count) {
  std::vector<uint8_t> told;
  for (size_t k = 0; k < count; ++k) told.push_back(static_cast<uint8_t>(IsSet(flags, k) ? 1 : 0));
  return told;
}

class NewYear {
 public:
  explicit NewYear(Game& game)
      : game_(game),
        calendar_(game.world),
        roles_(game.world, "role_new_year"),
        ledger_(game.world),
        prizes_(game, Race::NEW_YEAR, "the New Year's consumption race") {}

  // The run under way: each year on the dates of the world's calendar, or on the table's dates in a world
  // that does not schedule the event.
  std::optional<EventRun> Run() {
    if (game_.world.Config()["event_calendar"].Has(CALENDAR_NAME)) return calendar_.RunNow(CALENDAR_NAME);
    const int64_t now = game_.world.Now();
    const EventRun run{.start = UnixOf(Table()["startTime"]), .end = UnixOf(Table()["endTime"]) + 1};
    if (now < run.start || now >= run.end) return std::nullopt;
    return run;
  }
  bool IsRunning() { return Run().has_value(); }

  // The role's part in the run under way: a record of an earlier run (or none) starts afresh.
  RoleNewYear Current(uint32_t role_id) {
    RoleNewYear state = roles_.Of(role_id);
    const std::optional<EventRun> run = Run();
    if (!run || state.run_start == run->start) return state;
    return {.run_start = run->start, .draws = state.draws, .scripted = state.scripted};
  }

  // Each second of the server's clock: the event has no state message, so a run that begins is told to the
  // roles in the world with all its blocks, as it is to a role that enters while it runs.
  void Follow() {
    const std::optional<EventRun> run = Run();
    const bool begun = run && !was_running_;
    if (!run && last_run_) AwardFirstPlace(*last_run_);
    was_running_ = run.has_value();
    last_run_ = run;
    if (!begun) return;
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) TellInfo(*session, 0);
  }

  void GiveOwed(uint32_t role_id) { prizes_.GiveOwed(role_id); }

  void TellInfo(Session& session, int type) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (!IsRunning()) return Log("New Year info asked while it does not run");
    const RoleNewYear state = Current(role->id);
    const auto carries = [type](int kind) { return type == 0 || type == kind; };
    SCNewYearActInfo info{.actType = static_cast<uint8_t>(type)};
    if (carries(NewYearActType::LoginGiftType))
      info.login_gift = static_cast<uint8_t>(state.login != 0 ? 1 : 0);
    if (carries(NewYearActType::RechargeGiftType)) {
      info.recharge_gift = NewYearRechargeGift{
          .rechargeYb = static_cast<uint32_t>(std::clamp<int64_t>(state.recharged, 0, UINT32_MAX)),
          .list = Flags(state.recharge_claimed, Table()["rechargeGift"].Size())};
    }
    if (carries(NewYearActType::ConsumeGiftType))
      info.consume_gift = FlagList{.flag_list = Flags(state.packs, Table()["shopGift"].Size())};
    if (carries(NewYearActType::ConsumeRankType)) info.ranking = Ranking(*role, state);
    if (carries(NewYearActType::HitEggsType))
      info.eggs_smashed = static_cast<uint8_t>(std::clamp<int64_t>(state.SmashedOn(ledger_.Today()), 0, 255));
    session.Send(info);
  }

  void Operate(Session& session, const CSReqNewYearAct& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (!IsRunning()) return RefuseWithTip(session, "New Year operation", "the event does not run", NOT_OPEN);
    switch (request.actType) {
      case NewYearActType::LoginGiftType:
        ClaimLogin(session, *role);
        break;
      case NewYearActType::RechargeGiftType:
        ClaimRecharge(session, *role, request.index);
        break;
      case NewYearActType::ConsumeGiftType:
        BuyPack(session, *role, request.index);
        break;
      case NewYearActType::ConsumeRankType:
        ClaimRace(session, *role, request.index);
        break;
      case NewYearActType::HitEggsType:
        Smash(session, *role, request.index);
        break;
      default:
        return RefuseWithTip(session, "New Year operation",
                             fmt::format("type {} is not served", int{request.actType}), NOT_OPEN);
    }
    TellInfo(session, request.actType);
  }

  void OnPayment(uint32_t role_id, int64_t ingots) {
    if (ingots <= 0 || !IsRunning()) return;
    RoleNewYear state = Current(role_id);
    state.recharged += ingots;
    if (!roles_.Keep(role_id, state)) Log("the New Year recharge of role", role_id, "is not kept");
  }

  // Test control.
  Json Script(uint32_t role_id, std::vector<int64_t> scripted) {
    RoleNewYear state = Current(role_id);
    state.scripted = std::move(scripted);
    if (!roles_.Keep(role_id, state)) throw ControlError("the store cannot take the role's New Year");
    return state.ToJson();
  }

 private:
  const Json& Table() { return game_.world.Table(std::string(TABLE)); }

  SpendingDays EventDays() {
    const std::optional<EventRun> run = Run();
    if (run) return {.first = SpendingLedger::DayOf(run->start), .last = SpendingLedger::DayOf(run->end - 1)};
    return {.first = SpendingLedger::DayOf(UnixOf(Table()["startTime"])),
            .last = SpendingLedger::DayOf(UnixOf(Table()["endTime"]))};
  }

  // The first places of a run that has ended: each to the next spender of its days who spent more than
  // "firstConsumeYb", given the "firstAwards" entries of its profession.
  void AwardFirstPlace(const EventRun& run) {
    const Json rank = Table()["ConsumeRank"];
    const std::vector<RacePlace> places(static_cast<size_t>(std::max(rank["rankCount"].AsInt(1), 0)),
                                        {.need = rank["firstConsumeYb"].AsInt64() + 1});
    const SpendingDays days{.first = SpendingLedger::DayOf(run.start),
                            .last = SpendingLedger::DayOf(run.end - 1)};
    const std::vector<Spender> ranked = ledger_.Spenders(SpendingLedger::INGOTS, days);
    std::vector<RacePlace> given = places;
    const std::vector<uint32_t> holders = TakePlaces(ranked, places);
    for (size_t place = 0; place < holders.size(); ++place) {
      const Role* holder = game_.world.FindRole(holders[place]);
      if (holder == nullptr) continue;
      const int prof = static_cast<int>(holder->attr.Get(OBJ_ATTR::ACTOR_PROF)) % 10;
      given[place].awards = Json::Array();
      for (const Json& award : rank["firstAwards"].Items()) {
        if (!award.Has("job") || award["job"].AsInt() == prof) given[place].awards.Push(award);
      }
    }
    prizes_.Award(run.start, ranked, given);
  }

  ConsumeRanking<NewYearSpender> Ranking(const Role& role, const RoleNewYear& state) {
    ConsumeRanking<NewYearSpender> ranking{
        .myPoint = static_cast<uint32_t>(
            std::clamp<int64_t>(ledger_.Spent(role.id, SpendingLedger::INGOTS, EventDays()), 0, UINT32_MAX))};
    ranking.flag_list = Flags(state.race_claimed, Table()["ConsumeRank"]["consumesAwards"].Size());
    for (const Spender& spender : ledger_.Spenders(SpendingLedger::INGOTS, EventDays())) {
      const Role* holder = game_.world.FindRole(spender.role_id);
      if (holder == nullptr) continue;
      if (holder->id == role.id) ranking.myIndex = static_cast<uint8_t>(ranking.rank_list.size() + 1);
      ranking.rank_list.push_back(
          {.name = holder->name,
           .sex = static_cast<uint8_t>(holder->attr.Get(OBJ_ATTR::ACTOR_SEX)),
           .job = static_cast<uint8_t>(holder->attr.Get(OBJ_ATTR::ACTOR_PROF)),
           .point = static_cast<uint32_t>(std::min<int64_t>(spender.amount, UINT32_MAX))});
      if (ranking.rank_list.size() >= RANK_ROWS) break;
    }
    return ranking;
  }

  // Gives `awards` with the new state, which is kept in the same transaction; a claim not given is told.
  bool Give(Session& session, Role& role, const RoleNewYear& state, const Json& awards,
            std::string_view what) {
    return GiveClaim(game_, session, role, awards, what, Keeping(role.id, state));
  }
  std::function<void()> Keeping(uint32_t role_id, const RoleNewYear& state) {
    return [this, role_id, &state] {
      if (!roles_.Keep(role_id, state)) throw std::runtime_error("the New Year state is not kept");
    };
  }

  void ClaimLogin(Session& session, Role& role) {
    RoleNewYear state = Current(role.id);
    const Json gift = Table()["loginGift"];
    if (state.login != 0) return RefuseWithTip(session, "the New Year login gift", "taken", CLAIMED);
    if (role.attr.Get(OBJ_ATTR::CREATURE_LEVEL) < gift["nLevel"].AsDouble())
      return RefuseWithTip(session, "the New Year login gift", "below its level", NOT_REACHED);
    state.login = 1;
    Give(session, role, state, gift["awards"], "New Year login gift");
  }

  void ClaimRecharge(Session& session, Role& role, uint8_t index) {
    const Json tier = Table()["rechargeGift"].At(static_cast<size_t>(index) - 1);
    RoleNewYear state = Current(role.id);
    const auto at = static_cast<size_t>(index) - 1;
    if (index < 1 || !tier.IsObject() || IsSet(state.recharge_claimed, at) ||
        state.recharged < tier["rechargeYb"].AsInt64())
      return RefuseWithTip(session, fmt::format("New Year recharge tier {}", int{index}), "not reached",
                           NOT_REACHED);
    Set(state.recharge_claimed, at);
    Give(session, role, state, tier["awards"], "New Year recharge gift");
  }

  void BuyPack(Session& session, Role& role, uint8_t index) {
    const Json pack = Table()["shopGift"].At(static_cast<size_t>(index) - 1);
    RoleNewYear state = Current(role.id);
    const auto at = static_cast<size_t>(index) - 1;
    if (index < 1 || !pack.IsObject() || IsSet(state.packs, at))
      return RefuseWithTip(session, fmt::format("New Year gift pack {}", int{index}), "none left", SOLD_OUT);
    Set(state.packs, at);
    SellForPrice(game_, session, role, INGOTS, pack["price"], pack["awards"], "New Year gift pack",
                 Keeping(role.id, state), {.not_kept = BAG_FULL});
  }

  void ClaimRace(Session& session, Role& role, uint8_t index) {
    const Json tier = Table()["ConsumeRank"]["consumesAwards"].At(static_cast<size_t>(index) - 1);
    RoleNewYear state = Current(role.id);
    const auto at = static_cast<size_t>(index) - 1;
    if (index < 1 || !tier.IsObject() || IsSet(state.race_claimed, at) ||
        ledger_.Spent(role.id, SpendingLedger::INGOTS, EventDays()) < tier["consumeYb"].AsInt64())
      return RefuseWithTip(session, fmt::format("New Year race tier {}", int{index}), "not reached",
                           NOT_REACHED);
    Set(state.race_claimed, at);
    Give(session, role, state, tier["awards"], "New Year race tier");
  }

  void Smash(Session& session, Role& role, uint8_t index) {
    const int64_t wanted = index == 2 ? TEN_SMASHES : index == 1 ? 1 : 0;
    if (wanted == 0)
      return RefuseWithTip(session, "an egg smash", fmt::format("no kind {}", int{index}), NOT_OPEN);
    const Json eggs = Table()["hitEggs"];
    const std::vector<Json> prizes = eggs["list"].Items();
    if (prizes.empty()) return Log("the eggs have no prizes");
    RoleNewYear state = Current(role.id);
    const int64_t today = ledger_.Today();
    const int64_t smashed = state.SmashedOn(today);
    const int64_t free_left = std::max<int64_t>(eggs["dayCount"].AsInt64() - smashed, 0);
    // The smashes beyond the day's free ones cost the table's ingots each.
    const int64_t paid = std::max<int64_t>(wanted - free_left, 0);
    const std::optional<int64_t> unit = UnitOf(eggs["onceYb"]);
    const std::optional<int64_t> price = paid == 0 ? std::optional<int64_t>(0)
                                         : unit    ? TotalOf(*unit, paid)
                                                   : std::nullopt;
    if (!price) return RefuseWithTip(session, "an egg smash", "no whole price", TIP_NOT_POSSIBLE);
    std::vector<int64_t> weights;
    for (const Json& prize : prizes) weights.push_back(prize["prob"].AsInt64());
    SCHitEggsAwardList result{.openType = AwardTips::HitEggs};
    Json awards = Json::Array();
    for (int64_t smash = 0; smash < wanted; ++smash) {
      const int64_t prize = NextDraw(role.id, state.draws, state.scripted, weights, "egg prize");
      result.awards_list.push_back(static_cast<uint8_t>(prize));
      awards.Push(prizes[static_cast<size_t>(prize - 1)]);
    }
    state.smash_day = today;
    state.smashed = smashed + wanted;
    const bool given =
        *price == 0 ? Give(session, role, state, awards, "New Year egg smash")
                    : SellForPrice(game_, session, role, INGOTS, Json(*price), awards, "New Year egg smash",
                                   Keeping(role.id, state), {.not_kept = BAG_FULL});
    if (given) session.Send(result);
  }

  Game& game_;
  EventCalendar calendar_;
  bool was_running_ = true;  // A run under way when the server starts is told at each entry.
  std::optional<EventRun> last_run_;  // The run under way at the last second.
  KeptStates<RoleNewYear> roles_;
  SpendingLedger ledger_;
  RacePrizes prizes_;
};

}  // namespace

void AddNewYearHandlers(Game& game, ControlRegistry& control) {
  const auto new_year = std::make_shared<NewYear>(game);
  game.event_running["new_year"] = [new_year] { return new_year->IsRunning(); };
  // The event has no state message: a role entering while it runs is told all its blocks.
  game.role_entered
      .Connect([new_year](Session* session, Role*) {
        new_year->GiveOwed(session->role_id);
        if (new_year->IsRunning()) new_year->TellInfo(*session, 0);
      })
      .Detach();
  game.payment_credited
      .Connect([new_year](uint32_t role_id, int64_t ingots) { new_year->OnPayment(role_id, ingots); })
      .Detach();
  EachServerSecond(game, [new_year] { new_year->Follow(); });
  game.On<CSNewYearActInfo>(Stage::IN_WORLD,
                            [new_year](Game&, Session& session, const CSNewYearActInfo& request) {
                              new_year->TellInfo(session, request.actType);
                            });
  game.On<CSReqNewYearAct>(Stage::IN_WORLD,
                           [new_year](Game&, Session& session, const CSReqNewYearAct& request) {
                             new_year->Operate(session, request);
                           });
  control.Add("game/events/new_year_role", [&game, new_year](const Json& args) {
    if (!args["scripted"].IsArray()) throw ControlError("a list of prizes is wanted");
    return new_year->Script(ControlSession(game, args).role_id, NumbersOf(args["scripted"]));
  });
}

}  // namespace ostrel::testserver
