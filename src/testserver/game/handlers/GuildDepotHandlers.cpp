/*
 * Serves the guild depot requests and a test command that lays items into a depot.
 * AddGuildDepotHandlers makes one GuildDepot, which its request handlers share and keep alive.
 * PutIn and TakeOut check the request, change the guild, the bag and the contribution in one store
 * transaction, and tell the clients only once that is kept. Value prices an item for both
 * directions from the guild config. The handlers must be registered through OnGuildRequest or
 * AddGuildControl: GuildRules::Save writes only between Begin and End and otherwise returns true
 * without writing.
 */
#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "testserver/game/handlers/GuildRules.h"
#include "testserver/game/handlers/GuildUndo.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view GUILD_CONFIG = "server/config/guild/GuildConfig.json";
constexpr size_t DEPOT_CELLS = 160;
constexpr uint8_t TAKE_OUT = 0;
constexpr uint8_t DESTROY = 2;

// The guild depots: members put unbound bag items in for contribution and take them out for contribution;
// the leader and the assistant leader may destroy what lies there.
class GuildDepot {
 public:
  GuildDepot(Game& game, std::shared_ptr<GuildRules> rules) : game_(game), rules_(std::move(rules)) {}

  // A role without a guild gets an empty list, not a refusal. TakeOut also ends its later refusals
  // here, so that a client with an outdated page sees what the depot holds now.
  void Send(uint32_t role_id) {
    const Guild* guild = rules_->GuildOf(role_id);
    SCGuildStorageItem list;
    if (guild != nullptr) list.item_list = guild->depot;
    rules_->Tell(role_id, list);
  }

  void PutIn(uint32_t role_id, Identity series) {
    Guild* guild = rules_->GuildOf(role_id);
    Role* role = game_.world.FindRole(role_id);
    Session* session = SessionOf(game_, role_id);
    if (guild == nullptr || role == nullptr || session == nullptr)
      return rules_->Refuse(role_id, "a depot put-in", "has no guild", GuildRules::NO_GUILD);
    ItemStore store = Store(game_);
    const std::optional<StoredItem> item = store.Find(role_id, series.bits);
    // An item the role holds on another page than the bag is refused just like one it does not
    // have.
    if (!item || item->page != ItemStore::BAG)
      return RefuseWithTip(*session, "a depot put-in", fmt::format("no item {} in the bag", series.bits),
                           TIP_NOT_IN_BAG);
    if (item->is_bind == 1)
      return RefuseWithTip(*session, "a depot put-in", "the item is bound", "绑定物品不能放入行会仓库");
    // True makes Value pass over rows that give this item type no number, so a later matching row
    // can still price it.
    const int value = Value("itemIputIn", item->item_id, true);
    auto& depot = guild->depot;
    if (value <= 0) {
      return RefuseWithTip(*session, "a depot put-in", fmt::format("item {} is worth nothing", item->item_id),
                           "该物品不能放入行会仓库");
    }
    // With 159 records one more goes in; with 160 the put-in is refused. Items are not stacked in
    // the depot: each put-in takes a cell of its own.
    if (depot.size() >= DEPOT_CELLS) return RefuseWithTip(*session, "a depot put-in", "full", "行会仓库已满");
    // The depot, the bag and the contribution change together, or none of them.
    const bool kept = game_.world.Store().Transact("a depot put-in", [&](SQLite::Database&) {
      // Set up before the first change to the guild, since the store's undo does not reach the
      // guild held in memory.
      RestoreGuildOnUndo(game_, rules_, *guild);
      depot.push_back(item->ToRecord());
      // Comes after the push into the depot, because AddContribution saves the guild and the new
      // record must be part of what is written.
      AddContribution(*guild, *role, value);
      // Without this throw the item could lie in the depot and the bag at once.
      if (!store.Remove(item->series)) throw std::runtime_error("the item does not leave the bag");
    });
    if (!kept) return RefuseWithTip(*session, "a depot put-in", "the store did not take it", TIP_TRY_AGAIN);
    // Told only after the transaction, so the client does not drop an item that an undo has left
    // in its bag.
    TellGone(*session, item->series);
    session->Send(SCMoveToGuildStorageFromBag{});
  }

