/*
 * Answers the requests about a role's two minds, with one MindRules behind all of them. A mind's
 * level is the item worn in its slot, its price is paid in materials or in the role's god soul,
 * and the task states and wear flags are kept apart in MindState. Upgrade, HandIn and UseMaterial
 * first check without changing anything; Upgrade and HandIn then make their changes in one store
 * transaction, and UseMaterial goes through Upgrade. The player is told of new items and states
 * only after that transaction has succeeded.
 */
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/MindHandlers.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

// Cells of the worn page: mind type 1 uses the first, type 2 the second. Upgrade looks for the old
// level there and puts the new one in the same cell.
constexpr int ATTACK_SLOT = 29, DEFENCE_SLOT = 30;
// The order is the order of spending: a bag with 1464 and 1325 but no 1463 gives up 1464. One
// piece is enough, while the defence mind takes five of its single material.
constexpr int ATTACK_MATERIALS[] = {1463, 1464, 1325};
constexpr int DEFENCE_MATERIAL = 1326, DEFENCE_NEED = 5;
// Both the length of the kept task list and the highest index HandIn accepts, so the two bounds
// stay equal.
constexpr size_t TASK_COUNT = 12;

void Refuse(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "mind request", why, std::move(tip));
}

// The same, for a request that answers whether it was carried out.
bool Refused(Session& session, std::string_view why, std::string tip) {
  Refuse(session, why, std::move(tip));
  return false;
}

// What the store keeps of a role's minds beside the worn levels, which are items: the task states and the
// wear flags.
struct MindState {
  // 1 once a task is handed in, otherwise 0. Requests count tasks from 1, so task 12 is at
  // position 11.
  std::array<uint8_t, TASK_COUNT> tasks{};
  std::array<uint8_t, 2> wear{};

  Json ToJson() const {
    Json task_list = Json::Array(), wear_list = Json::Array();
    for (const uint8_t task : tasks) task_list.Push(task);
    for (const uint8_t flag : wear) wear_list.Push(flag);
    return Json::Object({{"tasks", task_list}, {"wear", wear_list}});
  }
  // Every non-zero number is read as 1, so a state in memory holds only 0 and 1, which HandIn
  // relies on when it compares with 1.
  static MindState FromJson(const Json& record) {
    MindState state;
    for (size_t k = 0; k < state.tasks.size(); ++k)
      state.tasks[k] = record["tasks"].At(k).AsInt() != 0 ? 1 : 0;
    for (size_t k = 0; k < state.wear.size(); ++k) state.wear[k] = record["wear"].At(k).AsInt() != 0 ? 1 : 0;
    return state;
  }
};

class MindRules {
 public:
  explicit MindRules(Game& game) : game_(game), items_(game), states_(game.world, "role_minds") {}

  void Tell(Session& session) {
    const MindState& state = states_.Of(session.role_id);
    session.Send(SCMindTaskInfo{.mind_task_info = {state.tasks.begin(), state.tasks.end()}});
    session.Send(SCMindWearInfo{.mind_wear_info = state.wear});
  }

  // The flag is changed in a copy and told only once the store has it, so a failed write leaves
  // the client with the old flags. With idx 2 and flat 5, wear[1] becomes 1.
  void Wear(Session& session, const CSGetMindWear& request) {
    if (request.idx < 1 || request.idx > 2) return Refuse(session, "no such mind", "没有这个心法");
    MindState state = states_.Of(session.role_id);
    state.wear[request.idx - 1] = request.flat != 0 ? 1 : 0;
    if (!states_.Keep(session.role_id, state)) return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
    session.Send(SCMindWearInfo{.mind_wear_info = state.wear});
  }

