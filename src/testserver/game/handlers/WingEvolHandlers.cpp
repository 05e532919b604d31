#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Price.h"
#include "testserver/game/RecordJson.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/MallOffers.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/WingEvolHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view WING_TABLE = "auto_new/wing_auto.json";
constexpr int SPECIAL_IMAGES = 32;

// The wing evolution of a role; a role that never used it stands at level 1 and magic-circle grade 1. The
// pills are kept by the wire record's own fields, or in the older form of named fields; a pill that cannot
// be read is logged and kept as it is.
struct Evolution {
  int select_jinhua_img = 1;
  int jinhua = 1;
  int jinhua_bless = 0;
  uint32_t special_img_flag = 0;
  int select_special_img = -1;
  int grade = 1;
  int use_grade = 1;
  int grade_bless_val = 0;
  std::vector<WingPillEntry> pills;  // No request of the wing gives any; the test control sets them.
  std::vector<Json> unreadable_pills;

  Json ToJson() const {
    return Json::Object({{"select_jinhua_img", select_jinhua_img},
                         {"pills", RecordsJson("wing pills", pills, unreadable_pills)},
                         {"jinhua", jinhua},
                         {"jinhua_bless", jinhua_bless},
                         {"special_img_flag", static_cast<int64_t>(special_img_flag)},
                         {"select_special_img", select_special_img},
                         {"grade", grade},
                         {"use_grade", use_grade},
                         {"grade_bless_val", grade_bless_val}});
  }
  static Evolution FromJson(const Json& record) {
    Evolution read = Read(record);
    const auto older = [](const Json& pill) -> std::optional<WingPillEntry> {
      return WingPillEntry{.id = pill["id"].AsInt(), .count = pill["count"].AsInt()};
    };
    read.pills = RecordsFromJson<WingPillEntry>(record["pills"], "wing pills", older, read.unreadable_pills);
    return read;
  }
  static Evolution Read(const Json& record) {
    return {.select_jinhua_img = record["select_jinhua_img"].AsInt(1),
            .jinhua = std::max(1, record["jinhua"].AsInt(1)),
            .jinhua_bless = record["jinhua_bless"].AsInt(),
            .special_img_flag = static_cast<uint32_t>(record["special_img_flag"].AsInt64()),
            .select_special_img = record["select_special_img"].AsInt(-1),
            .grade = std::max(1, record["grade"].AsInt(1)),
            .use_grade = record["use_grade"].AsInt(1),
            .grade_bless_val = record["grade_bless_val"].AsInt()};
  }
};

// Which of the two climbs a request moves.
enum class Climb { EVOLUTION, FAZHEN };

// The wing evolution and its magic circle, by the table's rows (auto_new/wing_auto): each attempt takes the
// row's stuff_count of its stuff_id and adds BLESS_PER_ATTEMPT to the bless value; a full bless value
// (bless_val_limit) moves on to the next row with the bless back at 0, and the attempts of a request stop
// there. A request makes up to its repeat_times attempts (at least one, at most the row's pack_num) that
// the bag pays for; with auto-buy the missing materials are paid for in ingots at the mall's price. Material
// short without auto-buy, or an item the mall does not sell, is refused with the tip "材料不足"; too few
// ingots with SCSendNotEnough; the last row with "已达到最高阶". Each request is answered with the growth
// (SCWingGrowExpType), the info (SCSwingInfo) and its result (1, or 0 for a refusal, which ends the
// automatic mode).
class WingEvolRules {
 public:
  static constexpr int BLESS_PER_ATTEMPT = 10;

  explicit WingEvolRules(Game& game)
      : game_(game), items_(game), evolutions_(game.world, "role_wing_evolutions") {}