  void TakeOut(uint32_t role_id, Identity series, uint8_t operation) {
    Guild* guild = rules_->GuildOf(role_id);
    Role* role = game_.world.FindRole(role_id);
    Session* session = SessionOf(game_, role_id);
    if (guild == nullptr || role == nullptr || session == nullptr)
      return rules_->Refuse(role_id, "a depot take-out", "has no guild", GuildRules::NO_GUILD);
    auto& depot = guild->depot;
    const auto found =
        std::ranges::find_if(depot, [&](const ItemRecord& record) { return record.series == series; });
    GuildMemberState* member = GuildRules::MemberOf(*guild, role_id);
    // Only operations 0 and 2 pass; 1, for example, is answered like a missing item. Past this
    // check both the record and the member exist.
    if (found == depot.end() || member == nullptr || (operation != TAKE_OUT && operation != DESTROY)) {
      RefuseWithTip(*session, "a depot move", "no such item or move", "该物品已不在行会仓库中");
      return Send(role_id);
    }
    if (operation == DESTROY) {
      // Positions rank upward, so this lets the assistant leader and whoever stands above through.
      if (member->position < SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER) {
        RefuseWithTip(*session, "a depot destruction", "not an officer", "只有会长和副会长才能销毁仓库物品");
        return Send(role_id);
      }
      const bool kept = game_.world.Store().Transact("a depot destruction", [&](SQLite::Database&) {
        RestoreGuildOnUndo(game_, rules_, *guild);
        depot.erase(found);
        // A destruction moves no contribution and so does not pass through AddContribution; the
        // guild has to be saved here.
        if (!rules_->Save()) throw std::runtime_error("the depot is not kept");
      });
      if (!kept) {
        RefuseWithTip(*session, "a depot destruction", "the store did not take it", TIP_TRY_AGAIN);
        return Send(role_id);
      }
      return SendGuild(*guild);
    }
    // An item kind without a matching row costs 0 and comes out free, whereas PutIn refuses a
    // value of 0.
    const int cost = Value("itemGetOut", found->item_id, false);
    // The whole cost must be covered: with a contribution of 50 a cost of 50 passes and leaves 0,
    // a cost of 51 is refused.
    if (cost > member->contribution) {
      RefuseWithTip(*session, fmt::format("a depot take-out of item {}", found->item_id),
                    "too little contribution", "行会贡献不足，无法取出");
      return Send(role_id);
    }
    // The whole item comes out as it went in, its wash lines too, onto the role's stacks of the same kind
    // first, then into a free cell. The bag, the depot and the contribution change together, or none of them.
    const StoredItem item{
        .item_id = found->item_id,
        .num = found->num,
        .is_bind = found->is_bind,
        .smith = {found->smith_1, found->smith_2, found->smith_3, found->smith_4, found->smith_5}};
    // Set before the throw and read after the transaction, to tell a full bag from a store failure
    // in the player's tip.
    bool is_bag_full = false;
    const bool kept = game_.world.Store().Transact("a depot take-out", [&](SQLite::Database&) {
      // The bag goes first, so a full one ends the transaction before the guild is touched.
      if (!PutIntoBag(game_, role_id, item, ItemGetType::DepotTakeOut)) {
        is_bag_full = true;
        throw std::runtime_error("the bag does not take the item");
      }
      RestoreGuildOnUndo(game_, rules_, *guild);
      // Must come before AddContribution, whose save writes the depot without this record.
      depot.erase(found);
      AddContribution(*guild, *role, -cost);
    });
    if (!kept) {
      RefuseWithTip(*session, fmt::format("a depot take-out of item {}", found->item_id),
                    is_bag_full ? "the bag is full" : "the store did not take it",
                    is_bag_full ? "背包已满，无法取出" : TIP_TRY_AGAIN);
      return Send(role_id);
    }
    // The depot is shared, so the new list goes to every member in the world, the taker included.
    SendGuild(*guild);
  }

  static void Seed(Guild& guild, const ItemRecord& item) { guild.depot.push_back(item); }

 private:
  void SendGuild(const Guild& guild) {
    rules_->TellGuild(guild, SCGuildStorageItem{.item_list = guild.depot});
  }

