/*
 * Builds a ranking afresh from the world's roles on each request; no order is kept between
 * requests. ValueOf decides who belongs to a ranking and with what number, and IsAhead gives the
 * one order that both Page and RankingLeader use, so a leader is the role in the first row of its
 * profession's first page. The handler checks the type with IsRanking before Page narrows it to a
 * byte.
 */
#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RankingMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/RankingHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr size_t PAGE_ROWS = 50;

// The values 1 to 3 double as base professions: ValueOf compares them with BaseProf directly, so
// renumbering them would empty or mix those rankings.
enum RankingType : int { LEVEL = 0, WARRIOR = 1, MAGE = 2, WIZARD = 3, WING = 4, COMBAT = 6 };

bool IsRanking(int type) {
  return type == LEVEL || type == WARRIOR || type == MAGE || type == WIZARD || type == WING || type == COMBAT;
}

// The last decimal digit of the profession value: 12 and 2 both give 2.
int BaseProf(const Role& role) {
  return static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_PROF)) % 10;
}

// The ranked value of a role; nothing for a role that the ranking leaves out.
std::optional<uint32_t> ValueOf(const Role& role, int type) {
  const auto level = static_cast<uint32_t>(role.attr.Get(OBJ_ATTR::CREATURE_LEVEL));
  switch (type) {
    case LEVEL:
      return level;
    case WARRIOR:
    case MAGE:
    case WIZARD:
      if (BaseProf(role) != type) return std::nullopt;
      return level;
    case WING: {
      const auto wing = static_cast<uint32_t>(role.attr.Get(OBJ_ATTR::ACTOR_WING_LV));
      if (wing == 0) return std::nullopt;
      return wing;
    }
    case COMBAT:
      return static_cast<uint32_t>(role.attr.Get(OBJ_ATTR::ACTOR_BATTLE_POWER));
    default:
      return std::nullopt;
  }
}

// The name of the role's guild, empty for none.
std::string GuildNameOf(const Game& game, const Role& role) {
  const auto found = game.guild_names.find(role.name);
  return found != game.guild_names.end() ? found->second : std::string{};
}

// The value is worked out once per role, so sorting compares plain numbers without asking ValueOf
// again.
struct Ranked {
  const Role* role;
  uint32_t value;
};

// Ahead in a ranking: the higher value, the older role among equals.
bool IsAhead(const Ranked& a, const Ranked& b) {
  // Falling back to the id on a tie keeps equal roles in the same order from one request to the
  // next, so rows do not wander between pages.
  return a.value != b.value ? a.value > b.value : a.role->id < b.role->id;
}

// A page of a ranking of every role of the world (players and bots), in the order of `IsAhead`.
SCReturnRankinglistData Page(Game& game, uint32_t asker, int type, int page) {
  std::vector<Ranked> ranked;
  for (const Role* role : game.world.AllRoles()) {
    if (const auto value = ValueOf(*role, type)) ranked.push_back({role, *value});
  }
  std::ranges::sort(ranked, IsAhead);
  SCReturnRankinglistData reply{.rankinglist_type = static_cast<uint8_t>(type),
                                .rankinglist_page = static_cast<uint8_t>(page)};
  // Searched over the whole ranking, not just the page, so the asker learns its place even when
  // its row is on another page.
  for (size_t i = 0; i < ranked.size(); ++i) {
    if (ranked[i].role->id == asker) reply.myself_ranking = static_cast<int32_t>(i + 1);
  }
  // Pages count from 1 and anything lower is taken as 1. Page 2 starts at index 50, the row ranked
  // 51; a page past the end has no rows.
  const size_t first = static_cast<size_t>(std::max(page, 1) - 1) * PAGE_ROWS;
  for (size_t i = first; i < ranked.size() && i < first + PAGE_ROWS; ++i) {
    const Role& role = *ranked[i].role;
    reply.ranking_list.push_back({.ranking_idx = static_cast<int32_t>(i + 1),
                                  .role_id = static_cast<int32_t>(role.id),
                                  .role_name = role.name,
                                  .role_lvl = static_cast<uint16_t>(role.attr.Get(OBJ_ATTR::CREATURE_LEVEL)),
                                  .role_job = static_cast<uint8_t>(BaseProf(role)),
                                  .guild_name = GuildNameOf(game, role),
                                  .ranking_value = ranked[i].value});
  }
  return reply;
}

}  // namespace

std::optional<uint32_t> RankingLeader(const Game& game, ProfessionRanking ranking) {
  std::optional<Ranked> leader;
  for (const Role* role : game.world.AllRoles()) {
    const auto value = ValueOf(*role, static_cast<int>(ranking));
    // One pass with IsAhead finds the first role without sorting.
    if (value && (!leader || IsAhead({role, *value}, *leader))) leader = Ranked{role, *value};
  }
  if (!leader) return std::nullopt;
  return leader->role->id;
}

void AddRankingHandlers(Game& game) {
  game.On<CSRankingListDataReq>(
      Stage::IN_WORLD, [](Game& game, Session& session, const CSRankingListDataReq& request) {
        if (!IsRanking(request.rankinglist_type)) {
          return Log(fmt::format("ranking of type {} refused: no such ranking", request.rankinglist_type));
        }
        session.Send(Page(game, session.role_id, request.rankinglist_type, request.rankinglist_page_id));
      });
}

}  // namespace ostrel::testserver
