#pragma once

#include <memory>

#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The two guild instances of the guild window's activities page, entered by the dungeons' entry request
// (CSGEnterFubenReq) with their tables' `fubenId` and served ahead of the dungeon table's visits. An entry is
// refused, with the server's tip, to a role without a guild, below its table's `enterLevel`, or inside one of
// them already. What a visit shows is the common left panel's record (server/config/fuben/CommonLeftViewConfig),
// whose award rows are what it pays; its monsters are rows of server/config/monster/StdMonster by id.
//
// 行会禁地 (server/config/GuildBoss/GuildForbAreaCfg): one role's visit of `lastTime` seconds through the
// floors of `floor`, from the first floor it has not cleared on the server's day, entered at `enterPos`. A
// floor calls up its `monster` and `boss` rows (id, count) round where the role stands; the fall of its last
// boss clears it: the role is paid the panel row's awards of the floor (`awardIndex`), kept with the floors
// cleared that day, and is taken to the next floor at the cleared floor's `TeleportPos`; the floors' own doors
// stay shut, so the boss's fall is the one way on. Clearing the last floor turns the panel to GuildForbAreaOver and sends the
// role out after `passExitFbTime` seconds; the end of `lastTime` sends it out at once. A day whose floors are
// all cleared enters no more. Panel: floor, monsters killed and called on it, bosses left, time left.
//
// 行会除魔 (server/config/GuildBoss/GuildDemonCfg): a guild's demon of the day, for guilds of `NeedGuildLevel`
// and up. The first member to enter opens it: the boss `BossID` descends round `enterPos` of `SceneID`
// GUILD_DEMON_DESCENT_SECONDS later, and every member who enters fights it there. Its fall is kept as the
// guild's demon of the day and pays every member then in the scene the panel row's awards; the guild enters
// no more that day. Panel: demons beaten (0 or 1) and the seconds until the descent, which the battle bar
// counts down; the awards marked as received for those paid.
//
// The panels' 退出 (button 1), a visit's end and a leave by any other road send the role to its table's
// `exitScene` at `exitPos` and close the panel; a role that leaves the world inside comes back there.
inline constexpr int GUILD_DEMON_DESCENT_SECONDS = 30;
inline constexpr int GUILD_DEMON_VIEW = 17;  // The demon's panel, which it tells itself.
void AddGuildAreaHandlers(Game& game, std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
