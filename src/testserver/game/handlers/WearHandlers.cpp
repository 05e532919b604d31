#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/WearHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int NO_SLOT = -1;
// Where the piece that leaves a slot waits while the new one takes it, inside the request's transaction.
constexpr int SWAP_CELL = -1;

// Item types with two slots, a left and a right one.
constexpr int BRACELET = 6, RING = 7;

// The slot of each item type, by type number; the left one for a pair, whose right one is the next.
constexpr std::array<int, 31> SLOT_OF_TYPE{NO_SLOT, 0,       1,  2,  3,  4,  5,  7,  9,  10, NO_SLOT,
                                           15,      NO_SLOT, 17, 18, 11, 12, 13, 14, 16, 19, 20,
                                           21,      22,      23, 24, 25, 26, 28, 29, 30};

// The slot that a piece of `type` is worn in: `hand` 0 the left one of a pair, 1 the right one; NO_SLOT for a
// type that is not worn.
int SlotOf(int type, int hand) {
  if (type < 0 || static_cast<size_t>(type) >= SLOT_OF_TYPE.size()) return NO_SLOT;
  const int slot = SLOT_OF_TYPE[static_cast<size_t>(type)];
  return (type == BRACELET || type == RING) && hand != 0 ? slot + 1 : slot;
}

// The hand that a slot of a pair stands for, as the worn record carries it.
int8_t HandOf(int slot) {
  return slot == 6 || slot == 8 ? 1 : 0;
}

// Decorations, spirit pieces, special, dizzy and marriage rings, mind pieces and god equipment stay on.
bool CannotTakeOff(int type) {
  return type == 5 || type == 10 || (type >= 15 && type <= 19) || type == 11 || (type >= 20 && type <= 30);
}

// A write that the store did not take; the request's transaction is undone.

class WearRules {
 public:
  explicit WearRules(Game& game) : game_(game) {}

  void SendWorn(Session& session) {
    SCEquipList list;
    for (const StoredItem& item : Store(game_).Items(session.role_id, ItemStore::WORN)) {
      list.equip_list.push_back(WornRecord(item));
    }
    session.Send(list);
  }

  // The bag piece goes into the slot of its type and the seat's hand; a piece worn there goes back to the
  // bag.
  void Wear(Session& session, const CSFitOutEquip& request) {
    const Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    ItemStore store = Store(game_);
    const auto item = store.Find(role->id, request.series.bits);
    if (!item || item->page != ItemStore::BAG) return Refuse(session, "wear", "no such bag item");
    const ItemConfigRecord* kind = KindOf(item->item_id);
    if (kind == nullptr) return Refuse(session, "wear", "an item of no known kind");
    if (request.seat > 1) return Refuse(session, "wear", "no such seat");
    const int slot = SlotOf(kind->type, request.seat);
    if (slot == NO_SLOT) return Refuse(session, "wear", "not a piece of equipment");
    if (const std::string unmet = Unmet(*role, *kind); !unmet.empty()) return Refuse(session, "wear", unmet);

    std::optional<StoredItem> old;
    for (const StoredItem& worn : store.Items(role->id, ItemStore::WORN)) {
      if (worn.cell == slot) old = worn;
    }
    std::optional<int> old_cell;
    const bool done = game_.world.Store().Transact("wear a piece", [&](SQLite::Database&) {
      if (old) Must(store.Move(old->series, ItemStore::WORN, SWAP_CELL), "free the slot");
      Must(store.Move(item->series, ItemStore::WORN, slot), "wear the piece");
      if (!old) return;
      old_cell = store.FreeCell(role->id, ItemStore::BAG, 0, BagCells(game_, session));
      Must(old_cell.has_value(), "put the worn piece in the bag (is it full?)");
      Must(store.Move(old->series, ItemStore::BAG, *old_cell), "put the worn piece in the bag");
    });
    if (!done) {
      if (old && !old_cell) {
        session.Send(SCBagIsNotEnough{});
        return Refuse(session, "wear", "the bag is full");
      }
      return Refuse(session, "wear", "the store did not take it");
    }
    TellGone(session, item->series);
    StoredItem worn = *item;
    worn.page = ItemStore::WORN;
    worn.cell = slot;
    session.Send(SCOneEquip{.equip = WornRecord(worn)});
    if (old) {
      old->page = ItemStore::BAG;
      old->cell = *old_cell;
      TellAdded(session, *old, ItemGetType::TakeOffItem);
    }
    game_.strength_changed.Emit(role->id);
  }

