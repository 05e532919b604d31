/*
 * Asks for a name and requests a new guild under it, showing the cost and the VIP grade that
 * creation needs. Both numbers come from the guild config's global section. While the window is
 * loaded it listens for attribute changes, so the rule text changes colour as soon as the player's
 * grade does; release ends that subscription.
 */
#include "client/game/guild/pages/GuildCreateView.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildData.h"
#include "client/game/sysmsg/SystemHint.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr double RULE_FONT_SIZE = 18;
constexpr Color3B UNMET_COLOR{255, 57, 52};
constexpr double NAME_FONT_SIZE = 22;
// Above the layout's own nodes, which lie at their index: the name field's picture is one of them.
constexpr int NAME_ZORDER = 100;

// Read as a double and cut to an int, so any fraction is dropped.
int GlobalValue(std::string_view key) {
  return static_cast<int>(GuildData::GetGuildCfg()["global"][key].AsDouble());
}

}  // namespace

GuildCreateView::GuildCreateView() {
  texture_path_list = {"res/xui/guild.png"};
  config_tab = {{"guild_ui_cfg", "layout_guild_create_window", {0}}};
}

GuildCreateView::~GuildCreateView() = default;

void GuildCreateView::LoadCallBack(int, int) {
  if (const UiConfig area = ui.FindPh("edit_create_guild"); area && ui.Has("layout_guild_create_window")) {
    if (!name_edit_) name_edit_ = EditBox::create({area->w, area->h}, "");
    if (name_edit_) {
      name_edit_->setFontSize(NAME_FONT_SIZE);
      name_edit_->setPosition({area->x, area->y});
      ui.Layout("layout_guild_create_window").addChild(name_edit_, NAME_ZORDER);
    }
  }
  if (name_edit_) name_edit_->setPlaceHolder(Language::Text("Guild", "InputGuildName"));
  ui.Text("lbl_cost").setString(std::to_string(GlobalValue("createYBExchange")));
  ShowRule();
  ui.OnClick("btn_create_guild", [this] { OnClickCreateGuild(); });
  // The check keeps a repeated load from subscribing twice.
  if (!vip_observer_.IsActive()) {
    vip_observer_ = RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) {
      // Other attributes change too, so only the VIP grade leads to a redraw, and only while the
      // window is open.
      if (change.slot == OBJ_ATTR::ACTOR_VIP_GRADE && IsOpen()) ShowRule();
    });
  }
}

void GuildCreateView::ReleaseCallBack() {
  // The callback captures this and touches the window's nodes, so it must not stay subscribed once
  // they are released.
  vip_observer_.Reset();
  name_edit_.reset();
}

void GuildCreateView::ShowRule() {
  if (!ui.Has("rich_rule")) return;
  const int least = GlobalValue("createMinVipLevel");
  // Reaching the grade exactly is enough: with 3 required, grade 3 shows green and grade 2 shows
  // the unmet colour.
  const bool is_met = RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_VIP_GRADE) >= least;
  RichTextUtil::ParseRichText(ui.Rich("rich_rule"), Language::Format("Guild", "CreateGuildProcess2", least),
                              RULE_FONT_SIZE, is_met ? COLOR3B::GREEN : UNMET_COLOR);
}

void GuildCreateView::OnClickCreateGuild() {
  // A missing field counts as an empty name, so both end in the hint and no request is sent.
  const std::string name = name_edit_ ? name_edit_->getText() : "";
  if (name.empty()) {
    if (SystemHint::Instance != nullptr)
      SystemHint::Instance->FloatingLayoutText(Language::Text("Guild", "NeedGuildName"));
    return;
  }
  GuildCtrl::CreateGuild(1, name);
}

}  // namespace ostrel
