#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/base/Log.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "testserver/game/Looks.h"
#include "testserver/game/Price.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/GodEquipHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view TABLE = "server/config/GodEquip/GodEquipConfig.json";
constexpr int SLOTS = GOD_EQUIP_NUMBER;
constexpr int FIRST_POSITION = 19;  // The worn position of slot 1; slot k is worn at k + 18.

void Refuse(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "god equipment request", why, std::move(tip));
}

int PositionOf(int slot) {
  return FIRST_POSITION + slot - 1;
}

// The god pieces by slot and their advance rows. A slot's level is the row of the piece worn at its position
// (0 with nothing there), so the levels live in the store with the worn equipment.
class GodEquipRules {
 public:
  explicit GodEquipRules(Game& game) : game_(game), items_(game) {}

  SCGodEquipsAdvancedInfo Levels(uint32_t role_id) {
    SCGodEquipsAdvancedInfo info;
    const auto worn = Worn(role_id);
    for (int slot = 1; slot <= SLOTS; ++slot)
      info.advanced_list[slot - 1] = static_cast<uint8_t>(Level(slot, worn));
    return info;
  }

  // A role comes into the world with the effect of its god equipment in the record it is sent.
  void PutOnSetEffect(Role& role) {
    const double effect = SetEffect(Levels(role.id));
    if (role.attr.Get(OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID) != effect &&
        !game_.world.SetAttrs(role, {{OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID, effect}}))
      Log("the god-equipment effect of role", role.id, "is not put on");
  }

  // The strengthen levels of the eight god positions; nothing here raises them.
  static SCGodEquipstrengthenInfo Strengthen() {
    SCGodEquipstrengthenInfo info;
    for (int slot = 1; slot <= SLOTS; ++slot)
      info.strengthen_list.push_back({.slot = static_cast<uint8_t>(PositionOf(slot)), .strengthen_level = 0});
    return info;
  }

  void Advance(Session& session, const CSGodEquipAdvanced& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (request.type == GOD_EQUIP_POS_STRENG_OPTYPE::GET_INFO) return session.Send(Levels(role->id));
    if (request.type != GOD_EQUIP_POS_STRENG_OPTYPE::STRENG) return Refuse(session, "no such operation", "没有这个操作");
    const int slot = request.index;
    if (slot < 1 || slot > SLOTS) return Refuse(session, fmt::format("no god slot {}", slot), "没有这个部位");
    const auto worn = Worn(role->id);
    const int level = Level(slot, worn);
    const Json row = Rows(slot).At(static_cast<size_t>(level));
    if (!row.IsObject()) return Refuse(session, "the slot is at its top level", "已升到最高级");

    int material = 0;
    int64_t count = 0, coins = 0;
    for (const Json& cost : row["consumes"].Items()) {
      if (cost["type"].AsInt() == tagAwardType::qatBindMoney) {
        coins += cost["count"].AsInt64();
      } else {
        material = cost["id"].AsInt();
        count = cost["count"].AsInt64();
      }
    }
    // By the price rule: bound coins first, coins for the rest.
    const Price price{.money = BOUND_COINS, .amount = coins};
    const std::optional<std::vector<AttrChange>> paid =
        PaymentOrRefuse(session, *role, price, "a god slot's advance");
    if (!paid) return;
    if (material != 0 && items_.Count(role->id, material) < count)
      return Refuse(session, "too little material", "材料不足");

    ItemStore store = Store(game_);
    // A piece of another chain worn at the slot's position (the bamboo hat shares the waist guard's) goes
    // back to the bag when the slot is activated, as a piece worn over it would; the slot's own lower piece
    // is given up for the next.
    const std::optional<StoredItem> foreign = level == 0 ? worn[slot - 1] : std::nullopt;
    std::optional<int> foreign_cell;
    if (foreign) {
      foreign_cell = store.FreeCell(role->id, ItemStore::BAG, 0, BagCells(game_, session));
      if (!foreign_cell) {
        session.Send(SCBagIsNotEnough{});
        return Refuse(session, "no bag cell for the piece worn there", "背包已满");
      }
    }
    std::optional<StoredItem> added;
    const bool done = game_.world.Store().Transact("advance a god slot", [&](SQLite::Database&) {
      if (material != 0 && count > 0) Must(items_.Consume(role->id, material, count), "take the material");
      if (foreign) {
        Must(store.Move(foreign->series, ItemStore::BAG, *foreign_cell), "put the worn piece in the bag");
      } else if (worn[slot - 1]) {
        Must(store.Remove(worn[slot - 1]->series), "take the old piece");
      }
      added = store.Add(role->id, StoredItem{.item_id = static_cast<uint16_t>(row["awards"]["id"].AsInt()),
                                             .num = 1,
                                             .is_bind = 1,
                                             .page = ItemStore::WORN,
                                             .cell = PositionOf(slot)});
      Must(added.has_value(), "wear the new piece");
      if (coins > 0) Must(game_.SetAttrs(*role, *paid), "take the coins");
    });
    if (!done) {
      items_.Forget();
      return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
    }
    items_.Tell();
    game_.strength_changed.Emit(role->id);
    session.Send(SCOneEquip{.equip = WornRecord(*added)});
    if (foreign) {
      StoredItem moved = *foreign;
      moved.page = ItemStore::BAG;
      moved.cell = *foreign_cell;
      TellAdded(session, moved, ItemGetType::TakeOffItem);
    }
    SCGodEquipsAdvancedInfo info = Levels(role->id);
    info.is_advanced = 1;
    session.Send(info);
    if (!game_.ShowLook(*role, OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID, SetEffect(info)))
      Log("the god-equipment effect of role", role->id, "is not shown");
    Log(fmt::format("god slot {} of role {} reaches level {}", slot, role->id, level + 1));
  }

