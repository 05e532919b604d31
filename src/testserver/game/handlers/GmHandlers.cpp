/*
 * Lets listed accounts run commands by typing chat lines that begin with '@'. AddGmHandlers copies
 * the account levels into a shared map, stamps a role's level on it as it enters, and puts itself
 * ahead of the earlier chat handlers. A chat line is then either passed on to them or checked
 * against the role's level, split into words and run by Serve. Serve changes the role through the
 * game, the awards or the scene rules, and its outcome comes back as one tip, which is both logged
 * and shown to the player.
 */
#include "testserver/game/handlers/GmHandlers.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "testserver/game/Price.h"
#include "testserver/game/PriceMoney.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view WHAT = "a GM command";
constexpr const char* TIP_DONE = "GM命令已执行";
constexpr const char* TIP_NOT_SERVED = "本服务器不支持该命令";
constexpr const char* TIP_BAD_ARGUMENT = "GM命令参数错误";
constexpr const char* TIP_NOT_GM = "你没有GM权限";

// Splits on any run of whitespace, so repeated spaces yield no empty words and a blank line yields
// an empty list.
std::vector<std::string> Words(std::string_view line) {
  std::istringstream stream{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Index 0 is the command itself, so arguments start at 1. A missing word and one that doesn't
// parse both give nothing, and callers answer both with the same tip.
std::optional<int64_t> NumberAt(const std::vector<std::string>& words, size_t index) {
  return index < words.size() ? ParseInteger(words[index]) : std::nullopt;
}

bool InCatalogue(Game& game, int64_t item_id) {
  for (const Json& kind : game.world.Config()["items"].Items()) {
    if (kind["item_id"].AsInt64(-1) == item_id) return true;
  }
  return false;
}

// Where a player comes into the scene: the arrival tile of the first door into it, by the ids of the scenes
// that hold the doors; for a scene that no door leads into, its walkable tile nearest to the map's centre.
// Nothing for a scene that does not exist or has no walkable tile.
std::optional<Tile> EntryOf(World& world, SceneRules& scenes, int scene_id) {
  const Scene* scene = scenes.FindScene(scene_id);
  if (scene == nullptr) return std::nullopt;
  const SceneMap& map = scene->Map();
  std::vector<int64_t> scene_ids;
  for (const auto& [id, listed] : world.Table("config_map.json").Members()) {
    // The keys are text; parsing them lets the sort go by number, so that scene 2 comes before
    // scene 10. Keys that are no number are left out.
    if (const std::optional<int64_t> number = ParseInteger(id)) scene_ids.push_back(*number);
  }
  std::ranges::sort(scene_ids);
  for (const int64_t from : scene_ids) {
    for (const Json& door :
         world.Table(fmt::format("scenes/scene_{}.json", from))["doors"]["door_list"].Items()) {
      const Tile arrival{door["to_x"].AsInt(-1), door["to_y"].AsInt(-1)};
      // A door whose arrival tile is blocked is passed over, so a scene with only such doors falls
      // through to the search from the centre.
      if (door["to_scene_id"].AsInt() == scene_id && map.IsWalkable(arrival)) return arrival;
    }
  }
  std::optional<Tile> nearest;
  int64_t nearest_distance = 0;
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      // Offsets are doubled to keep the centre exact in integers: on a map 5 wide, x = 2 gives -1
      // and x = 3 gives 1. Such ties keep the tile met first, here x = 2, because an equal
      // distance is skipped below.
      const int64_t dx = 2 * x - map.Width();
      const int64_t dy = 2 * y - map.Height();
      if (!map.IsWalkable({x, y}) || (nearest && dx * dx + dy * dy >= nearest_distance)) continue;
      nearest = Tile{x, y};
      nearest_distance = dx * dx + dy * dy;
    }
  }
  return nearest;
}