  // The worn piece goes into the first free bag cell.
  void TakeOff(Session& session, const CSTakeOffEquip& request) {
    ItemStore store = Store(game_);
    const auto item = store.Find(session.role_id, request.series.bits);
    if (!item || item->page != ItemStore::WORN) return Refuse(session, "take-off", "no such worn piece");
    const ItemConfigRecord* kind = KindOf(item->item_id);
    if (kind != nullptr && CannotTakeOff(kind->type))
      return Refuse(session, "take-off", "the piece stays on");
    const auto cell = store.FreeCell(session.role_id, ItemStore::BAG, 0, BagCells(game_, session));
    if (!cell) {
      session.Send(SCBagIsNotEnough{});
      return Refuse(session, "take-off", "the bag is full");
    }
    if (!store.Move(item->series, ItemStore::BAG, *cell)) {
      return Refuse(session, "take-off", "the store did not take it");
    }
    session.Send(SCTakeOffOneEquip{.series = request.series});
    StoredItem taken = *item;
    taken.page = ItemStore::BAG;
    taken.cell = *cell;
    TellAdded(session, taken, ItemGetType::TakeOffItem);
    game_.strength_changed.Emit(session.role_id);
  }

 private:
  // Logs the refusal and tells the player why, as the server's tip; a full bag is told by SCBagIsNotEnough.
  static void Refuse(Session& session, std::string_view what, std::string_view why) {
    if (why == "the bag is full") {
      Log(fmt::format("{} request of role {} refused: {}", what, session.role_id, why));
      return;
    }
    RefuseWithTip(session, fmt::format("{} request", what), why, TipOf(why));
  }
  static std::string TipOf(std::string_view why) {
    static const std::map<std::string_view, std::string_view> TIPS{
        {"the level is too low", "等级不足，不能穿戴"},
        {"too few reincarnations", "转生次数不足，不能穿戴"},
        {"another profession's piece", "职业不符，不能穿戴"},
        {"the other sex's piece", "性别不符，不能穿戴"},
        {"the piece stays on", "该装备不能卸下"},
        {"not a piece of equipment", "这不是装备"}};
    const auto found = TIPS.find(why);
    return std::string(found != TIPS.end() ? found->second : "操作失败");
  }

  // The world file is read after the handlers are added, so the kinds are read on first use.
  const ItemConfigRecord* KindOf(uint16_t item_id) {
    if (!kinds_) kinds_ = ReadItemKinds(game_.world.Config()["items"]);
    const auto kind = kinds_->find(item_id);
    return kind != kinds_->end() ? &kind->second : nullptr;
  }

  // Which use condition of the kind the role does not meet; empty when it meets them all.
  static std::string Unmet(const Role& role, const ItemConfigRecord& kind) {
    for (const ItemCondition& condition : kind.conds) {
      switch (condition.cond) {
        case UseCondition::ucLevel:
          if (role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < condition.value) return "the level is too low";
          break;
        case UseCondition::ucMinCircle:
          if (role.attr.GetInt(OBJ_ATTR::ACTOR_CIRCLE) < condition.value) return "too few reincarnations";
          break;
        case UseCondition::ucJob:
          if (condition.value != 0 && role.attr.GetInt(OBJ_ATTR::ACTOR_PROF) != condition.value) {
            return "another profession's piece";
          }
          break;
        case UseCondition::ucGender:
          if (condition.value != 2 && role.attr.GetInt(OBJ_ATTR::ACTOR_SEX) != condition.value) {
            return "the other sex's piece";
          }
          break;
        default:
          break;
      }
    }
    return {};
  }

  Game& game_;
  std::optional<std::map<uint16_t, ItemConfigRecord>> kinds_;
};

// The display switches of the fashion weapon and clothes change nothing that the server keeps.
void OnShowFashion(Game&, Session& session, const CSSetShowFashionReq& request) {
  if (request.show_wuqi > 1 || request.show_cloth > 1) {
    return RefuseWithTip(session, "a fashion display request", "no such switch", TIP_NOT_POSSIBLE);
  }
  Log(fmt::format("fashion display of role {}: weapon {}, clothes {}", session.role_id, request.show_wuqi,
                  request.show_cloth));
}

}  // namespace

ItemRecord WornRecord(const StoredItem& item) {
  ItemRecord record = item.ToRecord();
  record.hand_pos = HandOf(item.cell);
  record.frombody = true;
  return record;
}

void AddWearHandlers(Game& game) {
  const auto rules = std::make_shared<WearRules>(game);
  game.On<CSGetOwnEquipInfo>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetOwnEquipInfo&) {
    rules->SendWorn(session);
  });
  game.On<CSFitOutEquip>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSFitOutEquip& request) {
    rules->Wear(session, request);
  });
  game.On<CSTakeOffEquip>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSTakeOffEquip& request) {
    rules->TakeOff(session, request);
  });
  game.On<CSSetShowFashionReq>(Stage::IN_WORLD, &OnShowFashion);
}

}  // namespace ostrel::testserver
