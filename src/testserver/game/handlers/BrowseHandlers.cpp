/*
 * Answers look-ups of another player's name, guild, attributes and worn items, and lets a control
 * command put an item on a role. One look-up needs its target online, the other does not; both
 * find the role in the world and read the item store at the time of the request, so an item put on
 * by the command shows in the next answer. A failed look-up ends in a refusal with a tip, a failed
 * command in a ControlError.
 */
#include "protocolcommon/protocol/RoleViewMessages.h"
#include "engine/base/Log.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/EquipmentStore.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/BrowseHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

// Inclusive: Wear takes slots 0 to 30 and refuses 31.
constexpr int HIGHEST_SLOT = 30;

class BrowseRules {
 public:
  BrowseRules(Game& game, std::shared_ptr<Bots> bots) : game_(game), bots_(std::move(bots)) {}

  // A player's record, by name, for a role that is in the world or a bot that is online.
  void SendOnline(Session& session, const CSGetOtherOneEquipInfo& request) {
    bots_->All();  // The bots are made on first use.
    Role* role = game_.world.FindRole(request.role_name);
    if (role == nullptr) return Refuse(session, "no role of that name");
    // A bot's presence is asked of Bots, while a player is online when a session is found for the
    // role.
    const bool online =
        bots_->IsBot(role->id) ? bots_->IsOnline(role->id) : SessionOf(game_, role->id) != nullptr;
    if (!online) return Refuse(session, "the role is offline");
    SCOtherRoleEquipList answer;
    answer.name = role->name;
    answer.guild_name = GuildOf(*role);
    answer.attr = role->attr;
    answer.equip_list = Worn(*role);
    // The hook may be unset; partner_name then keeps its default.
    if (game_.spouse_name_of) answer.partner_name = game_.spouse_name_of(role->id);
    for (const auto& [slot, level] : EquipmentStore(game_.world).Levels(role->id)) {
      // Slot and level each travel as one byte. A value outside 0 to 255 is left out, since the
      // cast would wrap it: a level of 256 would be shown as 0.
      if (slot < 0 || slot > 255 || level < 0 || level > 255) continue;
      answer.equip_slots[static_cast<uint8_t>(slot)] = static_cast<uint8_t>(level);
    }
    session.Send(answer);
  }

  // A player's record by id (by name when the id is 0), whether online or not.
  void SendOffline(Session& session, const CSGetOutLinePlayerInfo& request) {
    // Without this, a bot looked up before anything else had made the bots would not be found.
    bots_->All();
    // An id other than 0 decides alone, even when the request also carries a name.
    Role* role = request.role_id != 0 ? game_.world.FindRole(request.role_id)
                                      : game_.world.FindRole(request.role_name);
    if (role == nullptr) return Refuse(session, "no such role");
    SCOutlineRoleEquipList answer;
    answer.name = role->name;
    answer.guild_name = GuildOf(*role);
    answer.attr = role->attr;
    answer.equip_list = Worn(*role);
    answer.show_type = request.show_type;
    session.Send(answer);
  }

  // Puts a new piece on a role's body, for the tests that look at it.
  Json Wear(const Json& args) {
    bots_->All();
    Role* role = game_.world.FindRole(args["name"].AsString());
    if (role == nullptr) throw ControlError("no role of that name");
    const int slot = args["slot"].AsInt();
    const int item_id = args["item_id"].AsInt();
    if (slot < 0 || slot > HIGHEST_SLOT) throw ControlError("no such slot");
    // The id is stored in 16 bits, where 65536 would become 0. Only the range is checked, not
    // whether such an item exists.
    if (item_id <= 0 || item_id > 0xFFFF) throw ControlError("no such item");
    ItemStore store = Store(game_);
    // A worn item's cell is its slot, and a slot holds one item, so a taken slot is an error
    // rather than a swap.
    for (const StoredItem& worn : store.Items(role->id, ItemStore::WORN)) {
      if (worn.cell == slot) throw ControlError("the slot is taken");
    }
    const auto added = store.Add(
        role->id,
        StoredItem{
            .item_id = static_cast<uint16_t>(item_id), .num = 1, .page = ItemStore::WORN, .cell = slot});
    if (!added) throw ControlError("the store did not take it");
    // A level of 0 or less writes nothing, so a level already kept for the slot stays. A level
    // above 0 is kept by slot, apart from the item, and SendOnline reads it from there.
    if (const int level = args["strengthen_level"].AsInt(); level > 0) {
      if (!EquipmentStore(game_.world).SaveLevel(role->id, slot, level))
        throw ControlError("the store did not take it");
    }
    Log("role", role->name, "now wears item", item_id, "in slot", slot);
    return Json::Object();
  }

 private:
  static void Refuse(Session& session, std::string_view why) {
    // The tip is chosen by the exact text of the reason: a new wording in SendOnline must be
    // matched here, or an offline player is reported as one that does not exist.
    RefuseWithTip(session, "look-up request", why, why == "the role is offline" ? "对方不在线" : "该玩家不存在");
  }

  // Guild names are looked up by role name, not id; a role without an entry gets an empty name.
  std::string GuildOf(const Role& role) const {
    const auto found = game_.guild_names.find(role.name);
    return found != game_.guild_names.end() ? found->second : std::string{};
  }

  // Reads the store afresh and takes the worn page alone, so items in the bag are not shown to
  // others.
  std::vector<ItemRecord> Worn(const Role& role) {
    std::vector<ItemRecord> worn;
    for (const StoredItem& item : Store(game_).Items(role.id, ItemStore::WORN))
      worn.push_back(WornRecord(item));
    return worn;
  }

  Game& game_;
  std::shared_ptr<Bots> bots_;
};

}  // namespace

void AddBrowseHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots) {
  // The three handlers share one object, which also keeps the bots alive.
  const auto rules = std::make_shared<BrowseRules>(game, std::move(bots));
  game.On<CSGetOtherOneEquipInfo>(Stage::IN_WORLD,
                                  [rules](Game&, Session& session, const CSGetOtherOneEquipInfo& request) {
                                    rules->SendOnline(session, request);
                                  });
  game.On<CSGetOutLinePlayerInfo>(Stage::IN_WORLD,
                                  [rules](Game&, Session& session, const CSGetOutLinePlayerInfo& request) {
                                    rules->SendOffline(session, request);
                                  });
  control.Add("game/browse/wear", [rules](const Json& args) { return rules->Wear(args); });
}

}  // namespace ostrel::testserver
