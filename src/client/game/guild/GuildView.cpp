#include "client/game/guild/GuildView.h"

#include "client/audio/AudioManager.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/gameui/TabControl.h"
#include "client/ports/RolePort.h"
#include "client/protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr int FIRST_GUILD_PAGE = TabIndex::guild_info;
constexpr int LAST_GUILD_PAGE = TabIndex::guild_add_member;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

GuildView::GuildView() : XuiBaseView(ViewName::Guild) {
  texture_path_list = {"res/xui/guild.png"};
  config_tab = {{"common_new_ui_cfg", 1}};
  is_modal = true;
  is_any_click_close = true;
}

bool GuildView::HasGuild() {
  return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GUILD_ID) > 0;
}

bool GuildView::IsTabShown(int page, bool has_guild) {
  if (page == TabIndex::guild_create || page == TabIndex::guild_build || page == TabIndex::guild_add_member) {
    return false;
  }
  if (page == TabIndex::guild_join_list) return !has_guild;
  return has_guild && page >= FIRST_GUILD_PAGE && page <= LAST_GUILD_PAGE;
}

void GuildView::SetTabVisible() {
  if (!RolePort::Get().RoleInfoIsOk()) return;
  const bool has_guild = HasGuild();
  TabControl* strip = tabbar.Get();
  if (strip == nullptr) {
    def_index = has_guild ? TabIndex::guild_info : TabIndex::guild_join_list;
    return;
  }
  for (int page = TabIndex::guild_join_list; page <= LAST_GUILD_PAGE; ++page) {
    strip->SetToggleVisible(page, IsTabShown(page, has_guild));
  }
  if (!IsOpen()) return;
  const int shown = GetShowIndex();
  if (has_guild && shown <= TabIndex::guild_create) {
    ChangeToIndex(TabIndex::guild_info);
  } else if (!has_guild && shown > TabIndex::guild_create) {
    ChangeToIndex(TabIndex::guild_join_list);
  }
}

bool GuildView::JudgeIsCanOpenGuildView(int page) {
  if (page == TabIndex::guild_join_list || HasGuild()) return false;
  ChangeToIndex(TabIndex::guild_join_list);
  return true;
}

void GuildView::OpenCallBack() {
  GuildCtrl::GetAllGuildInfo();
  PlayOpenCloseSound();
  ShowRedTabDot();
  GuildCtrl::GetGuildEvents(1);
}

void GuildView::LoadCallBack(int /*index*/, int loaded_times) {
  if (loaded_times == 1) InitTabbar();
}

void GuildView::ShowIndexCallBack(int index) {
  if (JudgeIsCanOpenGuildView(index)) return;
  if (index == TabIndex::guild_info) {
    GuildCtrl::GetGuildDetailedInfo();
  } else if (index == TabIndex::guild_member) {
    GuildCtrl::GetGuildMemberList();
  } else if (index == TabIndex::guild_join_req_list) {
    GuildCtrl::GetJoinGuildReqInfo();
  } else if (index == TabIndex::guild_rob_red_envelope) {
    GuildCtrl::GetGuildRedEnvelopeInfo();
  } else if (index == TabIndex::guild_events) {
    GuildCtrl::GetGuildEvents(1);
  } else {
    Flush(index);
  }
}

void GuildView::OnFlush(const FlushParams& /*param_list*/, int index) {
  ShowRedTabDot();
  if (JudgeIsCanOpenGuildView(index)) return;
}

void GuildView::CloseCallBack() {
  PlayOpenCloseSound();
  def_index = HasGuild() ? TabIndex::guild_info : TabIndex::guild_join_list;
}

void GuildView::InitTabbar() {
  SetTabVisible();
}

void GuildView::ShowRedTabDot() {}

}  // namespace ostrel
