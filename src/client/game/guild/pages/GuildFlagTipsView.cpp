/*
 * Redraws the flag's title, description and two attribute texts from the table row of the current
 * flag level. Each attribute field of the row is read into a list, formatted as text and then
 * parsed as rich text.
 */
#include "client/game/guild/pages/GuildFlagTipsView.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/guild/GuildData.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/richtext/RichTextUtil.h"

namespace ostrel {
namespace {

constexpr double CONTENT_FONT_SIZE = 20;
constexpr double ATTR_FONT_SIZE = 21;

}  // namespace

GuildFlagTipsView::GuildFlagTipsView() {
  config_tab = {{"guild_flag_tips_ui_cfg", "layout_flag_tips", {0}}};
  is_modal = true;
  is_any_click_close = true;
  def_index = 0;
}

void GuildFlagTipsView::OnFlush(const FlushParams&, int) {
  // Level 1 stands in while there is no GuildData.
  const int level = GuildData::Instance != nullptr ? GuildData::Instance->GetGuildFlagLevel() : 1;
  const Json row = GuildData::GetGuildFlagCfg(level);
  ui.Text("label_flag_title").setString(Language::Format("Guild", "FlagTipsTitle", level));
  RichTextUtil::ParseRichText(ui.Rich("rich_flag_content"), Language::Text("Guild", "FlagTipsContent"),
                              CONTENT_FONT_SIZE, COLOR3B::OLIVE);
  const auto attrs = [&](std::string_view field) {
    return RoleData::FormatAttrContent(RoleData::ReadAttrList(row[field]));
  };
  // The fields are crossed over: the first text shows attrs2 and the second shows attrs.
  RichTextUtil::ParseRichText(ui.Rich("rich_flag_attr_1"), attrs("attrs2"), ATTR_FONT_SIZE, COLOR3B::PINK);
  RichTextUtil::ParseRichText(ui.Rich("rich_flag_attr_2"), attrs("attrs"), ATTR_FONT_SIZE, COLOR3B::PINK);
}

}  // namespace ostrel
