/*
 * Draws the viewed player from BrowseData, keeping nothing of its own but the role panel.
 * LoadCallBack builds that panel, showing an index asks for a flush, and OnFlush reads the card
 * and the pieces afresh each time, so a newer record needs only another flush. ReleaseCallBack
 * drops the panel.
 */
#include "client/game/browse/BrowseView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/browse/BrowseData.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/XUI.h"
#include "client/gameui/displays/RoleInfoView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr double INFO_FONT_SIZE = 16;
constexpr double MARRY_FONT_SIZE = 20;
constexpr int ROLE_INFO_Z = 200;

void PlayOpenCloseSound() {
  // Without an audio manager the window opens and closes silently.
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

BrowseView::BrowseView() : XuiBaseView(ViewName::Browse) {
  texture_path_list = {"res/xui/role.png", "res/xui/equipbg.png", "res/xui/wordrobe.png"};
  config_tab = {{"browse_ui_cfg", "layout_bg", {0}}, {"browse_ui_cfg", "layout_role_info", {0}}};
  is_modal = true;
  def_index = 1;
}

BrowseView::~BrowseView() = default;

void BrowseView::LoadCallBack(int, int loaded_times) {
  // Later loads, or a panel that already exists, must not add a second one to the layout.
  if (loaded_times != 1 || role_info_) return;
  const UiConfig placeholder = ui.FindPh("ph_role_info_widget");
  // Both the placeholder and the layout are needed. If either is absent, role_info_ stays null and
  // OnFlush draws nothing, the text lines included.
  if (!placeholder || !ui.Has("layout_role_info")) return;
  role_info_ = std::make_unique<RoleInfoView>();
  role_info_->CreateViewByUIConfig(placeholder, "equip");
  if (const NodePtr& panel = role_info_->GetView())
    ui.Layout("layout_role_info").addChild(panel, ROLE_INFO_Z);
}

void BrowseView::OpenCallBack() {
  PlayOpenCloseSound();
}

void BrowseView::ShowIndexCallBack(int) {
  Flush();
}

void BrowseView::OnFlush(const FlushParams&, int) {
  if (!role_info_ || BrowseData::Instance == nullptr) return;
  const BrowseData& data = *BrowseData::Instance;
  // Before the first record this is a default card, so the code below needs no separate check for
  // a missing record.
  const RoleCard card = data.GetRoleCard();
  role_info_->SetRoleData(card, data.GetGridDataList());
  using namespace OBJ_ATTR;
  if (auto* level = ui.Find<XRichText>("rich_level")) {
    RichTextUtil::ParseRichText(*level,
                                Language::Format("Common", "Level1", card.attr.GetInt(ACTOR_CIRCLE),
                                                 card.attr.GetInt(CREATURE_LEVEL)),
                                INFO_FONT_SIZE, COLOR3B::COLOR_FFE199);
  }
  if (auto* guild = ui.Find<XRichText>("rich_guild_name")) {
    // The name is escaped because ParseRichText would otherwise treat markup characters in it as
    // formatting. The fallback is the client's own text and goes in as it is.
    const std::string name =
        card.guild_name.empty() ? Language::Text("Common", "No") : RichTextUtil::Escape(card.guild_name);
    RichTextUtil::ParseRichText(*guild, Language::Format("Common", "GuildName", name), INFO_FONT_SIZE,
                                COLOR3B::COLOR_FFE199);
  }
  if (auto* marry = ui.Find<XRichText>("rich_marry_text")) {
    // An empty partner name means unmarried. Otherwise the partner word is looked up by the viewed
    // player's own sex, since the card's attributes are that player's and not the partner's.
    const std::string text =
        card.partner_name.empty()
            ? Language::Text("Marry", "NotMarry")
            : Language::Format(
                  "Marry", "MarryPartName", RichTextUtil::Escape(card.partner_name),
                  Language::Text("Marry", "PartnerSex", static_cast<int>(card.attr.GetInt(ACTOR_SEX))));
    RichTextUtil::ParseRichText(*marry, text, MARRY_FONT_SIZE, COLOR3B::COLOR_FFF7D8);
    XUI::RichTextSetCenter(*marry);
  }
}

void BrowseView::CloseCallBack() {
  PlayOpenCloseSound();
}

void BrowseView::ReleaseCallBack() {
  // With the pointer null, OnFlush returns at its first check and LoadCallBack is free to build a
  // new panel.
  role_info_.reset();
}

}  // namespace ostrel
