#include "client/game/guild/GuildView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "client/protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

using namespace TabIndex;

constexpr double TAB_SPACING = 10;
constexpr double BENIFIT_FONT_SIZE = 22;

// The joining page's benefit areas and the keys of their GuildBenifitTips texts.
constexpr std::pair<const char*, int> BENIFIT_AREAS[] = {
    {"layout_wzzb", 1}, {"layout_hhzb", 2}, {"layout_hhfl", 3}, {"layout_hhhd", 5}};

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

GuildView::GuildView() : XuiBaseView(ViewName::Guild) {
  texture_path_list = {"res/xui/guild.png"};
  config_tab = {{"common_new_ui_cfg", 1},
                {"guild_ui_cfg", 1},
                {"guild_ui_cfg", 2, {guild_info, guild_build, guild_activity, guild_rob_red_envelope}},
                {"guild_ui_cfg",
                 3,
                 {guild_join_list, guild_member, guild_storage, guild_join_req_list, guild_add_member}},
                {"guild_ui_cfg", 15, {guild_create}},
                {"guild_ui_cfg", 5, {guild_info}},
                {"guild_ui_cfg", 6, {guild_member}},
                {"guild_ui_cfg", 7, {guild_build}},
                {"guild_ui_cfg", 8, {guild_list}},
                {"guild_ui_cfg", 9, {guild_storage}},
                {"guild_ui_cfg", 10, {guild_activity}},
                {"guild_ui_cfg", 12, {guild_rob_red_envelope}},
                {"guild_ui_cfg", 13, {guild_join_req_list}},
                {"guild_ui_cfg", 14, {guild_build}},
                {"guild_ui_cfg", 16, {guild_join_list}},
                {"guild_ui_cfg", 18, {guild_add_member}},
                {"guild_ui_cfg", 19, {guild_join_list, guild_create}, false},
                {"guild_ui_cfg", 20, {guild_info}, false},
                {"guild_ui_cfg", 24, {guild_events}}};
  titlePath = ResPath::GetGuild("002");
  is_modal = true;
  is_any_click_close = true;
}

bool GuildView::HasGuild() {
  return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GUILD_ID) > 0;
}

bool GuildView::IsTabShown(int page, bool has_guild) {
  if (page == guild_create || page == guild_build || page == guild_add_member) return false;
  if (page == guild_join_list) return !has_guild;
  return has_guild && page >= guild_info && page <= guild_add_member;
}

void GuildView::SetTabVisible() {
  if (!RolePort::Get().RoleInfoIsOk()) return;
  const bool has_guild = HasGuild();
  if (!tabs_) {
    def_index = has_guild ? guild_info : guild_join_list;
    return;
  }
  for (int page = guild_join_list; page <= guild_add_member; ++page) {
    tabs_->SetToggleVisible(page, IsTabShown(page, has_guild));
  }
  if (!IsOpen()) return;
  const int shown = GetShowIndex();
  if (has_guild && shown <= guild_create) {
    ChangeToIndex(guild_info);
  } else if (!has_guild && shown > guild_create) {
    ChangeToIndex(guild_join_list);
  }
}

bool GuildView::JudgeIsCanOpenGuildView(int page) {
  if (page == guild_join_list || HasGuild()) return false;
  if (IsOpen() && GetShowIndex() != guild_join_list) ChangeToIndex(guild_join_list);
  return true;
}

void GuildView::OpenCallBack() {
  GuildCtrl::GetAllGuildInfo();
  PlayOpenCloseSound();
  ShowRedTabDot();
  GuildCtrl::GetGuildEvents(1);
}

void GuildView::LoadCallBack(int index, int loaded_times) {
  if (!tabs_) InitTabbar();
  (void)loaded_times;
  if (index == guild_join_list) InitJoinGuildCommon();
}

void GuildView::InitTabbar() {
  if (XScrollView* scroll = ui.Find<XScrollView>("scroll_tabbar")) {
    tabs_.emplace();
    tabs_->SetSpaceInterval(TAB_SPACING);
    tabs_->CreateWithNameList(
        *scroll, 0, 0, [this](int page) { ChangeToIndex(page); }, Language::List("Guild", "TabGroup"), true,
        ResPath::GetCommon("085"));
    tabbar = &*tabs_;
    tabs_->ChangeToIndex(GetShowIndex());
  }
  SetTabVisible();
}

void GuildView::ShowIndexCallBack(int index) {
  if (JudgeIsCanOpenGuildView(index)) return;
  if (index == guild_info) {
    GuildCtrl::GetGuildDetailedInfo();
  } else if (index == guild_member) {
    GuildCtrl::GetGuildMemberList();
  } else if (index == guild_join_req_list) {
    GuildCtrl::GetJoinGuildReqInfo();
  } else if (index == guild_rob_red_envelope) {
    GuildCtrl::GetGuildRedEnvelopeInfo();
  } else if (index == guild_events) {
    GuildCtrl::GetGuildEvents(1);
  } else {
    Flush(index);
  }
  if (tabs_) tabs_->ChangeToIndex(index);
}

void GuildView::OnFlush(const FlushParams& /*param_list*/, int index) {
  ShowRedTabDot();
  JudgeIsCanOpenGuildView(index);
}

void GuildView::CloseCallBack() {
  PlayOpenCloseSound();
  def_index = HasGuild() ? guild_info : guild_join_list;
}

void GuildView::ReleaseCallBack() {
  tabbar = nullptr;
  tabs_.reset();
  is_benifit_marked_ = false;
}

void GuildView::ShowRedTabDot() {
  if (tabs_ && GuildCtrl::Instance != nullptr) {
    tabs_->SetRemindByIndex(guild_rob_red_envelope, GuildCtrl::Instance->GetRedRemindNum() > 0);
  }
}

void GuildView::InitJoinGuildCommon() {
  if (is_benifit_marked_ || ui.Find<XLayout>("layout_common_bg_1") == nullptr) return;
  is_benifit_marked_ = true;
  if (XLayout* tips = ui.Find<XLayout>("layout_join_guild_tips")) tips->setVisible(false);
  for (const auto& [name, key] : BENIFIT_AREAS) {
    XLayout& area = ui.Layout(name);
    area.setTouchEnabled(true);
    area.addTouchEventListener(
        [this, key](Widget&, XuiTouchEventType type, const Touch&) { OnBtnTouch(key, type); });
  }
}

void GuildView::OnBtnTouch(int key, XuiTouchEventType type) {
  XLayout* tips = ui.Find<XLayout>("layout_join_guild_tips");
  if (tips == nullptr) return;
  if (type == XuiTouchEventType::Ended || type == XuiTouchEventType::Canceled) return tips->setVisible(false);
  if (type != XuiTouchEventType::Began) return;
  const std::optional<std::string> img_name = Language::Find("Guild", "GuildBenifitTips", key, "img_name");
  const std::optional<std::string> text = Language::Find("Guild", "GuildBenifitTips", key, "text");
  if (!img_name || !text) return;
  ui.Image("img_benifit_coin").loadTexture(ResPath::GetGuild("icon_" + *img_name));
  ui.Image("img_benifit_text").loadTexture(ResPath::GetGuild("word_" + *img_name));
  RichTextUtil::ParseRichText(ui.Rich("rich_guild_benifit"), *text, BENIFIT_FONT_SIZE, COLOR3B::OLIVE);
  tips->setVisible(true);
}

}  // namespace ostrel
