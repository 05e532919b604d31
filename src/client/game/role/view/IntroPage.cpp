/*
 * Fills the intro page from RoleData, GuildPort and the language tables. Build creates the
 * equipment panel, two attribute lists, text lines and power figure, and binds the buttons. Flush
 * then redraws a list only when one of its rows shows a changed slot, and renews the power number;
 * the text lines keep what they read at Build. Release drops the widgets so that a later Build
 * starts afresh.
 */
#include "client/game/role/view/IntroPage.h"

#include "client/config/Language.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/MainRolePanel.h"
#include "client/game/role/view/RoleViewKeys.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/displays/RoleInfoView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/manager/ViewManager.h"
#include "client/ports/GuildPort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr double ROW_GAP = 2;
constexpr double POWER_SPACE = -5;
constexpr int POWER_ZORDER = 5;

// The bonus buttons and the tip each opens.
struct BonusButton {
  std::string_view node;
  int tip;
};
constexpr BonusButton BONUS_BUTTONS[] = {
    {"img_qianghua", 1}, {"img_equip", 2}, {"img_equip_suit", 3}, {"img_stone_suit", 4}, {"img_linkpal", 5}};

// Gives SetDataList a vector of its own, since the row tables are shared statics handed out by
// const reference.
std::vector<RoleAttrRow> Copy(const std::vector<RoleAttrRow>& rows) {
  return rows;
}

// A value of 0 counts as not set, so a level of 0 reads as the fallback 1, just as it does without
// RoleData. Fractions are cut off.
int AttrOr(int slot, int fallback) {
  const double value = RoleData::Instance != nullptr ? RoleData::Instance->GetAttr(slot) : 0;
  return value == 0 ? fallback : static_cast<int>(value);
}

// No guild, an empty name and a single space all read as no guild.
std::string GuildNameOrNull(const std::string& name) {
  if (name.empty() || name == " ") return Language::Text("RoleView", "Null");
  return RichTextUtil::Escape(name);  // The line is drawn as markup.
}

}  // namespace

IntroLines MakeIntroLines() {
  using namespace OBJ_ATTR;
  IntroLines lines;
  const std::vector<std::string> profs = Language::List("RoleView", "RoleProfType");
  const int prof = AttrOr(ACTOR_PROF, 1);
  std::string prof_name;
  // Professions count from 1 and the list from 0: with three names, 3 picks index 2, while 4 or a
  // negative number falls back to the first name. An empty list leaves the name empty.
  if (prof >= 1 && prof <= static_cast<int>(profs.size())) {
    prof_name = profs[prof - 1];
  } else if (!profs.empty()) {
    prof_name = profs.front();
  }
  lines.prof = Language::Format("RoleView", "RoleProfText", prof_name);
  lines.level =
      Language::Format("RoleView", "RoleLevelText", AttrOr(ACTOR_CIRCLE, 0), AttrOr(CREATURE_LEVEL, 1));
  // The guild record arrives when the guild window asks for it; until then the role's record names the guild.
  std::string guild_name = GuildPort::Get().GetGuildName();
  // Only an empty name is replaced here. A single space from the guild record stays, and
  // GuildNameOrNull then shows it as no guild.
  if (guild_name.empty() && RoleData::Instance != nullptr)
    guild_name = RoleData::Instance->role_vo.guild_name;
  lines.guild = Language::Format("RoleView", "RoleSociatyNameText", GuildNameOrNull(guild_name));
  // Outside a guild the guild record holds the lowest position.
  lines.guild_pos = Language::Format("RoleView", "RoleSociatyPositionText", GuildPort::Get().GetMyGuildPos());
  return lines;
}

IntroPage::IntroPage(XuiBaseView& view) : view_(view) {}

IntroPage::~IntroPage() = default;

void IntroPage::Build() {
  // The counters are cleared before the lists are created, because creating a list already draws
  // it once; both read 1 after Build.
  main_draws_ = 0;
  fu_draws_ = 0;
  CreateRoleInfoWidget();
  CreateZhuAttrList();
  CreateFuAttrList();
  CreateRoleText();
  CreatePower();
  AttachBonusButtons();
}

void IntroPage::CreateRoleInfoWidget() {
  // A panel that already exists is kept. When the placeholder was missing the pointer stays null,
  // and the next Build tries again.
  if (!role_info_) role_info_ = MakeMainRolePanel(view_.ui, "ph_role_info", "layout_role_intro");
}

void IntroPage::CreateZhuAttrList() {
  // Unlike the panel and the power figure, a list left from an earlier Build is replaced, not
  // kept.
  main_list_.emplace();
  main_list_->CreateView(view_.ui.Ph("ph_zhu_attr_list"), {.ui_config = view_.ui.Ph("ph_role_attr_item")});
  // The list may have no view; then nothing is added to the layout, but the rows are still set
  // below.
  if (const auto& list = main_list_->GetView()) view_.ui.Layout("layout_role_intro").addChild(list);
  main_list_->SetItemsInterval(ROW_GAP);
  main_list_->SetJumpDirection(ListView::Top);
  DrawMainList();
}

