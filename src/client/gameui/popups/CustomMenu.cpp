/*
 * Shows a popup of buttons for what can be done with one player, and runs the chosen one. Show
 * stores the role and the close callback and hands the entries to Flush; OnFlush later fills the
 * grid and copies the role to shown_role_, so that a click acts on the player whose entries are on
 * the screen. A click goes through OnClickEntry to RunAction, which calls a port, asks first in an
 * alert, or shows the menu again with other entries. The menu then closes, unless it has been
 * shown again meanwhile.
 */
#include "client/gameui/popups/CustomMenu.h"

#include <utility>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/Markup.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ChatPort.h"
#include "client/ports/GuildPort.h"
#include "client/ports/BrowsePort.h"
#include "client/ports/ShopPort.h"
#include "client/ports/SocietyPort.h"
#include "protocolcommon/SocialMaskDef.h"
#include "protocolcommon/records/SocietyRecords.h"

namespace ostrel {
namespace {

// Show packs the entries under this field and OnFlush looks them up by it, so both must use the
// same one.
constexpr FlushField<std::vector<MenuEntry>> ENTRIES{"entries"};

constexpr int ENTRIES_PER_LINE = 2;
constexpr double LINE_DISTANCE = 55;
constexpr int GRID_ZORDER = 100;
constexpr double BUTTON_FONT_SIZE = 16;
constexpr Color4B BUTTON_OUTLINE{0, 0, 0, 200};

// A guild leader gets four entries, with the handover of the leadership first; other players get
// three. None has a text or a callback, so their titles come from Language and a click runs the
// action alone.
std::vector<MenuEntry> GuildAppointments() {
  using enum MenuAction;
  std::vector<MenuEntry> entries{{APPOINT_ASSIST_LEADER}, {APPOINT_TANGEZHU}, {APPOINT_COMMON}};
  if (GuildPort::Get().GetSelfGuildPosition() == SOCIAL_MASK_DEF::GUILD_LEADER) {
    entries.insert(entries.begin(), {YIELD_GUILD_LEADER});
  }
  return entries;
}

void PlayOpenCloseSound() {
  // Without an audio manager the menu opens and closes silently.
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

void MenuItemRender::CreateChild() {
  BaseRender::CreateChild();
  const std::string image = ResPath::GetCommon("096");
  button_ = XUI::CreateButton(0, 0, 0, 0, false, image, image);
  if (!button_) return;
  button_->setTitleColor(COLOR3B::COLOR_FFF7D8);
  button_->setTitleFontName(COMMON_CONSTS::FONT);
  button_->setTitleFontSize(BUTTON_FONT_SIZE);
  XUI::EnableOutline(*button_->getTitleLabel(), BUTTON_OUTLINE);
  // The handler captures a bare this, so it is tied to lifetime_, which ends together with this
  // render.
  XUI::AddClickEventListener(*button_, lifetime_.Guard([this] { OnClick(); }), /*is_click_scale=*/true);

  const Size size = button_->getContentSize();
  // The cell takes the size of its button, which then sits in the middle: a button of 120 by 40
  // goes to 60, 20.
  SetContentSize(size.width, size.height);
  button_->setPosition(size.center());
  GetView()->addChild(button_);
}

void MenuItemRender::OnFlush() {
  const MenuEntry* entry = Data();
  if (entry == nullptr || !button_) return;
  const int number = static_cast<int>(entry->menu_index);
  // A text of the entry's own wins. Otherwise the action's number picks the title, so TRADE looks
  // up number 2; a number without a title leaves the button blank.
  button_->setTitleText(!entry->btn_text.empty()
                            ? entry->btn_text
                            : Language::Find("Common", "CustomMenuList", number).value_or(""));
}

CustomMenu::CustomMenu() {
  config_tab = {{"item_tip_ui_cfg", "layout_custom_menu"}};
  is_modal = is_any_click_close = true;
}

// Defined here because the header only declares Alert, and the unique_ptr needs the full type to
// delete it.
CustomMenu::~CustomMenu() = default;

void CustomMenu::Show(std::vector<MenuEntry> entries, MenuRole role, std::optional<Vec2> point,
                      std::function<void()> close_callback) {
  ++show_count_;
  // Opening comes before SetPosition, which uses the root node without a check.
  Open();
  SetPosition(point);
  param_ = std::move(role);
  // A callback still waiting from an earlier Show is overwritten here, not called.
  close_callback_func_ = std::move(close_callback);
  Flush(0, FLUSH_ALL, {ENTRIES(std::move(entries))});
}

void CustomMenu::SetPosition(std::optional<Vec2> point) {
  // Anchor and position are both set on each Show, since an open menu may change from a given
  // corner to the centre or back.
  GetRootNode()->setAnchorPoint(point ? Vec2{0, 1} : ANCHOR_CENTER);
  GetRootNode()->setPosition(point.value_or(HandleRenderUnit->GetSize().center()));
}

void CustomMenu::LoadCallBack(int, int) {
  // A grid that is still there is kept with its handler; ReleaseCallBack empties it, so that the
  // next load builds a new one.
  if (grid_) return;
  const NodePtr view = grid_.emplace().Create(ui.Ph("ph_btn_list"), ENTRIES_PER_LINE, LINE_DISTANCE);
  ui.Layout("layout_custom_menu").addChild(view, GRID_ZORDER);
  grid_->SetIsUseStepCalc(false);  // A button must never show one entry's title and run another's action.
  grid_->SetSelectCallBack([this](MenuItemRender* item) {
    if (const MenuEntry* entry = item->Data()) OnClickEntry(*entry);
  });
}

void CustomMenu::OpenCallBack() {
  PlayOpenCloseSound();
}

void CustomMenu::OnFlush(const FlushParams& param_list, int) {
  const std::vector<MenuEntry>* entries = param_list[FLUSH_ALL].Find(ENTRIES);
  // Closing clears param_, so a flush that arrives after it draws nothing.
  if (entries == nullptr || !param_) return;
  // The target changes together with the buttons. Until this flush the old entries are still on
  // the screen, and a click on them must act on the old player.
  shown_role_ = param_;
  ui.Text("label_role_name").setString(param_->name.empty() ? param_->guild_name : param_->name);
  grid_->SetDataList(*entries);
  grid_->JumpToTop();
}

void CustomMenu::CloseCallBack() {
  PlayOpenCloseSound();
  param_ = shown_role_ = std::nullopt;
  // The member is emptied before the call, so a callback that shows the menu again can store a new
  // one without losing it.
  if (const auto callback = std::exchange(close_callback_func_, nullptr)) callback();
}

// The entry is taken by value because its action or callback may refill or release the grid that
// holds the original.
void CustomMenu::OnClickEntry(MenuEntry entry) {
  if (!shown_role_) return;
  // An action or a callback that shows the menu again, such as the appointments, keeps it open.
  const int show_count = show_count_;
  const auto alive = ui.GetLifetime().Watch();
  // RunAction gets a copy of the role, since closing the menu during the action would clear
  // shown_role_ under its reference.
  RunAction(entry.menu_index, MenuRole(*shown_role_));
  if (entry.callback_func) entry.callback_func();
  // The lifetime is tested first, because show_count_ may be read only while the view exists. If
  // the action called Show, the count has gone from, say, 1 to 2 and the menu stays open.
  if (!alive.expired() && show_count_ == show_count) Close();
}

void CustomMenu::RunAction(MenuAction action, const MenuRole& role) {
  using enum MenuAction;
  using enum SOCIETY_OPERATE_TYPE;
  using enum SOCIETY_RELATION_TYPE;
  using namespace SOCIAL_MASK_DEF;
  // Mind the local names: society is the chat port, which also handles teams, and friends is the
  // society port.
  ChatPort& society = ChatPort::Get();
  GuildPort& guild = GuildPort::Get();
  SocietyPort& friends = SocietyPort::Get();
  const std::string& name = role.name;
  const int32_t id = role.role_id;

  // clang-format off
  switch (action) {
    case BROWSE: return BrowsePort::Get().BrowRoleInfo(name, [] { ViewManager::Instance->Open(ViewName::Browse); });
    case TRADE: return ShopPort::Get().ApplyExchange(name);
    case PRIVATE_CHAT: return society.AddPrivateRequset(name);

    case ADD_FRIEND: return friends.AskAddOrDeleteSomeBody(ADD, FRIEND, id, name);
    case DELETE_FRIEND: return friends.AskAddOrDeleteSomeBody(DEL, FRIEND, id, name);
    case ADD_TO_BLACKLIST: return friends.AskAddOrDeleteSomeBody(ADD, BLACKLIST, id, name);
    case REMOVE_FROM_BLACKLIST: return friends.AskAddOrDeleteSomeBody(DEL, BLACKLIST, id, name);
    case DELETE_ENEMY: return friends.AskAddOrDeleteSomeBody(DEL, ENEMY, id, name);

    // Invitations and applications go by the player's name, changes to a teammate by the role id.
    case INVITE_TO_TEAM: return society.SendInviteJoinTeam(name);
    case APPLY_TO_TEAM: return society.SendApplyJoinTeam(name);
    case REMOVE_FROM_TEAM: return society.SendRemoveTeammate(id);
    case MAKE_TEAM_LEADER: return society.SendSetTeamLeader(id);

    case INVITE_TO_GUILD: return guild.InviteJoinGuildReq(name);
    // Show raises show_count_, which keeps OnClickEntry from closing the menu afterwards. No point
    // is passed, so the new entries appear centred.
    case GUILD_APPOINTMENTS: return Show(GuildAppointments(), role);
    case APPOINT_ASSIST_LEADER: return guild.GuildPositionChange(id, GUILD_ASSIST_LEADER);
    case APPOINT_TANGEZHU: return guild.GuildPositionChange(id, GUILD_TANGEZHU);
    case APPOINT_ELITE: return guild.GuildPositionChange(id, GUILD_ELITE);
    case APPOINT_TANGZHU_SRC: return guild.GuildPositionChange(id, GUILD_TANGZHU_SRC);
    case APPOINT_TANGZHU_FOU: return guild.GuildPositionChange(id, GUILD_TANGZHU_FOU);
    case APPOINT_COMMON: return guild.GuildPositionChange(id, GUILD_COMMON);
    // The two steps below wait for an answer. Their handlers capture only the id, by value,
    // because the role is gone by the time the player presses OK.
    case EXPEL_FROM_GUILD:
      return Confirm(Language::Format("Guild", "ExpelMemberAlert", RichTextUtil::Escape(name)),
                     [id] { GuildPort::Get().GuildExpelMember(id); });
    case YIELD_GUILD_LEADER:
      return Confirm(Language::Format("Guild", "GiveLeaderAlert", RichTextUtil::Escape(name)),
                     [id] { GuildPort::Get().GuildLeaderYield(id); });
  }
  // clang-format on
}

// One alert is created on first use and then reused, each question replacing the last text and
// handler. The menu itself closes right after the question opens, so on_ok must not rely on the
// menu's state.
void CustomMenu::Confirm(const std::string& question, std::function<void()> on_ok) {
  if (!alert_) alert_ = NewView<Alert>();
  alert_->SetLableString(question);
  alert_->SetOkFunc(std::move(on_ok));
  alert_->Open();
}

}  // namespace ostrel