  // Inside the request's transaction: the guild with the member's new contribution is saved and the role's
  // record takes it; throws when the store takes either not.
  void AddContribution(Guild& guild, Role& role, int change) {
    GuildMemberState* member = GuildRules::MemberOf(guild, role.id);
    // The floor of 0 keeps a negative change from leaving a debt.
    member->contribution = std::max(0, member->contribution + change);
    if (!rules_->Save()) throw std::runtime_error("the guild is not kept");
    if (!game_.SetAttrs(role, {{OBJ_ATTR::ACTOR_GUILD_CON, static_cast<double>(member->contribution)}}))
      throw std::runtime_error("the contribution is not kept");
  }

  // The depot row value for an item kind: the first row of its circle whose level band (upper bound first)
  // holds its level; rows that must have a value for its type skip those without. 0 without a row.
  int Value(std::string_view rows, uint16_t item_id, bool needs_value) {
    // Read once, at the first pricing, and kept for the life of the depot; the guild table below
    // is asked for at every call.
    if (!kinds_) kinds_ = ReadItemKinds(game_.world.Config()["items"]);
    const auto kind = kinds_->find(item_id);
    if (kind == kinds_->end()) return 0;
    // A kind without a level or circle condition counts as level 0, circle 0.
    int level = 0;
    int circle = 0;
    for (const ItemCondition& condition : kind->second.conds) {
      if (condition.cond == UseCondition::ucLevel) level = condition.value;
      if (condition.cond == UseCondition::ucMinCircle) circle = condition.value;
    }
    const std::string type = std::to_string(kind->second.type);
    for (const Json& row : game_.world.Table(std::string(GUILD_CONFIG))["guildDepot"][rows].Items()) {
      // A band of [80, 60] holds level 70, since 80 is not below it and 60 not above it; both
      // bounds belong to the band. A row without itemCircle reads as -1 and so does not match
      // circle 0.
      const Json band = row["itemLevel"];
      if (row["itemCircle"].AsInt(-1) != circle || band.At(0).AsInt() < level || band.At(1).AsInt() > level)
        continue;
      const Json value = row["addGX"][type];
      if (needs_value && !value.IsNumber()) continue;
      return value.AsInt();
    }
    return 0;
  }

  Game& game_;
  std::shared_ptr<GuildRules> rules_;
  std::optional<std::map<uint16_t, ItemConfigRecord>> kinds_;
};

}  // namespace

void AddGuildDepotHandlers(Game& game, ControlRegistry& control, const std::shared_ptr<GuildRules>& rules) {
  auto depot = std::make_shared<GuildDepot>(game, rules);
  // Lays an item straight into a guild's depot, as if a member had put it in.
  AddGuildControl(control, rules, "game/guild/depot_item", [rules](const Json& args) {
    Guild* guild = rules->Find(args["guild_name"].AsString());
    const int item_id = args["item_id"].AsInt();
    // The id is cast to 16 bits below, where 65537 would turn into item 1.
    if (guild == nullptr || item_id <= 0 || item_id > UINT16_MAX) throw ControlError("no such guild or item");
    // Static, so the count runs on from call to call and two items laid in one run do not share a
    // series, by which TakeOut finds them.
    static uint64_t next_series = 1ULL << 40;
    // Seed skips PutIn's checks and gives no contribution. It does not save either: the End in
    // AddGuildControl does. A missing num counts as 1, 0 is raised to 1 and 70000 is cut to 65535.
    GuildDepot::Seed(*guild, {.series = {next_series++},
                              .item_id = static_cast<uint16_t>(item_id),
                              .num = std::clamp<int64_t>(args["num"].AsInt(1), 1, UINT16_MAX)});
    return Json::Object();
  });
  OnGuildRequest<CSGetGuildStorageList>(
      game, rules,
      [depot](Game&, Session& session, const CSGetGuildStorageList&) { depot->Send(session.role_id); });
  OnGuildRequest<CSMoveToGuildStorageFromBag>(
      game, rules, [depot](Game&, Session& session, const CSMoveToGuildStorageFromBag& request) {
        depot->PutIn(session.role_id, request.item_guid);
      });
  OnGuildRequest<CSMoveToBagFromGuildStorage>(
      game, rules, [depot](Game&, Session& session, const CSMoveToBagFromGuildStorage& request) {
        depot->TakeOut(session.role_id, request.item_guid, request.operator_type);
      });
}

}  // namespace ostrel::testserver