  void SendInfo(Session& session) {
    const Evolution& now = evolutions_.Of(session.role_id);
    session.Send(SCSwingInfo{.select_jinhua_img = now.select_jinhua_img,
                             .jinhua = now.jinhua,
                             .jinhua_bless = now.jinhua_bless,
                             .special_img_flag = now.special_img_flag,
                             .select_special_img = now.select_special_img,
                             .shuxingdan_list = now.pills,
                             .grade = now.grade,
                             .use_grade = now.use_grade,
                             .grade_bless_val = now.grade_bless_val});
  }

  void Upgrade(Session& session, Climb climb, bool auto_buy, int repeat_times) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    Evolution now = evolutions_.Of(role->id);
    int& step = climb == Climb::EVOLUTION ? now.jinhua : now.grade;
    int& bless = climb == Climb::EVOLUTION ? now.jinhua_bless : now.grade_bless_val;
    const Json row = Row(climb, step);
    if (!row.IsObject() || !Row(climb, step + 1).IsObject())
      return Refuse(session, climb, "the last row", "已达到最高阶");
    const int limit = std::max(1, row["bless_val_limit"].AsInt());
    const int most = std::clamp(repeat_times, 1, std::max(1, row["pack_num"].AsInt()));
    const int attempts =
        std::min(most, (limit - std::min(bless, limit - 1) + BLESS_PER_ATTEMPT - 1) / BLESS_PER_ATTEMPT);
    const int material = row["stuff_id"].AsInt();
    const int64_t need = row["stuff_count"].AsInt64() * attempts;
    const int64_t taken = std::min(items_.Count(role->id, material), need);
    const int64_t missing = need - taken;
    // What is missing is bought at the mall's price of the material, when the mall sells it for ingots.
    Price price{.money = INGOTS, .amount = 0};
    if (missing > 0) {
      const std::optional<Price> each =
          auto_buy ? MallUnitPrice(MallOfferOfItem(game_.world, material)) : std::nullopt;
      if (!each || each->money != INGOTS || each->amount <= 0)
        return Refuse(session, climb, "too few materials", "材料不足");
      const std::optional<int64_t> total = TotalOf(each->amount, missing);
      if (!total) return Refuse(session, climb, "the materials cost beyond a balance", TIP_NOT_POSSIBLE);
      price.amount = *total;
    }
    const std::optional<std::vector<AttrChange>> paid =
        PaymentOrRefuse(session, *role, price, "wing evolution");
    if (!paid) return Answer(session, climb, 0);
    bless += attempts * BLESS_PER_ATTEMPT;
    if (bless >= limit) {
      ++step;
      bless = 0;
    }
    const bool done = game_.world.Store().Transact("evolve the wing", [&](SQLite::Database&) {
      if (taken > 0 && !items_.Consume(role->id, material, taken))
        throw std::runtime_error("cannot take the materials");
      if (price.amount > 0 && !game_.SetAttrs(*role, *paid))
        throw std::runtime_error("cannot take the ingots");
      if (!evolutions_.Keep(role->id, now)) throw std::runtime_error("cannot keep the evolution");
    });
    if (!done) {
      items_.Forget();
      return Refuse(session, climb, "the store did not take it", TIP_TRY_AGAIN);
    }
    items_.Tell();
    session.Send(SCWingGrowExpType{.increase_point = attempts * BLESS_PER_ATTEMPT, .grow_type = 0});
    SendInfo(session);
    Answer(session, climb, 1);
  }

  // A level's look once its big grade is reached, or a special image that is active.
  void UseImage(Session& session, int image, bool is_special) {
    Evolution now = evolutions_.Of(session.role_id);
    if (is_special) {
      if (image < 0 || image >= SPECIAL_IMAGES || (now.special_img_flag >> image & 1U) == 0)
        return RefuseWithTip(session, "wing look", "the image is not active", "尚未激活该形象");
      now.select_special_img = image;
    } else {
      const Json row = Row(Climb::EVOLUTION, image);
      if (!row.IsObject() ||
          row["big_grade"].AsInt() > Row(Climb::EVOLUTION, now.jinhua)["big_grade"].AsInt())
        return RefuseWithTip(session, "wing look", "the look is not reached", "尚未解锁该形象");
      now.select_jinhua_img = image;
      now.select_special_img = -1;
    }
    Keep(session, now);
  }

  // Sets the state up, as the test control asks.
  void Set(Session& session, const Json& args) {
    Evolution now = evolutions_.Of(session.role_id);
    now.jinhua = std::max(1, args["jinhua"].AsInt(now.jinhua));
    now.select_jinhua_img = args["select_jinhua_img"].AsInt(now.jinhua);
    now.jinhua_bless = args["jinhua_bless"].AsInt(now.jinhua_bless);
    now.special_img_flag = static_cast<uint32_t>(args["special_img_flag"].AsInt64(now.special_img_flag));
    now.grade = std::max(1, args["grade"].AsInt(now.grade));
    now.use_grade = args["use_grade"].AsInt(now.use_grade);
    now.grade_bless_val = args["grade_bless_val"].AsInt(now.grade_bless_val);
    if (args["pills"].IsArray()) {
      now.pills.clear();
      for (const Json& pill : args["pills"].Items())
        now.pills.push_back({.id = pill["id"].AsInt(), .count = pill["count"].AsInt()});
    }
    if (!evolutions_.Keep(session.role_id, now))
      throw ControlError("the store cannot take the wing evolution");
    SendInfo(session);
  }

  // A magic-circle grade reached.
  void UseGrade(Session& session, int grade) {
    Evolution now = evolutions_.Of(session.role_id);
    if (grade < 1 || grade > now.grade || !Row(Climb::FAZHEN, grade).IsObject())
      return RefuseWithTip(session, "magic-circle look", "the grade is not reached", "尚未解锁该法阵");
    now.use_grade = grade;
    Keep(session, now);
  }

 private:
  Json Row(Climb climb, int step) {
    if (step < 1) return Json();
    return game_.world.Table(std::string(WING_TABLE))[climb == Climb::EVOLUTION ? "jinhua" : "fazhen"].At(
        static_cast<size_t>(step - 1));
  }
  void Keep(Session& session, const Evolution& now) {
    if (!evolutions_.Keep(session.role_id, now))
      return RefuseWithTip(session, "wing look", "the store did not take it", TIP_TRY_AGAIN);
    SendInfo(session);
  }
  static void Answer(Session& session, Climb climb, uint8_t result) {
    if (climb == Climb::EVOLUTION) return session.Send(SCUppEvolOptResult{.result = result});
    session.Send(SCUppFaZhenOptResult{.result = result});
  }
  static void Refuse(Session& session, Climb climb, std::string_view why, std::string tip) {
    RefuseWithTip(session, climb == Climb::EVOLUTION ? "wing evolution" : "magic circle", why,
                  std::move(tip));
    Answer(session, climb, 0);
  }

  Game& game_;
  BagEquipmentItems items_;
  KeptStates<Evolution> evolutions_;
};

}  // namespace

void AddWingEvolHandlers(Game& game, ControlRegistry& control) {
  auto rules = std::make_shared<WingEvolRules>(game);
  game.On<CSSwingInfoReq>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSSwingInfoReq&) { rules->SendInfo(session); });
  game.On<CSWingPromoteJinghua>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSWingPromoteJinghua& request) {
        rules->Upgrade(session, Climb::EVOLUTION, request.is_auto_buy == 1, request.repeat_times);
      });
  game.On<CSWingFaZhenUpgrade>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSWingFaZhenUpgrade& request) {
        rules->Upgrade(session, Climb::FAZHEN, request.auto_buy == 1, request.repeat_times);
      });
  game.On<CSWingUseImage>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSWingUseImage& request) {
    rules->UseImage(session, request.wing_jinhua, request.is_special_img == 1);
  });
  game.On<CSWingUseGrade>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSWingUseGrade& request) {
    rules->UseGrade(session, request.grade);
  });
  control.Add("game/wing_evol/set", [&game, rules](const Json& args) {
    rules->Set(ControlSession(game, args), args);
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
