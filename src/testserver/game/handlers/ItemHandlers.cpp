#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/ItemStore.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/SpecialSlotHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr size_t CONFIG_BATCH = 25;            // The most ids one request may name.
constexpr int FIRST_NON_EQUIPMENT_TYPE = 100;  // Item types below are pieces of equipment.
constexpr int EXP_JADE_TYPE = 113;             // Each jade keeps experience of its own.
constexpr int FASHION_WEAPON_TYPE = 122, FASHION_CLOTHES_TYPE = 123;

// How many pieces a stack of a kind holds when the world file does not say ("dup"): one for equipment, jades
// and fashion, as many as a count carries for the rest.
int64_t StacksByType(int type) {
  if (type < FIRST_NON_EQUIPMENT_TYPE || type == EXP_JADE_TYPE || type == FASHION_WEAPON_TYPE ||
      type == FASHION_CLOTHES_TYPE) {
    return 1;
  }
  return UINT16_MAX;
}

// The configuration's stack size is a byte; its top value stands for as many as a count carries.
int64_t MaxStack(const ItemConfigRecord& kind) {
  return kind.dup >= UINT8_MAX ? int64_t{UINT16_MAX} : int64_t{kind.dup};
}

class KindCache {
 public:
  const std::map<uint16_t, ItemConfigRecord>& Get(Game& game) {
    if (!kinds_) kinds_ = ReadItemKinds(game.world.Config()["items"]);
    return *kinds_;
  }

 private:
  std::optional<std::map<uint16_t, ItemConfigRecord>> kinds_;
};

std::vector<StoredItem> StartingItems(const Json& list) {
  std::vector<StoredItem> items;
  for (const Json& row : list.Items()) {
    items.push_back({.item_id = static_cast<uint16_t>(row["item_id"].AsInt()),
                     .num = std::max<int64_t>(1, row["num"].AsInt64(1)),
                     .page = ItemStore::BAG,
                     .cell = static_cast<int>(items.size()),
                     .exp_jade = std::max<int64_t>(0, row["exp_jade"].AsInt64())});
  }
  return items;
}

// Answers the ids it knows, at most a batch; the rest of a longer request is refused in the log.
void OnItemConfigReq(Session& session, const CSItemConfigReq& request,
                     const std::map<uint16_t, ItemConfigRecord>& kinds) {
  if (request.item_list.size() > CONFIG_BATCH) {
    Log(fmt::format("an item configuration request for {} ids; only the first {} are answered",
                    request.item_list.size(), CONFIG_BATCH));
  }
  SCItemConfig answer;
  const size_t count = std::min(request.item_list.size(), CONFIG_BATCH);
  for (size_t i = 0; i < count; ++i) {
    if (const auto kind = kinds.find(request.item_list[i]); kind != kinds.end()) {
      answer.item_list.push_back(kind->second);
    }
  }
  if (!answer.item_list.empty()) session.Send(answer);
}

void SendBag(Game& game, Session& session) {
  SCRoleBagItemList list;
  for (const StoredItem& item : Store(game).Items(session.role_id, ItemStore::BAG)) {
    list.item_list.push_back(item.ToRecord());
  }
  session.Send(list);
}

void OnDelete(Game& game, Session& session, const CSDeleteItemReq& request) {
  ItemStore store = Store(game);
  const auto item = store.Find(session.role_id, request.series.bits);
  if (!item || item->page != ItemStore::BAG || !store.Remove(item->series)) return;
  TellGone(session, item->series);
}

}  // namespace