void IntroPage::CreateFuAttrList() {
  fu_list_.emplace();
  // Both lists take their item layout from the same placeholder, ph_role_attr_item.
  fu_list_->CreateView(view_.ui.Ph("ph_fu_attr_list"), {.ui_config = view_.ui.Ph("ph_role_attr_item")});
  if (const auto& list = fu_list_->GetView()) view_.ui.Layout("layout_role_intro").addChild(list);
  fu_list_->SetItemsInterval(ROW_GAP);
  fu_list_->SetJumpDirection(ListView::Top);
  DrawSecondaryList();
}

void IntroPage::DrawMainList() {
  ++main_draws_;
  main_list_->SetDataList(Copy(MainAttrRows()));
}

void IntroPage::DrawSecondaryList() {
  ++fu_draws_;
  fu_list_->SetDataList(Copy(SecondaryAttrRows()));
}

void IntroPage::CreateRoleText() {
  const IntroLines lines = MakeIntroLines();
  RichTextUtil::ParseRichText(view_.ui.Rich("rich_role_prof"), lines.prof, TEXT_FONT_SIZE);
  RichTextUtil::ParseRichText(view_.ui.Rich("rich_role_level"), lines.level, TEXT_FONT_SIZE);
  RichTextUtil::ParseRichText(view_.ui.Rich("rich_role_guild"), lines.guild, TEXT_FONT_SIZE);
  RichTextUtil::ParseRichText(view_.ui.Rich("rich_role_guild_pos"), lines.guild_pos, TEXT_FONT_SIZE);
}

void IntroPage::CreatePower() {
  XLayout& root = view_.ui.Layout("layout_role_intro");
  const UiConfig place = view_.ui.Ph("ph_battle_power");
  // The bar needs its placeholder and is made only if there is none yet, so a repeated Build
  // without Release just renews the number.
  if (!power_ && place) {
    power_ = std::make_shared<NumberBar>();
    power_->Create(place->x, place->y, place->w, place->h, ResPath::GetMainui("num_"));
    power_->SetSpace(POWER_SPACE);
    // Over the figure, right after its "战力" word, between the two columns of slots.
    power_->SetGravity(NumberBarGravity::Left);
    root.addChild(power_->GetView(), POWER_ZORDER);
  }
  if (power_ && RoleData::Instance != nullptr) {
    power_->SetNumber(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BATTLE_POWER));
  }
  if (!power_effect_ && place) {
    power_effect_ = AnimateSprite::create();
    // Half the size is added to reach the middle of the placeholder: x 100 and width 60 give 130.
    power_effect_->setPosition({place->x + place->w / 2, place->y + place->h / 2});
    const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(POWER_EFFECT);
    power_effect_->setAnimate(anim.path, anim.name, 0, FrameTime::Effect);  // 0: without end.
    // One step below the number bar, at 4 against 5, so the effect is drawn behind the digits.
    root.addChild(power_effect_, POWER_ZORDER - 1);
  }
}

void IntroPage::AttachBonusButtons() {
  for (const BonusButton& button : BONUS_BUTTONS) {
    // The handler keeps its own copy of the tip number and looks up ViewManager at the click, so
    // it uses nothing of the page.
    view_.ui.OnClick(button.node, [tip = button.tip] {
      if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::RoleRule, tip);
    });
  }
  // The guide to what the role can do next to grow stronger.
  view_.ui.OnClick("btn_be_strong", [] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Help);
  });
}

void IntroPage::Flush(const FlushParams& keys) {
  if (keys.Has(FLUSH_ATTR) && RoleData::Instance != nullptr) {
    const auto* changed = keys[FLUSH_ATTR].Find(ROLE_ATTR_CHANGES);
    bool main = false;
    bool secondary = false;
    // Without a change list neither attribute list is redrawn, but the power number below is still
    // renewed.
    if (changed != nullptr) {
      for (const auto& [slot, value] : *changed) {
        // Changes are gathered into two flags first, so a list is redrawn at most once however
        // many slots changed.
        main = main || AnyRowShows(MainAttrRows(), slot);
        secondary = secondary || AnyRowShows(SecondaryAttrRows(), slot);
      }
    }
    if (main && main_list_) DrawMainList();
    if (secondary && fu_list_) DrawSecondaryList();
    // Set on every attribute flush, whether or not the power slot is among the changes.
    if (power_) power_->SetNumber(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BATTLE_POWER));
  }
  UpdateAdditionTip();
}

void IntroPage::Release() {
  // These resets are what lets Build create the panel, number bar and effect again, since it keeps
  // those it finds. The draw counters stay until then.
  role_info_.reset();
  main_list_.reset();
  fu_list_.reset();
  power_.reset();
  power_effect_.reset();
}

}  // namespace ostrel