// Serves a command of a game master; answers the tip that tells how it went.
const char* Serve(Game& game, SceneRules& scenes, Role& role, const std::vector<std::string>& words) {
  // Needs at least one word, which the caller's check for a leading '@' ensures. Names match
  // exactly, and words beyond a command's arguments are ignored.
  const std::string& name = words.front();
  if (name == "@level") {
    const std::optional<int64_t> level = NumberAt(words, 1);
    if (!level || *level < 1 || *level > MAX_GM_LEVEL_SET) return TIP_BAD_ARGUMENT;
    const std::vector<AttrChange> change{{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(*level)}};
    return game.SetAttrs(role, change, Game::IngotFall::MOVED) ? TIP_DONE : TIP_TRY_AGAIN;
  }
  if (name == "@addmoney") {
    const std::optional<int64_t> type = NumberAt(words, 1);
    const std::optional<int64_t> amount = NumberAt(words, 2);
    const std::optional<uint8_t> slot = type ? PriceSlot(static_cast<int>(*type)) : std::nullopt;
    if (!slot || !amount || *amount < 1 || *amount > MAX_AMOUNT) return TIP_BAD_ARGUMENT;
    // The sum is capped, not refused: a role 10 short of MAX_AMOUNT that is given 50 ends at
    // MAX_AMOUNT, and the command still counts as done.
    const double after = std::min<double>(role.attr.Get(*slot) + static_cast<double>(*amount), MAX_AMOUNT);
    return game.SetAttrs(role, {{*slot, after}}, Game::IngotFall::MOVED) ? TIP_DONE : TIP_TRY_AGAIN;
  }
  if (name == "@make") {
    const std::optional<int64_t> item_id = NumberAt(words, 1);
    if (!item_id || !InCatalogue(game, *item_id)) return TIP_BAD_ARGUMENT;
    const Json award = Json::Array({Json::Object({{"type", 0}, {"id", *item_id}, {"count", 1}})});
    return GiveAwards(game, role, award, ItemGetType::OtherGetItem, WHAT) ? TIP_DONE : TIP_TRY_AGAIN;
  }
  if (name == "@move") {
    const std::optional<int64_t> scene_id = NumberAt(words, 1);
    // The range is checked before narrowing; otherwise 4294967297 would turn into scene 1.
    if (!scene_id || !std::in_range<int>(*scene_id)) return TIP_BAD_ARGUMENT;
    const std::optional<Tile> entry = EntryOf(game.world, scenes, static_cast<int>(*scene_id));
    if (!entry) return TIP_BAD_ARGUMENT;
    return scenes.Teleport(role, static_cast<int>(*scene_id), *entry) ? TIP_DONE : TIP_TRY_AGAIN;
  }
  return TIP_NOT_SERVED;
}

}  // namespace

void AddGmHandlers(Game& game, const Json& gm_accounts, std::shared_ptr<SceneRules> scenes) {
  auto levels = std::make_shared<std::map<std::string, int>>();
  for (const auto& [account, level] : gm_accounts.Members()) (*levels)[account] = level.AsInt();
  if (!levels->empty()) Log("game masters:", levels->size(), "accounts of the operator file");
  game.role_entering
      .Connect([&game, levels](Session*, Role* role) {
        // Starting from 0 means that a role of an unlisted account has its level reset at entry,
        // whatever the attribute held before.
        int level = 0;
        for (const auto& [account, gm_level] : *levels) {
          // Names are looked up at each entry, not once at startup, so the list may name an
          // account that the world comes to know later.
          if (game.world.FindAccountId(account) == role->account_id) level = gm_level;
        }
        role->attr.Set(OBJ_ATTR::ACTOR_GM_LEVEL, level);
      })
      .Detach();
  game.Chain<CSChatReq>(Stage::IN_WORLD, [scenes](Game& game, Session& session, const CSChatReq& request,
                                                  const Game::Earlier<CSChatReq>& others) {
    if (!request.content.starts_with('@')) {
      // There may be no earlier handler, in which case the line is dropped.
      if (others) others(session, request);
      return;
    }
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) return;
    // The level must exceed GM_COMMAND_LEVEL; one equal to it is refused. The refused line isn't
    // passed on as chat either.
    if (role->attr.GetInt(OBJ_ATTR::ACTOR_GM_LEVEL) <= GM_COMMAND_LEVEL)
      return RefuseWithTip(session, WHAT, "the role is no game master", TIP_NOT_GM);
    const std::vector<std::string> words = Words(request.content);
    const char* tip = Serve(game, *scenes, *role, words);
    Log(fmt::format("GM command of role {}: {} ({})", role->id, request.content, tip));
    TellRefusal(session, tip);
  });
}

}  // namespace ostrel::testserver