namespace {

// The world file's catalogue row of an item, read once for all that a use of it asks; a null row, which gives
// nothing, for an item the catalogue lacks.
Json CatalogueRow(const Game& game, int item_id) {
  for (const Json& row : game.world.Config()["items"].Items()) {
    if (row["item_id"].AsInt() == item_id) return row;
  }
  return {};
}

// The hit points a recovery item heals; 0 for any other item.
double HealOf(const Json& row) {
  return row["heal"].AsDouble();
}

int64_t ExperienceOf(const Json& row) {
  return std::max<int64_t>(0, row["exp"].AsInt64());
}

std::vector<AttrChange> GainsOf(const Json& row, const Role& role, int64_t pieces) {
  std::vector<AttrChange> gains;
  const auto add = [&](uint8_t slot, double each) {
    if (each > 0) gains.push_back({slot, role.attr.Get(slot) + each * static_cast<double>(pieces)});
  };
  add(OBJ_ATTR::ACTOR_CIRCLE_SOUL, row["soul"].AsDouble());
  add(OBJ_ATTR::ACTOR_INNER_STRENGTH_EXP, row["inner"].AsDouble());
  add(OBJ_ATTR::ACTOR_BIND_COIN, row["bind_coin"].AsDouble());
  add(OBJ_ATTR::ACTOR_BIND_GOLD, row["bind_gold"].AsDouble());
  add(OBJ_ATTR::ACTOR_ACHIEVE_VALUE, row["achieve"].AsDouble());
  add(OBJ_ATTR::PROP_ACTOR_GOD_SOUL, row["god_soul"].AsDouble());
  if (const std::optional<uint8_t> stuff = SlotStuff(row["stuff"].At(0).AsInt()))
    add(*stuff, row["stuff"].At(1).AsDouble());
  return gains;
}

// A recovery item heals its "heal" hit points, up to the role's maximum. False when the store does not take
// it.
bool Heal(Game& game, Role& role, const Json& row) {
  const double heal = HealOf(row);
  if (heal <= 0) return true;
  const double max_hp = role.attr.Get(OBJ_ATTR::CREATURE_MAX_HP);
  const double hp = std::min(max_hp, role.attr.Get(OBJ_ATTR::CREATURE_HP) + heal);
  return game.SetAttrs(role, {{.index = OBJ_ATTR::CREATURE_HP, .value = hp}});
}

// What a use gives is kept with the use's attributes, and its experience levels the role as any gain of
// experience does. False when the store does not take either.
bool Gain(Game& game, Role& role, const Json& row) {
  const std::vector<AttrChange> gains = GainsOf(row, role, 1);
  if (!gains.empty() && !game.SetAttrs(role, gains)) return false;
  const int64_t exp = ExperienceOf(row);
  return exp <= 0 || GainExperience(game, role, exp);
}

// The use of `item` (as the bag holds it, or none) by its catalogue row: one is used up with all that it
// heals and gives, in one transaction, and only then is the player told; a use the store does not take
// whole is refused, and the item stays.
void UseFound(Game& game, Session& session, const std::optional<StoredItem>& item, const Json& row) {
  Role* role = game.world.FindRole(session.role_id);
  // A dead role drinks nothing: a potion would bring it back without the revive.
  if (item && role != nullptr && role->attr.Get(OBJ_ATTR::CREATURE_HP) <= 0 && HealOf(row) > 0) {
    session.Send(SCUseItemResult{.item_id = item->item_id, .result = 0});
    return RefuseWithTip(session, "use item", "the role is dead", TIP_DEAD_CANNOT_USE);
  }
  if (!item || item->page != ItemStore::BAG || role == nullptr) {
    session.Send(SCUseItemResult{.item_id = item ? item->item_id : uint16_t{0}, .result = 0});
    return RefuseWithTip(session, "use item", "not in the bag", TIP_NOT_IN_BAG);
  }
  ItemStore store = Store(game);
  std::string_view refused;
  const bool used = game.world.Store().Transact("use an item", [&](SQLite::Database&) {
    const auto step = [&refused](bool done, std::string_view what) {
      if (done) return;
      refused = what;
      throw std::runtime_error(std::string(what));
    };
    step(store.TakeOne(*item), "the store did not take the item");
    step(Heal(game, *role, row), "the store did not take its heal");
    step(Gain(game, *role, row), "the store did not take what it gives");
  });
  if (!used) {
    session.Send(SCUseItemResult{.item_id = item->item_id, .result = 0});
    return RefuseWithTip(session, "use item", refused.empty() ? "the store did not take it" : refused,
                         TIP_TRY_AGAIN);
  }
  item->num > 1 ? TellCount(session, item->series, item->num - 1) : TellGone(session, item->series);
  session.Send(SCUseItemResult{.item_id = item->item_id, .result = 1});
}

}  // namespace

// One is used up; the stack shrinks or goes. A recovery item heals, a pill or a slot pack gives what it holds.
void UseItem(Game& game, Session& session, const CSUseItemReq& request) {
  const auto item = Store(game).Find(session.role_id, request.series.bits);
  UseFound(game, session, item, item ? CatalogueRow(game, item->item_id) : Json());
}

