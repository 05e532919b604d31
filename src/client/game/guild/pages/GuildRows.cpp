/*
 * Small helpers with no state of their own: each reads a row's index or guild entry and sets the
 * row's widgets. A caller fetches the level row first, since ShowPeople needs it.
 */
#include "client/game/guild/pages/GuildRows.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/guild/GuildData.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"

namespace ostrel::GuildRows {

void ShowAlternateBg(BaseRender& row) {
  // Layouts without this image are left as they are.
  if (Node* second = row.ui.Find("img_row_bg_2")) second->setVisible(row.GetIndex() % 2 == 0);
}

std::optional<Json> LevelRow(const GuildListEntry& entry) {
  return GuildData::GetGuildLevelCfgBylevel(entry.guild_level);
}

void ShowPeople(BaseRender& row, const GuildListEntry& entry, const Json& level_row) {
  const Json max_member = level_row["maxMember"];
  // The comparison is strict, so 30 members of 30 is full and 29 has room. A level row without a
  // numeric maxMember also shows as full.
  const bool has_room = max_member.IsNumber() && entry.guild_member_num < max_member.AsDouble();
  XText& people = row.ui.Text("lbl_guild_people");
  people.setString(Language::Text("Guild", has_room ? "GuildPeopleUnder" : "GuildPeopleFull"));
  people.setColor(has_room ? COLOR3B::COLOR_1CF21C : COLOR3B::COLOR_FF3934);
}

}  // namespace ostrel::GuildRows