  // Activates a mind for its material (`chosen` when the player used one, else the first the bag holds), or
  // replaces the worn one by its next level for the level's god soul. True when done.
  bool Upgrade(Session& session, const CSMindUpgradeReq& request, int chosen = 0,
               bool only_activate = false) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return false;
    if (request.mindType < 1 || request.mindType > 2) return Refused(session, "no such mind", "没有这个心法");
    // The chain is the list of a mind's levels for this role's profession and sex; each row names
    // its item (nowId), the next one (nextLevelId) and the price of getting there.
    const Json chain = ChainOf(*role, request.mindType);
    if (chain.Size() == 0) return Refused(session, "the mind has no chain", "该心法不能升级");
    const int slot = request.mindType == 1 ? ATTACK_SLOT : DEFENCE_SLOT;
    ItemStore store = Store(game_);
    std::optional<StoredItem> old;
    for (const StoredItem& worn : store.Items(role->id, ItemStore::WORN)) {
      if (worn.cell == slot) old = worn;
    }
    // An empty slot starts at the chain's first level; a worn mind replaces this id below.
    int next_id = chain.At(0)["nowId"].AsInt();
    double cost = 0;
    int material = 0, material_count = 0;
    // Using a material from the bag may only fill an empty slot. Without this check the same use
    // would raise a worn mind for god soul.
    if (old && only_activate) return Refused(session, "the mind is active already", "武魂已激活");
    if (old) {
      Json row;
      // The worn item's id finds its row, so the level needs no record of its own. An item from
      // another chain, such as one of another profession, finds no row and is refused.
      for (const Json& level : chain.Items()) {
        if (level["nowId"].AsInt() == old->item_id) row = level;
      }
      if (row.IsNull()) return Refused(session, "the worn mind is not in its chain", "该心法不能升级");
      // A missing next level is read as -1, which marks the top of the chain.
      next_id = row["nextLevelId"].AsInt(-1);
      if (next_id < 0) return Refused(session, "the mind is at its top level", "心法已升到最高级");
      // The price stands in the row of the level being left. A count that is no number makes the
      // step free, and the god soul is then not written at all.
      cost = row["consume"].At(0)["count"].ToNumber().value_or(0);
      if (role->attr.Get(OBJ_ATTR::PROP_ACTOR_GOD_SOUL) < cost)
        return Refused(session, "too little god soul", "神魂不足");
    } else if (request.mindType == 1) {
      for (const int item_id : ATTACK_MATERIALS) {
        if (material == 0 && items_.Count(role->id, item_id) > 0) material = item_id;
      }
      // A material the player picked goes before the first one found, even if the bag also holds
      // an earlier one of the list.
      if (chosen != 0) material = chosen;
      material_count = 1;
      if (material == 0) return Refused(session, "no attack material", "材料不足");
    } else {
      material = DEFENCE_MATERIAL;
      material_count = DEFENCE_NEED;
      if (items_.Count(role->id, material) < material_count)
        return Refused(session, "too little defence material", "材料不足");
    }
    std::optional<StoredItem> added;
    // The balance is written as a whole number of its own and not as a difference: with 500 god
    // soul and a cost of 120, the transaction sets 380.
    const double soul = role->attr.Get(OBJ_ATTR::PROP_ACTOR_GOD_SOUL);
    const bool done = game_.world.Store().Transact("upgrade a mind", [&](SQLite::Database&) {
      // Each Must ends the transaction when its step fails, so no material is lost without a mind.
      // The old level leaves the cell before the new one is added to it.
      if (material != 0) Must(items_.Consume(role->id, material, material_count), "take the material");
      if (old) Must(store.Remove(old->series), "take the old mind");
      // The new level goes straight to the worn page, bound, without passing through the bag.
      added = store.Add(role->id, StoredItem{.item_id = static_cast<uint16_t>(next_id),
                                             .num = 1,
                                             .is_bind = 1,
                                             .page = ItemStore::WORN,
                                             .cell = slot});
      Must(added.has_value(), "wear the mind");
      if (cost > 0) Must(game_.SetAttrs(*role, {{OBJ_ATTR::PROP_ACTOR_GOD_SOUL, soul - cost}}), "take the god soul");
    });
    if (!done) {
      // The item changes noted during the failed transaction are dropped, so that a later Tell
      // does not report them.
      items_.Forget();
      return Refused(session, "the store did not take it", TIP_TRY_AGAIN);
    }
    items_.Tell();
    // Sent after the transaction, when the new level is already among the worn items.
    game_.strength_changed.Emit(role->id);
    session.Send(SCOneEquip{.equip = WornRecord(*added)});
    return true;
  }

  // An attack material used from the bag (its quick-use popup offers it) activates the attack mind; with the
  // mind active it is kept. False for any other item.
  bool UseMaterial(Session& session, const CSUseItemReq& request) {
    // The item is looked up by its series among the role's own, and must lie in the bag.
    const std::optional<StoredItem> item = Store(game_).Find(session.role_id, request.series.bits);
    if (!item || item->page != ItemStore::BAG ||
        std::ranges::find(ATTACK_MATERIALS, item->item_id) == std::end(ATTACK_MATERIALS)) {
      return false;
    }
    const bool done =
        Upgrade(session, CSMindUpgradeReq{.mindType = 1}, item->item_id, /*only_activate=*/true);
    // Any refusal by Upgrade gives result 0, not only an active mind. The use still counts as
    // handled, so no other handler tries to spend the item.
    session.Send(SCUseItemResult{.item_id = item->item_id, .result = done ? uint8_t{1} : uint8_t{0}});
    return true;
  }

  // Hands in a task's pieces (unwashed bag equipment of its grade or level and types) for its god soul.
  void HandIn(Session& session, const CSOPMindTask& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    Json task;
    for (const Json& row : Table()["TaskInfo"].Items()) {
      if (row["index"].AsInt() == request.index) task = row;
    }
    // The index is checked here before it is used to reach into the task states; a table row alone
    // would not keep it within them.
    if (task.IsNull() || request.index < 1 || request.index > TASK_COUNT) return Refuse(session, "no such task", "没有这个任务");
    MindState state = states_.Of(role->id);
    if (state.tasks[request.index - 1] == 1) return Refuse(session, "the task is handed in", "该任务已完成");
    const std::vector<Identity> pieces = Pieces(*role, task);
    const auto need = static_cast<size_t>(task["consumeNum"].AsInt());
    if (pieces.size() < need) return Refuse(session, "too few pieces", "碎片不足");
    const double soul = role->attr.Get(OBJ_ATTR::PROP_ACTOR_GOD_SOUL);
    const double award = task["award"].At(0)["count"].AsDouble();
    // Marked in the local copy only. The kept state changes inside the transaction, so after a
    // failure the task can be handed in again.
    state.tasks[request.index - 1] = 1;
    // The pieces, the award and the task's new state are kept together, so that a task is paid once.
    const bool done = game_.world.Store().Transact("hand in a mind task", [&](SQLite::Database&) {
      // Only as many pieces as needed are taken, in the order the bag lists them: with a need of 3
      // and five that fit, the last two stay.
      for (size_t k = 0; k < need; ++k) Must(items_.Remove(role->id, pieces[k]), "take a piece");
      Must(game_.SetAttrs(*role, {{OBJ_ATTR::PROP_ACTOR_GOD_SOUL, soul + award}}), "give the god soul");
      Must(states_.Keep(role->id, state), "keep the task");
    });
    if (!done) {
      items_.Forget();
      return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
    }
    items_.Tell();
    session.Send(SCMindTaskInfo{.mind_task_info = {state.tasks.begin(), state.tasks.end()}});
  }

 private:
  Json Table() { return game_.world.Table("server/config/vocation/GodSoulAwakeCfg.json"); }

  // The profession's last digit picks the row, counted from 1, and the sex the chain within it: 23
  // gives 3 and so row 2, while 20 gives 0, which is raised to 1 and so row 0.
  Json ChainOf(const Role& role, int type) {
    const Json chains = Table()[type == 1 ? "WuSoul" : "DefenseSoul"];
    const int prof = std::max(1, static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_PROF) % 10));
    return chains.At(static_cast<size_t>(prof - 1)).At(static_cast<size_t>(role.attr.GetInt(OBJ_ATTR::ACTOR_SEX)));
  }

  // Lists the bag items a task accepts. consumeLevel is a pair of grade and level, and the level
  // counts only when the grade is 0: {2, 0} asks for grade 2, {0, 70} for level 70. Either must
  // match exactly, so a level 80 piece does not serve for 70.
  std::vector<Identity> Pieces(const Role& role, const Json& task) {
    if (!kinds_) kinds_ = ReadItemKinds(game_.world.Config()["items"]);
    const int grade = task["consumeLevel"].At(0).AsInt(), level = task["consumeLevel"].At(1).AsInt();
    std::vector<int> types;
    for (const Json& type : task["consumeType"].Items()) types.push_back(type.AsInt());
    std::vector<Identity> pieces;
    for (const StoredItem& item : Store(game_).Items(role.id, ItemStore::BAG)) {
      const auto kind = kinds_->find(item.item_id);
      // Skips items the configuration does not know and those with any non-zero smith line, so
      // that washed equipment is not used up.
      if (kind == kinds_->end() || std::ranges::any_of(item.smith, [](int32_t line) { return line != 0; })) continue;
      // An item without the condition counts as 0.
      const auto cond = [&kind](UseCondition which) {
        for (const ItemCondition& entry : kind->second.conds) {
          if (entry.cond == which) return entry.value;
        }
        return 0;
      };
      const bool level_ok = grade > 0 ? cond(UseCondition::ucMinCircle) == grade : cond(UseCondition::ucLevel) == level;
      // Type 0 in the task's list accepts every type.
      const bool type_ok = std::ranges::any_of(types, [&kind](int type) { return type == 0 || type == kind->second.type; });
      if (level_ok && type_ok) pieces.push_back(item.ToRecord().series);
    }
    return pieces;
  }

  Game& game_;
  BagEquipmentItems items_;
  KeptStates<MindState> states_;
  // Read from the item configuration on the first hand-in that needs it, then kept for all roles.
  std::optional<std::map<uint16_t, ItemConfigRecord>> kinds_;
};

}  // namespace

// The handlers share one MindRules, which lives as long as any of them. It holds the game by
// reference, so the game must outlive them.
void AddMindHandlers(Game& game) {
  auto rules = std::make_shared<MindRules>(game);
  game.On<CSGetMindTaskInfo>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetMindTaskInfo&) {
    rules->Tell(session);
  });
  game.On<CSGetMindWear>(Stage::IN_WORLD,
                         [rules](Game&, Session& session, const CSGetMindWear& request) { rules->Wear(session, request); });
  game.On<CSMindUpgradeReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSMindUpgradeReq& request) {
    rules->Upgrade(session, request);
  });
  // After the bag's own use of items.
  game.Chain<CSUseItemReq>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSUseItemReq& request,
                                                    const Game::Earlier<CSUseItemReq>& others) {
    // Attack materials are tried first; any other item goes on to the handler registered earlier,
    // or to the plain UseItem when there is none.
    if (rules->UseMaterial(session, request)) return;
    if (others) return others(session, request);
    UseItem(game, session, request);
  });
  game.On<CSOPMindTask>(Stage::IN_WORLD,
                        [rules](Game&, Session& session, const CSOPMindTask& request) { rules->HandIn(session, request); });
}

}  // namespace ostrel::testserver