namespace {

// The teleport stone's use opens the client's window of destinations: the use is what takes the stone.
constexpr uint16_t TELEPORT_STONE = 991;

// A use that no feature takes: only an item that heals or gives something by the catalogue is used up; any
// other (a strengthening stone, a gem, a feather) is kept and the player told, as a tip, that it cannot be
// used directly.
void UseByCatalogue(Game& game, Session& session, const CSUseItemReq& request) {
  const auto item = Store(game).Find(session.role_id, request.series.bits);
  const Json row = item ? CatalogueRow(game, item->item_id) : Json();
  const Role* role = game.world.FindRole(session.role_id);
  if (item && item->page == ItemStore::BAG && role != nullptr && item->item_id != TELEPORT_STONE &&
      HealOf(row) <= 0 && GainsOf(row, *role, 1).empty() && ExperienceOf(row) <= 0) {
    session.Send(SCUseItemResult{.item_id = item->item_id, .result = 0});
    return RefuseWithTip(session, "use item", fmt::format("item {} has no use", item->item_id),
                         TIP_NO_USE_OF_ITS_OWN);
  }
  UseFound(game, session, item, row);
}

}  // namespace

bool UsedUp(Game& game, const Session& session, const StoredItem& before) {
  const auto after = Store(game).Find(session.role_id, before.series);
  return !after || after->num < before.num;
}

namespace {

void OnSplit(Game& game, Session& session, const CSSplitItemReq& request) {
  ItemStore store = Store(game);
  const auto item = store.Find(session.role_id, request.series.bits);
  if (!item || item->page != ItemStore::BAG)
    return RefuseWithTip(session, "a split", "not in the bag", TIP_NOT_IN_BAG);
  if (request.split_num == 0 || request.split_num >= item->num) {
    return RefuseWithTip(session, "a split", fmt::format("{} of {}", request.split_num, item->num),
                         "拆分数量不正确");
  }
  const auto cell = store.FreeCell(session.role_id, ItemStore::BAG, 0, BagCells(game, session));
  if (!cell) return RefuseWithTip(session, "a split", "the bag is full", "背包已满，无法拆分");
  if (!store.SetNum(item->series, item->num - request.split_num))
    return RefuseWithTip(session, "a split", "the store did not take it", TIP_TRY_AGAIN);
  StoredItem part = *item;
  part.num = request.split_num;
  part.cell = *cell;
  const auto added = store.Add(session.role_id, part);
  TellCount(session, item->series, item->num - request.split_num);
  if (added) TellAdded(session, *added, ItemGetType::SplitItem);
}

// Moves a bag stack onto another of the same kind and binding, as far as the kind's stacks hold: the source
// goes when all of it fits, else keeps the rest. Both changes are kept together, or neither.
void OnMerge(Game& game, Session& session, const CSMergeItemReq& request,
             const std::map<uint16_t, ItemConfigRecord>& kinds) {
  ItemStore store = Store(game);
  const auto source = store.Find(session.role_id, request.source_series.bits);
  const auto target = store.Find(session.role_id, request.target_series.bits);
  const auto refuse = [&](std::string_view why, std::string tip) {
    RefuseWithTip(session, "a merge", why, std::move(tip));
  };
  if (!source || !target || source->page != ItemStore::BAG || target->page != ItemStore::BAG)
    return refuse("a stack is not in the bag", TIP_NOT_IN_BAG);
  if (source->series == target->series) return refuse("a stack onto itself", "不能与自身合并");
  if (source->item_id != target->item_id || source->is_bind != target->is_bind)
    return refuse("the stacks are of other kinds or bind states", "只有同种且绑定状态相同的物品才能合并");
  const auto kind = kinds.find(source->item_id);
  const int64_t most = kind != kinds.end() ? MaxStack(kind->second) : 1;
  const int64_t moved = std::min(source->num, most - target->num);
  if (moved <= 0)
    return refuse(fmt::format("item {} stacks up to {}", source->item_id, most), "该物品已达堆叠上限");
  const int64_t left = source->num - moved;
  const bool done = game.world.Store().Transact("merge two stacks", [&](SQLite::Database&) {
    if (!store.SetNum(target->series, target->num + moved))
      throw std::runtime_error("the target is not kept");
    if (!(left > 0 ? store.SetNum(source->series, left) : store.Remove(source->series)))
      throw std::runtime_error("the source is not kept");
  });
  if (!done) return refuse("the store did not take it", TIP_TRY_AGAIN);
  left > 0 ? TellCount(session, source->series, left) : TellGone(session, source->series);
  TellCount(session, target->series, target->num + moved);
}

}  // namespace

