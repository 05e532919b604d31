#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RevelryMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/EventCalendar.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/SpendingLedger.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/HappyActHandlers.h"
#include "testserver/game/handlers/IngotPurchase.h"
#include "testserver/game/handlers/RacePrizes.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

using namespace event_texts;

constexpr std::string_view TABLE = "server/config/activity/GroupBuyCompeteActCfg.json";
constexpr int64_t EVENT_KEY = 1;
constexpr size_t RANK_ROWS = 10;

// The event as the operator has set it: its theme (0: none) and end in server short time, the server day
// it began on (its spending race counts the theme's material used up from that day), and the group buys made by
// everyone, which set the price tier.
struct HappyEvent {
  int64_t theme = 0;
  int64_t end_time = 0;
  int64_t bought = 0;
  int64_t first_day = 0;

  Json ToJson() const {
    return Json::Object(
        {{"theme", theme}, {"end_time", end_time}, {"bought", bought}, {"first_day", first_day}});
  }
  static HappyEvent FromJson(const Json& record) {
    return {.theme = record["theme"].AsInt64(),
            .end_time = record["end_time"].AsInt64(),
            .bought = record["bought"].AsInt64(),
            .first_day = record["first_day"].AsInt64()};
  }
};

// A role's part: its group buys.
struct RoleHappy {
  int64_t bought = 0;

  Json ToJson() const { return Json::Object({{"bought", bought}}); }
  static RoleHappy FromJson(const Json& record) { return {.bought = record["bought"].AsInt64()}; }
};

const char* ThemeKey(int64_t theme) {
  switch (theme) {
    case 1:
      return "Wing";
    case 2:
      return "Lingzhu";
    case 3:
      return "Lingfu";
    default:
      return nullptr;
  }
}

// What the spending race of a theme counts: the items of the theme's material that roles use up. The wing
// theme's material is the feather, which the table names 976 and the wings of this world are fed as 6101.
std::vector<int> RaceMaterials(int64_t theme) {
  switch (theme) {
    case 1:
      return {976, 6101};
    case 2:
      return {974};
    case 3:
      return {971};
    default:
      return {};
  }
}

class HappyAct {
 public:
  explicit HappyAct(Game& game)
      : game_(game),
        items_(game),
        calendar_(game.world),
        events_(game.world, "happy_act_events", {}, "event_id"),
        roles_(game.world, "role_happy_act"),
        ledger_(game.world),
        prizes_(game, Race::GROUP_BUY, "the group buy's spending race") {}

  const HappyEvent& Event() { return events_.Of(EVENT_KEY); }
  bool IsRunning() { return ThemeKey(Event().theme) != nullptr && Event().end_time > ShortNow(); }

