#pragma once

// What the guild window's list rows share: the alternating background and the member column of a guild.

#include <optional>

#include "client/gameui/BaseRender.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "engine/base/Json.h"

namespace ostrel::GuildRows {

// Rows with an even index show their second background (`img_row_bg_2`).
void ShowAlternateBg(BaseRender& row);
// The guild level's row of the level table; none when the level has no row.
std::optional<Json> LevelRow(const GuildListEntry& entry);
// The member column (`lbl_guild_people`): green `GuildPeopleUnder` below the level's maxMember, else red
// `GuildPeopleFull`.
void ShowPeople(BaseRender& row, const GuildListEntry& entry, const Json& level_row);

}  // namespace ostrel::GuildRows