std::map<uint16_t, ItemConfigRecord> ReadItemKinds(const Json& list) {
  std::map<uint16_t, ItemConfigRecord> kinds;
  for (const Json& row : list.Items()) {
    const int item_id = row["item_id"].AsInt();
    if (item_id <= 0 || item_id > UINT16_MAX) {
      Log("an item of the world file has no id:", row.Dump());
      continue;
    }
    ItemConfigRecord& kind = kinds[static_cast<uint16_t>(item_id)];
    kind.item_id = static_cast<uint16_t>(item_id);
    kind.name = row["name"].AsString();
    kind.show_quality = static_cast<uint8_t>(row["show_quality"].AsInt());
    kind.type = static_cast<uint8_t>(row["type"].AsInt());
    kind.icon = static_cast<uint16_t>(row["icon"].AsInt(item_id));
    kind.shape = static_cast<uint16_t>(row["shape"].AsInt());
    kind.dup =
        static_cast<uint8_t>(std::clamp<int64_t>(row["dup"].AsInt64(StacksByType(kind.type)), 1, UINT8_MAX));
    if (const int level = row["level"].AsInt(); level > 0)
      kind.conds.push_back({UseCondition::ucLevel, level});
    if (const int circle = row["circle"].AsInt(); circle > 0) {
      kind.conds.push_back({UseCondition::ucMinCircle, circle});
    }
    if (const int job = row["job"].AsInt(); job > 0) kind.conds.push_back({UseCondition::ucJob, job});
    if (row.Has("sex")) kind.conds.push_back({UseCondition::ucGender, row["sex"].AsInt()});
    for (const Json& attr : row["attrs"].Items()) {
      kind.attr_list.push_back(
          {static_cast<uint8_t>(attr.At(0).AsInt()), static_cast<int32_t>(attr.At(1).AsInt())});
    }
  }
  return kinds;
}

std::vector<AttrChange> UseGains(Game& game, const Role& role, int item_id, int64_t pieces) {
  return GainsOf(CatalogueRow(game, item_id), role, pieces);
}

int64_t UseExperience(Game& game, int item_id) {
  return ExperienceOf(CatalogueRow(game, item_id));
}

int64_t StackSizeOf(Game& game, int item_id) {
  for (const Json& row : game.world.Config()["items"].Items()) {
    if (row["item_id"].AsInt() != item_id) continue;
    const int64_t dup =
        std::clamp<int64_t>(row["dup"].AsInt64(StacksByType(row["type"].AsInt())), 1, UINT8_MAX);
    return dup >= UINT8_MAX ? int64_t{UINT16_MAX} : dup;
  }
  return UINT16_MAX;
}

std::optional<PutItems> PutIntoBag(Game& game, uint32_t role_id, const StoredItem& item, ItemGetType reason,
                                   std::optional<int> cells) {
  const Role* role = game.world.FindRole(role_id);
  if (role == nullptr) return std::nullopt;
  std::optional<PutItems> put = Store(game).Put(
      role_id, item, cells.value_or(static_cast<int>(role->attr.GetInt(OBJ_ATTR::ACTOR_BAG_GRID_COUNT))),
      StackSizeOf(game, item.item_id));
  if (!put) return std::nullopt;
  if (Session* session = SessionOf(game, role_id)) {
    for (const StoredItem& held : put->counted) TellCount(*session, held.series, held.num);
    for (const StoredItem& added : put->added) TellAdded(*session, added, reason);
  }
  return put;
}

ItemStore Store(Game& game) {
  return ItemStore(game.world.Store());
}

int BagCells(Game& game, const Session& session) {
  const Role* role = game.world.FindRole(session.role_id);
  return role != nullptr ? static_cast<int>(role->attr.GetInt(OBJ_ATTR::ACTOR_BAG_GRID_COUNT)) : 0;
}

Session* SessionOf(Game& game, uint32_t role_id) { return game.SessionOf(role_id); }