 private:
  using WornPieces = std::array<std::optional<StoredItem>, SLOTS>;

  Json Rows(int slot) {
    return game_.world
        .Table(std::string(TABLE))["GodEquipAdvancedConfig"]["GodEquipPosAdvancedConsumeAndAward"]
        .At(static_cast<size_t>(slot - 1));
  }

  WornPieces Worn(uint32_t role_id) {
    WornPieces pieces;
    for (const StoredItem& item : Store(game_).Items(role_id, ItemStore::WORN)) {
      const int slot = item.cell - FIRST_POSITION + 1;
      if (slot >= 1 && slot <= SLOTS) pieces[slot - 1] = item;
    }
    return pieces;
  }

  // The effect of the lowest of the eight levels.
  static double SetEffect(const SCGodEquipsAdvancedInfo& levels) {
    return GodEquipLook(*std::ranges::min_element(levels.advanced_list));
  }

  // The row of the worn piece, counted from 1; 0 for an empty position or a piece outside the rows.
  int Level(int slot, const WornPieces& worn) {
    if (!worn[slot - 1]) return 0;
    const Json rows = Rows(slot);
    for (size_t k = 0; k < rows.Size(); ++k) {
      if (rows.At(k)["awards"]["id"].AsInt() == worn[slot - 1]->item_id) return static_cast<int>(k) + 1;
    }
    return 0;
  }

  Game& game_;
  BagEquipmentItems items_;
};

}  // namespace

void AddGodEquipHandlers(Game& game) {
  const auto rules = std::make_shared<GodEquipRules>(game);
  game.On<CSGodEquipAdvanced>(Stage::IN_WORLD,
                              [rules](Game&, Session& session, const CSGodEquipAdvanced& request) {
                                rules->Advance(session, request);
                              });
  game.On<CSGodEquipStrengthen>(Stage::IN_WORLD, [](Game&, Session& session, const CSGodEquipStrengthen&) {
    session.Send(GodEquipRules::Strengthen());
  });
  game.role_entering.Connect([rules](Session*, Role* role) { rules->PutOnSetEffect(*role); }).Detach();
  game.role_entered.Connect([](Session* session, Role*) { session->Send(GodEquipRules::Strengthen()); })
      .Detach();
}

}  // namespace ostrel::testserver
