/*
 * Handles two player requests, putting on the first star wing and feeding the worn one, plus two
 * test controls that script a refusal and read the progress. One rules object is shared by all
 * four callbacks, so a refusal scripted through the control reaches the role's next upgrade. An
 * upgrade finds the worn wing's table row, checks the bag, works out the new progress and star,
 * then writes materials, progress and attributes in one transaction. The client hears of success
 * only after that transaction has gone through.
 */
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerTables.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/WingStarHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int PROGRESS_PER_ATTEMPT = 5;
constexpr int GRADE_STEP_STAR = 9;  // A full star 9 moves on to star 0 of the next grade, where there is one.

struct StarWing {
  int progress = 0;  // Within the current star.

  // ToJson and FromJson have to agree on the key, or progress already kept in the store no longer
  // reads back.
  Json ToJson() const { return Json::Object({{"progress", progress}}); }
  static StarWing FromJson(const Json& record) { return {record["progress"].AsInt()}; }
};

// The older, star-based wings of each role: the worn wing (ACTOR_SWING_ID, a row of the table) and its star
// (ACTOR_SWING_EXP) are role attributes, the progress within the star is kept in the store. Activation puts
// on the first row's wing; each attempt takes the star's material count and adds PROGRESS_PER_ATTEMPT; a full
// star moves on to the next. A refused attempt answers result 0 with the progress as it was.
class WingStarRules {
 public:
  explicit WingStarRules(Game& game) : game_(game), items_(game), wings_(game.world, "role_star_wings") {}

  void Activate(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (role->attr.GetInt(OBJ_ATTR::ACTOR_SWING_ID) > 0) return Refuse(session, "the wing is active already");
    const Json first = Rows().At(0);
    if (!first.IsObject()) return Refuse(session, "the table has no wing");
    const bool done = game_.world.Store().Transact("activate the star wing", [&](SQLite::Database&) {
      // Progress and attributes change in one transaction, so a wing is not put on without its
      // progress starting at 0.
      Must(wings_.Keep(role->id, {0}), "keep the progress");
      Must(game_.SetAttrs(
               *role, {{OBJ_ATTR::ACTOR_SWING_ID, first["id"].AsDouble()}, {OBJ_ATTR::ACTOR_SWING_EXP, 0}}),
           "put the wing on");
    });
    if (!done) return Refuse(session, "the store did not take it");
    session.Send(SCWingInfo{.star = 0, .result = 1});
  }

  void Upgrade(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    // Erasing uses the script up, so one upgrade is refused. This comes before the other checks,
    // so an attempt that would fail anyway uses it up too.
    if (refuse_next_.erase(role->id) > 0) return Refuse(session, "a refusal was scripted");
    const int64_t wing_id = role->attr.GetInt(OBJ_ATTR::ACTOR_SWING_ID);
    const int star = static_cast<int>(role->attr.GetInt(OBJ_ATTR::ACTOR_SWING_EXP));
    const std::vector<Json> rows = Rows().Items();
    size_t grade = 0;
    while (grade < rows.size() && (wing_id <= 0 || rows[grade]["id"].AsInt64() != wing_id)) ++grade;
    // Reached with no wing worn, with an id that no row has, and with an empty table.
    if (grade == rows.size()) return Refuse(session, "no wing of the table is worn");
    const Json& row = rows[grade];
    // The star is the index into startLv; its entry holds the progress needed, then the material
    // count. A star without an array there cannot be upgraded.
    const Json entry = row["startLv"].At(static_cast<size_t>(star));
    if (!entry.IsArray()) return Refuse(session, "the wing is at its last star");
    const int need = static_cast<int>(entry.At(0).AsInt64());
    const int64_t count = entry.At(1).AsInt64();
    const int material = row["consume"]["id"].AsInt();
    if (items_.Count(role->id, material) < count) return Refuse(session, "too few materials");
    StarWing now{wings_.Of(role->id).progress + PROGRESS_PER_ATTEMPT};
    std::vector<AttrChange> changes;
    // Progress beyond the need is dropped, not carried over: with a need of 12, 10 + 5 gives 15,
    // and the next star starts at 0.
    if (now.progress >= need) {
      now.progress = 0;
      // On the last row there is no next wing, so star 9 becomes 10 and the next attempt looks for
      // startLv's entry 10.
      if (star == GRADE_STEP_STAR && grade + 1 < rows.size()) {
        changes = {{OBJ_ATTR::ACTOR_SWING_ID, rows[grade + 1]["id"].AsDouble()},
                   {OBJ_ATTR::ACTOR_SWING_EXP, 0}};
      } else {
        changes = {{OBJ_ATTR::ACTOR_SWING_EXP, static_cast<double>(star + 1)}};
      }
    }
    const bool done = game_.world.Store().Transact("upgrade the star wing", [&](SQLite::Database&) {
      // A star whose count is 0 costs nothing, so Consume is skipped.
      Must(count <= 0 || items_.Consume(role->id, material, count), "take the material");
      Must(wings_.Keep(role->id, now), "keep the progress");
      // With the star not yet full, changes is empty and the attributes stay untouched.
      Must(changes.empty() || game_.SetAttrs(*role, changes), "move the star on");
    });
    if (!done) {
      items_.Forget();
      return Refuse(session, "the store did not take it");
    }
    items_.Tell();
    // The message's star field carries the progress within the star, not the star number; it is 0
    // after a star fills up.
    session.Send(SCWingInfo{.star = static_cast<uint32_t>(now.progress), .result = 1});
  }

  // Being a set, it holds one refusal per role however often this is called before the upgrade.
  void RefuseNext(uint32_t role_id) { refuse_next_.insert(role_id); }
  int Progress(uint32_t role_id) { return wings_.Of(role_id).progress; }

 private:
  Json Rows() {
    return ServerTableGlobal(game_.world, "wing/SwingEquipConfig", "SwingEquipConfig")["SwingEquipTable"];
  }
  static void Refuse(Session& session, std::string_view why) {
    Log(fmt::format("star wing request of role {} refused: {}", session.role_id, why));
    session.Send(SCWingInfo{.star = 0, .result = 0});
  }

  Game& game_;
  BagEquipmentItems items_;
  KeptStates<StarWing> wings_;
  std::set<uint32_t> refuse_next_;  // Scripted by the test control; not a player's state.
};

}  // namespace

void AddWingStarHandlers(Game& game, ControlRegistry& control) {
  auto rules = std::make_shared<WingStarRules>(game);
  game.On<CSWingActReq>(Stage::IN_WORLD,
                        [rules](Game&, Session& session, const CSWingActReq&) { rules->Activate(session); });
  game.On<CSWingUpGradeReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSWingUpGradeReq&) {
    rules->Upgrade(session);
  });
  control.Add("game/star_wing/refuse_next", [&game, rules](const Json& args) {
    rules->RefuseNext(ControlSession(game, args).role_id);
    return Json::Object();
  });
  control.Add("game/star_wing/progress", [&game, rules](const Json& args) {
    return Json::Object({{"progress", rules->Progress(ControlSession(game, args).role_id)}});
  });
}

}  // namespace ostrel::testserver