void TellAdded(Session& session, const StoredItem& item, ItemGetType reason) {
  session.Send(SCAddOneItemToBag{.equip = item.ToRecord(), .reason = reason});
}

// The client's count is 16 bits wide.
void TellCount(Session& session, uint64_t series, int64_t num) {
  const auto wire_num = static_cast<uint16_t>(std::clamp<int64_t>(num, 0, UINT16_MAX));
  session.Send(SCItemChangeNum{.series = {series}, .num = wire_num});
}

void TellChanged(Session& session, const StoredItem& item) {
  if (item.page == ItemStore::WORN) {
    session.Send(SCOneEquip{.equip = WornRecord(item)});
  } else {
    session.Send(SCOneItemInfoChange{.equip = item.ToRecord()});
  }
}

void TellGone(Session& session, uint64_t series) {
  session.Send(SCDeleteOneItem{.series = {series}});
}

void AddItemHandlers(Game& game, ControlRegistry& control) {
  // The world file is read after the handlers are added, so the kinds are read on first use.
  auto kinds = std::make_shared<KindCache>();
  game.On<CSItemConfigReq>(Stage::IN_WORLD,
                           [kinds](Game& game, Session& session, const CSItemConfigReq& request) {
                             OnItemConfigReq(session, request, kinds->Get(game));
                           });
  game.On<CSGetBagListReq>(
      Stage::IN_WORLD, [](Game& game, Session& session, const CSGetBagListReq&) { SendBag(game, session); });
  game.On<CSDeleteItemReq>(Stage::IN_WORLD, &OnDelete);
  game.On<CSUseItemReq>(Stage::IN_WORLD, &UseByCatalogue);
  game.On<CSSplitItemReq>(Stage::IN_WORLD, &OnSplit);
  game.On<CSMergeItemReq>(Stage::IN_WORLD,
                          [kinds](Game& game, Session& session, const CSMergeItemReq& request) {
                            OnMerge(game, session, request, kinds->Get(game));
                          });
  // A role's first entry gives it the starting items of the world file.
  game.role_entered
      .Connect([&game](Session*, Role* role) {
        Store(game).Seed(role->id, StartingItems(game.world.Config()["new_role"]["items"]));
      })
      .Detach();

  // Gives a role an item in its first free bag cell; with none free, nothing is given. An experience jade may
  // come with experience stored in it.
  //   game/give_item {role_id, item_id, num, exp_jade}
  control.Add("game/give_item", [&game](const Json& args) {
    const auto role_id = static_cast<uint32_t>(args["role_id"].AsInt64());
    Session* session = SessionOf(game, role_id);
    if (session == nullptr) throw ControlError("the role is not in the world");
    ItemStore store = Store(game);
    const auto cell = store.FreeCell(role_id, ItemStore::BAG, 0, BagCells(game, *session));
    if (!cell) throw ControlError("the bag is full");
    const auto added = store.Add(role_id, {.item_id = static_cast<uint16_t>(args["item_id"].AsInt()),
                                           .num = std::max<int64_t>(1, args["num"].AsInt64(1)),
                                           .page = ItemStore::BAG,
                                           .cell = *cell,
                                           .exp_jade = std::max<int64_t>(0, args["exp_jade"].AsInt64())});
    if (!added) throw ControlError("the store cannot take the item");
    TellAdded(*session, *added, ItemGetType::AwardItem);
    return Json::Object({{"series", Json(static_cast<double>(added->series))}, {"cell", Json(*cell)}});
  });
  // Sends configurations that nobody asked for to every role in the world.
  //   game/push_item_configs {item_ids: [...]}
  control.Add("game/push_item_configs", [&game, kinds](const Json& args) {
    SCItemConfig push;
    const auto& known = kinds->Get(game);
    for (const Json& id : args["item_ids"].Items()) {
      if (const auto kind = known.find(static_cast<uint16_t>(id.AsInt())); kind != known.end()) {
        push.item_list.push_back(kind->second);
      }
    }
    if (push.item_list.size() > UINT8_MAX) throw ControlError("too many configurations for one message");
    for (Session* session : game.Sessions(Stage::IN_WORLD)) session->Send(push);
    return Json::Object({{"sent", Json(static_cast<int>(push.item_list.size()))}});
  });
}

}  // namespace ostrel::testserver