  void TellState(Session& session) {
    const HappyEvent& event = Event();
    const bool running = event.theme != 0 && event.end_time > ShortNow();
    session.Send(SCHappyActState{
        .endTime = static_cast<int32_t>(std::clamp<int64_t>(event.end_time, 0, INT32_MAX)),
        .state = static_cast<uint8_t>(running ? std::clamp<int64_t>(event.theme, 0, 255) : 0)});
  }
  void TellEveryone() {
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) TellState(*session);
  }

  void Put(const HappyEvent& event) {
    if (!events_.Keep(EVENT_KEY, event)) throw std::runtime_error("the store cannot take the event");
    TellEveryone();
  }

  void SetEvent(HappyEvent event) {
    event.bought = Event().bought;
    event.first_day = IsRunning() ? Event().first_day : ledger_.Today();
    if (!events_.Keep(EVENT_KEY, event)) throw ControlError("the store cannot take the event");
    TellEveryone();
  }
  void GiveOwed(uint32_t role_id) { prizes_.GiveOwed(role_id); }

  // Each second of the server's clock: a run the world's calendar brings starts with no purchases yet and its
  // race from today; once its end has come the event is told over.
  void Follow() {
    const std::optional<EventRun> run = calendar_.RunNow("happy");
    if (run && !IsRunning()) {
      Put({.theme = run->settings["theme"].AsInt64(1),
           .end_time = run->end - MINI_TIME_BASE,
           .bought = 0,
           .first_day = ledger_.Today()});
    } else if (!IsRunning() && (Event().theme != 0 || Event().end_time != 0)) {
      AwardRace();
      HappyEvent over = Event();
      over.theme = 0;
      over.end_time = 0;
      Put(over);
    }
  }

  // Test control: group buys made by other players (bots) of the world.
  void AddOthers(int64_t count) {
    HappyEvent event = Event();
    event.bought += count;
    if (!events_.Keep(EVENT_KEY, event)) throw ControlError("the store cannot take the purchases");
  }

  void TellInfo(Session& session, HappyActDataType kind) {
    if (kind == HappyActDataType::HappyGroupBuy) {
      session.Send(SCHappyActData{
          .actType = kind,
          .giftIndex = static_cast<uint8_t>(Tier()),
          .giftShowCount = static_cast<int32_t>(std::min<int64_t>(Event().bought, INT32_MAX))});
    } else if (kind == HappyActDataType::MaterialsAthleticsBuy) {
      session.Send(SCHappyActData{.actType = kind,
                                  .consumeCount = static_cast<uint32_t>(
                                      std::clamp<int64_t>(Consumed(session.role_id), 0, UINT32_MAX)),
                                  .rankData = Ranking()});
    } else {
      Log("happy act info of an unknown kind", static_cast<int>(kind));
    }
  }

  void Buy(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (!IsRunning()) {
      Log("group buy of role", role->id, "refused: the event does not run");
      return TellRefusal(session, NOT_OPEN);
    }
    const Json tier = Theme()["groupBuy"].At(static_cast<size_t>(Tier() - 1));
    if (!tier.IsObject()) {
      Log("group buy of role", role->id, "refused: no tier");
      return TellRefusal(session, NO_GOODS);
    }
    const int64_t cost = tier["discountCost"].AsInt64();
    HappyEvent event = Event();
    ++event.bought;
    RoleHappy mine = roles_.Of(role->id);
    ++mine.bought;
    // A purchase the store does not take changes nothing, which the role is told too.
    PayIngotsForItemsKeeping(
        game_, session, items_, *role, cost, AwardItems(tier["awards"]), "group buy",
        [&] { return events_.Keep(EVENT_KEY, event) && roles_.Keep(role->id, mine); }, BAG_FULL);
    TellInfo(session, HappyActDataType::HappyGroupBuy);
  }

 private:
  const Json& Table() { return game_.world.Table(std::string(TABLE)); }
  Json Theme() {
    const char* key = ThemeKey(Event().theme);
    return key != nullptr ? Table()[key] : Json();
  }
  int64_t ShortNow() const { return game_.world.Now() - MINI_TIME_BASE; }

  // The tier the purchases so far have reached: the first whose count is not yet made, or the open last.
  int Tier() {
    const std::vector<Json> tiers = Theme()["groupBuy"].Items();
    for (size_t i = 0; i < tiers.size(); ++i) {
      const int64_t count = tiers[i]["buyCount"].AsInt64(-1);
      if (count < 0 || Event().bought < count) return static_cast<int>(i + 1);
    }
    return static_cast<int>(tiers.size());
  }

  // The server days of the spending race: from the event's first to its end's.
  SpendingDays RaceDays() {
    return {.first = Event().first_day, .last = SpendingLedger::DayOf(Event().end_time + MINI_TIME_BASE)};
  }

  // The race's places, to the roles that used up most of the theme's material during the run that ends: its
  // theme's slots, each to the next one who reaches its consumption.
  void AwardRace() {
    std::vector<RacePlace> places;
    for (const Json& slot : Theme()["competeRank"]["rankAward"].Items())
      places.push_back({.need = slot["needConsume"].AsInt64(), .awards = slot["award"]});
    if (places.empty()) return;
    prizes_.Award(Event().end_time, Spenders(), places);
  }

  // The role's use of the theme's material during the event.
  int64_t Consumed(uint32_t role_id) {
    int64_t consumed = 0;
    for (const int material : RaceMaterials(Event().theme))
      consumed += ledger_.Spent(role_id, material, RaceDays());
    return consumed;
  }

  // The world's roles that used up the theme's material during the event, most first; ties by the earlier role.
  std::vector<Spender> Spenders() {
    std::map<uint32_t, int64_t> used;
    for (const int material : RaceMaterials(Event().theme)) {
      for (const Spender& spender : ledger_.Spenders(material, RaceDays()))
        used[spender.role_id] += spender.amount;
    }
    std::vector<Spender> spenders;
    for (const auto& [role_id, amount] : used) spenders.push_back({.role_id = role_id, .amount = amount});
    std::ranges::sort(spenders, [](const Spender& a, const Spender& b) {
      return a.amount != b.amount ? a.amount > b.amount : a.role_id < b.role_id;
    });
    return spenders;
  }

  // The first of them, by name, as the race window lists them.
  std::vector<HappyActSpender> Ranking() {
    std::vector<HappyActSpender> ranking;
    for (const Spender& spender : Spenders()) {
      const Role* role = game_.world.FindRole(spender.role_id);
      if (role == nullptr) continue;
      ranking.push_back({.name = role->name,
                         .count = static_cast<uint32_t>(std::min<int64_t>(spender.amount, UINT32_MAX))});
      if (ranking.size() >= RANK_ROWS) break;
    }
    return ranking;
  }

  Game& game_;
  BagEquipmentItems items_;
  EventCalendar calendar_;
  KeptStates<HappyEvent> events_;
  KeptStates<RoleHappy> roles_;
  SpendingLedger ledger_;
  RacePrizes prizes_;
};

}  // namespace

void AddHappyActHandlers(Game& game, ControlRegistry& control) {
  const auto happy = std::make_shared<HappyAct>(game);
  game.role_entered
      .Connect([happy](Session* session, Role*) {
        happy->GiveOwed(session->role_id);
        happy->TellState(*session);
      })
      .Detach();
  EachServerSecond(game, [happy] { happy->Follow(); });
  game.On<CSReqHappyActInfo>(Stage::IN_WORLD,
                             [happy](Game&, Session& session, const CSReqHappyActInfo& request) {
                               happy->TellInfo(session, request.actType);
                             });
  game.On<CSReqHappyActOperator>(
      Stage::IN_WORLD,
      [happy](Game&, Session& session, const CSReqHappyActOperator&) { happy->Buy(session); });
  control.Add("game/events/happy", [happy](const Json& args) {
    happy->SetEvent({.theme = args["theme"].AsInt64(), .end_time = args["end_time"].AsInt64()});
    return happy->Event().ToJson();
  });
  control.Add("game/events/happy_others", [happy](const Json& args) {
    const int64_t count = args["count"].AsInt64();
    if (count <= 0) throw ControlError("at least one purchase is wanted");
    happy->AddOthers(count);
    return happy->Event().ToJson();
  });
}

}  // namespace ostrel::testserver
