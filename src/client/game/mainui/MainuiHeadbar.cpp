/*
 * Builds the main role's block at the top left of the screen and keeps it in step with the role's
 * data. The constructor subscribes to role events, Init creates the widgets, and the setters
 * change them; events may come before Init, so the handlers test their widgets first. The buff and
 * attack-mode panels are created on their first click and then shown or hidden as screen-wide
 * layers that close on a tap outside the panel. Timers delay the effect of a power change and
 * count down the revive ring.
 */
#include "client/game/mainui/MainuiHeadbar.h"

#include <fmt/core.h>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/GameEnum.h"
#include "client/game/common/RemindGroupName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadRules.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/role/RoleData.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/gameui/board/SceneText.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/manager/AvatarManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/TimeUtil.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr Size BLOCK_SIZE{300, 120};
constexpr double SMALL_FONT = 18;
constexpr double MODE_ROW_HEIGHT = 40;
constexpr double MODE_ROW_WIDTH = 320;
constexpr double MODE_LABEL_X = 60;  // Right of the mode's picture; the label takes the rest of the row.
constexpr Vec2 ROLE_DOT{90, 70};
constexpr double VIP_DOT_INSET = 3;
constexpr double CAPABILITY_SETTLE_SECONDS = 2;
constexpr double CAPABILITY_GATHER_SECONDS = 0.5;
constexpr double CAPABILITY_DIGIT_OVERLAP = 5;  // Points each digit picture lies over the one before.
constexpr Rect CAPABILITY_BOX{176, 93, 120, 24};  // Right of the "战力" word, lower-left corner first.
constexpr std::string_view ROLE_ICON_NODE = "RoleIcon";  // The tutorial's name of the own head.

std::string VipIcon(int number) {
  return ResPath::GetMainui(fmt::format("vip_icon_{}", number));
}

// The result is a reference, so the empty list has to be static to outlive the call.
const std::vector<BuffEntry>& MainRoleBuffs() {
  static const std::vector<BuffEntry> none;
  return RoleData::Instance != nullptr ? RoleData::Instance->role_vo.buff_list : none;
}

}  // namespace

MainuiHeadbar::MainuiHeadbar() {
  // The event system must exist before the head bar is constructed. RoleData may be absent, but
  // then this object gets no attribute changes later either.
  bindings_.push_back(
      GlobalEventSystem->Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { OnRecvMainRoleInfo(); }));
  if (RoleData::Instance != nullptr) {
    bindings_.push_back(RoleData::Instance->NotifyAttrChange(
        [this](const RoleAttrChange& change) { OnMainRoleChange(change.slot, change.value); }, this));
  }
}

MainuiHeadbar::~MainuiHeadbar() {
  // The timer callbacks and event bindings capture this, so they are dropped here before the
  // widgets they touch.
  capability_timer_.Reset();
  // The avatar manager was given a reference to this image; a pending update is cancelled while
  // the image is still alive.
  if (head_image_ && AvatarManager::Instance != nullptr)
    AvatarManager::Instance->CancelUpdateAvatar(*head_image_);
  relive_timer_.Reset();
  bindings_.clear();
  if (buff_layer_) buff_layer_->removeFromParent();
  if (atk_layer_) atk_layer_->removeFromParent();
  if (block_) block_->RemoveFromParent();
}

void MainuiHeadbar::Init(MainuiMultiLayout& root) {
  root_ = &root;
  const Size screen = root.GetContentSize();
  // Anchor {0, 1} at the screen's height pins the block's upper-left corner to that of the screen.
  // Positions inside the block still count from its lower-left corner.
  block_ = MainuiMultiLayout::CreateMultiLayout(0, screen.height, {0, 1}, BLOCK_SIZE, root);
  XLayout& textures = block_->TextureLayout();
  XLayout& texts = block_->TextLayout();

  head_bg_ = XUI::CreateButton(60, 60, 0, 0, false, ResPath::GetMainui("mainrole_head_bg"));
  if (head_bg_) {
    head_bg_->addClickEventListener([this] {
      if (head_tap_) head_tap_();
    });
    textures.addChild(head_bg_);
  }
  // The head lies at order 1 over its button, and the level background at order 2 over the head.
  head_image_ = XUI::CreateImageView(60, 60, ResPath::GetRoleHead("big_1_0"), false);
  if (head_image_) textures.addChild(head_image_, 1);
  if (auto bg = XUI::CreateImageView(100, 20, ResPath::GetMainui("level_bg"))) textures.addChild(bg, 2);
  const auto text = [&](double x, double y, double w) {
    auto node = XUI::CreateText(x, y, w, 24, {}, {.font_size = SMALL_FONT, .is_outline = true});
    node->setAnchorPoint(ANCHOR_CENTER);
    texts.addChild(node);
    return node;
  };
  level_label_ = text(100, 20, 60);
  relive_label_ = text(150, -12, 300);
  if (auto word = XUI::CreateImageView(150, 105, ResPath::GetMainui("word_zhanli"))) textures.addChild(word);
  capability_ = std::make_unique<NumberBar>();
  capability_->Create(CAPABILITY_BOX.x, CAPABILITY_BOX.y, CAPABILITY_BOX.width, CAPABILITY_BOX.height,
                      ResPath::GetMainui("num_"));
  capability_->SetSpace(-CAPABILITY_DIGIT_OVERLAP);
  capability_->SetKeepImages(true);
  textures.addChild(capability_->GetView());

  vip_badge_ = XUI::CreateButton(140, 20, 0, 0, false, ResPath::GetMainui("role_head_vip"));
  if (vip_badge_) {
    vip_badge_->addClickEventListener([] {
      if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Vip);
    });
    textures.addChild(vip_badge_);
  }
  if (auto label = XUI::CreateImageView(130, 20, ResPath::GetMainui("vip_icon"))) textures.addChild(label, 1);
  vip_rank_ = XUI::CreateImageView(155, 20, VipIcon(0));
  if (vip_rank_) textures.addChild(vip_rank_, 1);
  // The grade is read here too because the role info may have arrived before these widgets
  // existed.
  SetVipRank(RoleData::Instance != nullptr
                 ? static_cast<int>(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_VIP_GRADE, true))
                 : 0);

  buff_button_ = XUI::CreateButton(190, 20, 0, 0, false, ResPath::GetMainui("word_buff"));
  if (buff_button_) {
    buff_button_->addClickEventListener([this] { OnClickBuff(); });
    textures.addChild(buff_button_);
  }
  if (auto label = XUI::CreateImageView(185, 20, ResPath::GetMainui("word_buff_text")))
    textures.addChild(label, 1);
  buff_count_ = XUI::CreateImageView(200, 20, VipIcon(0));
  if (buff_count_) textures.addChild(buff_count_, 1);

  atk_button_ = XUI::CreateButton(240, 20, 0, 0, false, ResPath::GetMainui("atk_mode_0"));
  if (atk_button_) {
    atk_button_->addClickEventListener([this] { OnClickAttackMode(); });
    textures.addChild(atk_button_);
  }
  gm_button_ = XUI::CreateButton(285, 20, 0, 0, false, ResPath::GetMainui("word_buff"));
  if (gm_button_) {
    // Stays hidden until OnRecvMainRoleInfo has compared the role's GM level.
    gm_button_->setVisible(false);
    gm_button_->addClickEventListener([] {
      if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::GmView);
    });
    textures.addChild(gm_button_);
  }

  hp_bar_ = XUI::CreateLoadingBar(200, 75, ResPath::GetMainui("loading_hp"));
  if (hp_bar_) textures.addChild(hp_bar_);
  hp_text_ = text(200, 75, 180);
  mp_bar_ = XUI::CreateLoadingBar(200, 52, ResPath::GetMainui("loading_mp"));
  if (mp_bar_) textures.addChild(mp_bar_);
  mp_text_ = text(200, 52, 180);
  // Has to follow the creation of the count picture: without it RefreshBuffs returns before it
  // records a count.
  RefreshBuffs();

  target_head_.Init(root);
}

GuideTarget MainuiHeadbar::OnGetUiNode(std::string_view node_name) {
  if (node_name != ROLE_ICON_NODE || !head_bg_) return {};
  return {.node = head_bg_.get(), .can_highlight = true};
}

Node* MainuiHeadbar::GetMainRoleBtn() const {
  return head_bg_.get();
}

// Role values.

void MainuiHeadbar::SetMainRoleCapability(double power) {
  // The digits change at once; what follows concerns the effect for a change of power.
  if (capability_) capability_->SetNumber(static_cast<int64_t>(power));
  // Stored before the test for a running wait, so that changes during the wait still reach the
  // timer's callback.
  last_capability_ = power;
  if (SceneText::Instance == nullptr || capability_pending_) return;
  // The baseline lives in SceneText, not in this object, and a negative value means that none has
  // been set yet.
  double& baseline = SceneText::Instance->CapabilityEffect.old_role_capability;
  capability_pending_ = true;
  if (baseline < 0) {
    // The first values of a session come in a burst: the baseline settles for two seconds, without effect.
    baseline = power;
    capability_timer_ = GlobalTimerQuest->AddDelayTimer(
        [this] {
          capability_pending_ = false;
          // Asks for the power as it stands after the burst. If it reads 0, the first value stays
          // as the baseline.
          const double now =
              RoleData::Instance != nullptr ? RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BATTLE_POWER) : 0;
          if (now != 0 && SceneText::Instance != nullptr)
            SceneText::Instance->CapabilityEffect.old_role_capability = now;
        },
        CAPABILITY_SETTLE_SECONDS);
    return;
  }
  // The first change starts the wait and later ones only replace the stored power. A change to
  // 1100, then one to 1250 after 0.3 seconds, gives a single effect call with 1250 at 0.5 seconds.
  capability_timer_ = GlobalTimerQuest->AddDelayTimer(
      [this] {
        capability_pending_ = false;
        if (SceneText::Instance != nullptr) SceneText::Instance->PlayCapabilityChangeEffect(last_capability_);
      },
      CAPABILITY_GATHER_SECONDS);
}

void MainuiHeadbar::SetMainRoleLevel(int level) {
  if (level_label_) level_label_->setString(std::to_string(level));
}

void MainuiHeadbar::SetMainRoleHp(double hp, double max_hp) {
  // The text is required because the rules take it by reference; the bar may be missing and is
  // passed as a pointer.
  if (hp_text_) MainuiHeadRules::SetOwnBar(hp_bar_.get(), *hp_text_, hp, max_hp);
}

void MainuiHeadbar::SetMainRoleMp(double mp, double max_mp) {
  if (mp_text_) MainuiHeadRules::SetOwnBar(mp_bar_.get(), *mp_text_, mp, max_mp);
}

void MainuiHeadbar::UpdateMainRoleAvatar() {
  if (!head_image_ || RoleData::Instance == nullptr) return;
  if (AvatarManager::Instance == nullptr) return;
  const RoleData& role = *RoleData::Instance;
  AvatarManager::Instance->UpdateAvatarImg(*head_image_, role.role_vo.RoleId(),
                                           static_cast<int>(role.GetAttr(OBJ_ATTR::ACTOR_PROF)), true, false,
                                           static_cast<int>(role.GetAttr(OBJ_ATTR::ACTOR_SEX)));
}

void MainuiHeadbar::SetVipRank(int grade) {
  if (vip_rank_) vip_rank_->loadTexture(VipIcon(grade));
}

void MainuiHeadbar::OnRecvMainRoleInfo() {
  if (RoleData::Instance == nullptr) return;
  const RoleData& role = *RoleData::Instance;
  SetAttackMode(static_cast<int>(role.GetAttr(OBJ_ATTR::ACTOR_PK_MODE)));
  SetVipRank(static_cast<int>(role.GetAttr(OBJ_ATTR::ACTOR_VIP_GRADE, true)));
  // The level must exceed GM_BUTTON_LEVEL; an equal level keeps the button hidden.
  if (gm_button_) gm_button_->setVisible(role.GetAttr(OBJ_ATTR::ACTOR_GM_LEVEL) > GM_BUTTON_LEVEL);
}

void MainuiHeadbar::OnMainRoleChange(int slot, double value) {
  // Runs for a change of any attribute, not just of buffs, and so relies on RefreshBuffs to skip
  // the picture when the count is the same.
  RefreshBuffs();
  if (slot == OBJ_ATTR::ACTOR_VIP_GRADE) SetVipRank(static_cast<int>(value));
}

// Buffs.

void MainuiHeadbar::RefreshBuffs() {
  // An open panel is rebuilt before the count is compared, since one buff may replace another
  // without changing the number.
  if (IsBuffPanelShown()) RebuildBuffPanel();
  const int shown = MainuiBuffGroups::ShownCount(MainuiBuffGroups::CountGroups(MainRoleBuffs()));
  // Loads the picture only when the count differs. Without the widget the count is not recorded,
  // so the first call after its creation still compares against the old one.
  if (shown == shown_buff_count_ || !buff_count_) return;
  shown_buff_count_ = shown;
  buff_count_->loadTexture(VipIcon(shown));
}

void MainuiHeadbar::OnClickBuff() {
  if (!buff_layer_) {
    CreateBuffPanel();
  } else {
    buff_layer_->setVisible(!buff_layer_->isVisible());
  }
  // A panel just created or shown again holds no cells or old ones; this call fills it. After
  // hiding, it updates the count alone.
  RefreshBuffs();
}

bool MainuiHeadbar::IsBuffPanelShown() const {
  return buff_layer_ && buff_layer_->isVisible();
}

void MainuiHeadbar::CreateBuffPanel() {
  const Size screen = root_ != nullptr ? root_->GetContentSize() : Size{960, 640};
  buff_layer_ = XUI::CreateLayout(0, 0, screen.width, screen.height);
  // Placed by its lower-left corner, as the offset below counts: centred, it would lie off the screen.
  buff_layer_->setAnchorPoint({0, 0});
  buff_layer_->setTouchEnabled(true);
  buff_layer_->addClickEventListener([this] { buff_layer_->setVisible(false); });
  // With its upper-left anchor the background hangs from the lower edge of the block, under the
  // buff button. It starts one row high and RebuildBuffPanel sets the real height.
  buff_bg_ = XUI::CreateImageViewScale9(buff_button_ ? buff_button_->getPositionX() : 190,
                                        screen.height - BLOCK_SIZE.height, BUFF_CELL * BUFF_COLUMNS,
                                        BUFF_CELL, ResPath::GetCommon("common_bg"));
  if (buff_bg_) {
    buff_bg_->setAnchorPoint({0, 1});
    buff_bg_->setTouchEnabled(true);  // Touches on the panel do not close it.
    buff_bg_->addTouchEventListener([this](Widget&, XuiTouchEventType type, const Touch& touch) {
      OnBuffTouch(type, touch.getLocation());
    });
    buff_layer_->addChild(buff_bg_);
  }
  block_->EffectLayout().addChild(buff_layer_);
  // The block's layers stand at the top-left corner of the screen; the screen-wide layer covers the screen.
  buff_layer_->setPosition({0, BLOCK_SIZE.height - screen.height});
}

void MainuiHeadbar::RebuildBuffPanel() {
  if (!buff_bg_) return;
  buff_groups_.Regroup(MainRoleBuffs());
  // Cells are kept and reused. Hiding them first leaves the surplus invisible when there are fewer
  // groups than before.
  for (const auto& cell : buff_cells_) cell->setVisible(false);
  const int count = buff_groups_.GetGroupCount();
  // Rounds up and keeps at least one row. With 5 columns, 6 groups give (6 + 4) / 5 = 2 rows, and
  // 0 groups still give 1.
  const int rows = std::max(1, (count + BUFF_COLUMNS - 1) / BUFF_COLUMNS);
  const Size size{BUFF_CELL * BUFF_COLUMNS, BUFF_CELL * rows};
  buff_bg_->setContentSize(size);
  cell_groups_.assign(static_cast<size_t>(count), 0);
  size_t index = 0;
  for (const MainuiBuffGroups::Group& group : buff_groups_.GetGroups()) {
    // The index grows by one per group, so at most one new cell is needed at a time.
    if (buff_cells_.size() <= index) {
      auto cell = XUI::CreateImageView(0, 0, ResPath::GetBuff("99"), false);
      if (!cell) return;
      buff_bg_->addChild(cell);
      buff_cells_.push_back(cell);
    }
    const int column = static_cast<int>(index) % BUFF_COLUMNS;
    const int row = static_cast<int>(index) / BUFF_COLUMNS;
    XImage& cell = *buff_cells_[index];
    cell.setVisible(true);
    // A cell stands for a whole group and shows the icon of its first entry, which requires that a
    // group is not empty.
    cell.loadTexture(ResPath::GetBuff(std::to_string(group.entries.front()->buff_icon)), false);
    // Cells are placed by their centres and y grows upward, so rows are counted down from the
    // panel's height. With cells of 40 and two rows, row 0 lies at 80 - 0 - 20 = 60 and row 1 at
    // 20.
    cell.setPosition({BUFF_CELL * column + BUFF_CELL / 2, size.height - BUFF_CELL * row - BUFF_CELL / 2});
    cell_groups_[index] = group.buff_group;
    ++index;
  }
  // Here -1 means that no tip is open. With 2 groups left, a tip on cell 2 closes, while one on
  // cell 1 stays open.
  if (tip_cell_ >= count) {
    tip_cell_ = -1;
    if (TipsCtrl::Instance != nullptr) TipsCtrl::Instance->CloseBuffTip();
  }
}

void MainuiHeadbar::OnBuffTouch(XuiTouchEventType type, Vec2 point) {
  if (TipsCtrl::Instance == nullptr || !buff_bg_) return;
  // Lifting the finger closes the tip and forgets its cell, so touching the same cell again opens
  // it anew.
  if (type == XuiTouchEventType::Ended || type == XuiTouchEventType::Canceled) {
    tip_cell_ = -1;
    TipsCtrl::Instance->CloseBuffTip();
    return;
  }
  // Bounding boxes are in the coordinates of the parent, so the touch point is converted to the
  // panel's space first.
  const Vec2 local = buff_bg_->convertToNodeSpace(point);
  // The pool of cells may be longer than the list of groups, hence both limits. If no cell is hit,
  // a tip already open stays until another cell is touched or the touch ends.
  for (size_t i = 0; i < buff_cells_.size() && i < buff_groups_.GetGroups().size(); ++i) {
    if (!buff_cells_[i]->isVisible() || !buff_cells_[i]->getBoundingBox().containsPoint(local)) continue;
    // Small movements within a cell would otherwise rebuild and reopen the same tip.
    if (static_cast<int>(i) == tip_cell_) return;
    tip_cell_ = static_cast<int>(i);
    std::vector<BuffTipRecord> records;
    for (const BuffEntry* entry : buff_groups_.GetGroups()[i].entries) {
      // The time is worked out from the current time when the tip opens, so the record holds a
      // snapshot.
      records.push_back({.buff_id = entry->effect_id,
                         .buff_type = entry->buff_type,
                         .buff_group = entry->buff_group,
                         .buff_name = entry->buff_name,
                         .buff_time = entry->BuffTime(NOW_TIME),
                         .buff_value = entry->BuffValue()});
    }
    TipsCtrl::Instance->OpenBuffTip(records);
    return;
  }
}

std::vector<MainuiHeadbar::BuffCell> MainuiHeadbar::GetShownBuffCells() const {
  std::vector<BuffCell> cells;
  // Positions pair with the group ids by index; hidden cells from an earlier, larger panel are
  // skipped.
  for (size_t i = 0; i < buff_cells_.size() && i < cell_groups_.size(); ++i) {
    if (buff_cells_[i]->isVisible()) cells.push_back({cell_groups_[i], buff_cells_[i]->getPosition()});
  }
  return cells;
}

Size MainuiHeadbar::GetBuffPanelSize() const {
  return buff_bg_ ? buff_bg_->getContentSize() : Size{};
}

// Attack mode.

void MainuiHeadbar::SetAttackMode(int mode) {
  // The mode is recorded even before the button exists; only the picture depends on the widget.
  attack_mode_ = mode;
  if (atk_button_) atk_button_->loadTextureNormal(ResPath::GetMainui(fmt::format("atk_mode_{}", mode)));
}

bool MainuiHeadbar::IsAttackPanelShown() const {
  return atk_layer_ && atk_layer_->isVisible();
}

void MainuiHeadbar::OnClickAttackMode() {
  // The rows do not depend on role data, so showing the panel again needs no refresh, unlike the
  // buff panel.
  if (!atk_layer_) {
    CreateAttackPanel();
  } else {
    atk_layer_->setVisible(!atk_layer_->isVisible());
  }
}

void MainuiHeadbar::CreateAttackPanel() {
  const Size screen = root_ != nullptr ? root_->GetContentSize() : Size{960, 640};
  atk_layer_ = XUI::CreateLayout(0, 0, screen.width, screen.height);
  atk_layer_->setAnchorPoint({0, 0});
  atk_layer_->setTouchEnabled(true);
  atk_layer_->addClickEventListener([this] { atk_layer_->setVisible(false); });
  // The height follows MODE_COUNT, giving one row for each mode from 0 up.
  const Size panel{MODE_ROW_WIDTH, MODE_ROW_HEIGHT * MODE_COUNT};
  auto bg = XUI::CreateImageViewScale9(atk_button_ ? atk_button_->getPositionX() : 240,
                                       screen.height - BLOCK_SIZE.height, panel.width, panel.height,
                                       ResPath::GetCommon("common_bg"));
  if (bg) {
    bg->setAnchorPoint({0, 1});
    bg->setTouchEnabled(true);
    atk_layer_->addChild(bg);
    const std::vector<std::string> texts = Language::List("Mainui", "AttackModeText");
    for (int mode = 0; mode < MODE_COUNT; ++mode) {
      // Mode 0 is the top row. The upper edge of mode 2 lies 80 below the panel's top and its
      // lower-left corner 120 below.
      const double top = panel.height - MODE_ROW_HEIGHT * mode;
      auto row = XUI::CreateLayout(0, top - MODE_ROW_HEIGHT, MODE_ROW_WIDTH, MODE_ROW_HEIGHT);
      row->setAnchorPoint({0, 0});  // Stacked by their lower-left corners, from the panel's top down.
      row->setTouchEnabled(true);
      // The mode is captured by value because the loop variable is gone when the click comes.
      row->addClickEventListener([this, mode] { ChooseAttackMode(mode); });
      if (auto image = XUI::CreateImageView(30, 20, ResPath::GetMainui(fmt::format("atk_mode_{}", mode)))) {
        row->addChild(image);
      }
      const size_t at = static_cast<size_t>(mode);
      // A text list shorter than MODE_COUNT leaves the remaining labels empty; their rows still
      // work.
      auto label = XUI::CreateText(MODE_LABEL_X, 20, MODE_ROW_WIDTH - MODE_LABEL_X - 10, 30,
                                   at < texts.size() ? texts[at] : std::string(), {.font_size = 18});
      label->setAnchorPoint({0, 0.5});
      row->addChild(label);
      if (auto line = XUI::CreateImageView(MODE_ROW_WIDTH / 2, 0, ResPath::GetMainui("task_line")))
        row->addChild(line);
      bg->addChild(row);
    }
  }
  block_->EffectLayout().addChild(atk_layer_);
  // The same shift as for the buff layer brings this layer from the block's corner to the
  // screen's.
  atk_layer_->setPosition({0, BLOCK_SIZE.height - screen.height});
}

void MainuiHeadbar::ChooseAttackMode(int mode) {
  // Captured by value, since the alert keeps a copy of this function after ChooseAttackMode has
  // returned.
  const auto send = [this, mode] {
    MainuiCtrl::SendSetAttackMode(mode);
    if (atk_layer_) atk_layer_->setVisible(false);
  };
  // Changing to peace, or changing without newbie protection, is sent at once. Otherwise the
  // player must confirm first, and the mode panel stays open until then.
  if (mode == GameEnum::ATTACK_MODE_PEACE || !MainuiBuffGroups::HasNewbieProtection(MainRoleBuffs())) {
    send();
    return;
  }
  if (!mode_alert_) mode_alert_ = NewView<Alert>();
  // The alert is reused, so its confirm function is set again on each opening; the old one would
  // send the mode chosen before.
  mode_alert_->SetLableString(Language::Text("Common", "XinshouModeChangeTips"));
  mode_alert_->SetOkFunc([send](bool, const AnyValue&) { send(); });
  mode_alert_->Open();
}

// Red dots.

void MainuiHeadbar::HeadbarRemindGroupChange(std::string_view group, int sum) {
  Node* host = nullptr;
  std::optional<Vec2> position;
  if (group == RemindGroupName::VipView && vip_badge_) {
    host = vip_badge_.get();
    const Size size = vip_badge_->getContentSize();
    // Puts the dot near the upper-right corner: a badge of 40 by 30 gives (37, 27).
    position = Vec2{size.width - VIP_DOT_INSET, size.height - VIP_DOT_INSET};
  } else if (group == RemindGroupName::RoleView && head_image_) {
    host = head_image_.get();
    position = ROLE_DOT;
  } else {
    return;
  }
  // The map holds at most one dot per group. A sum going from 0 to 2 creates it, from 2 to 5
  // leaves it alone, and back to 0 removes it.
  const auto found = red_dots_.find(group);
  if (sum > 0 && found == red_dots_.end()) {
    red_dots_.emplace(std::string(group), CommonFunc::CreateRemindEffect(*host, 1, position));
  } else if (sum <= 0 && found != red_dots_.end()) {
    // The effect is removed before the entry is erased, because erasing invalidates the iterator
    // that leads to it.
    CommonFunc::RemonveRemindEffect(found->second.get());
    red_dots_.erase(found);
  }
}

// Relive ring.

void MainuiHeadbar::UpdateReliveRingCDLabel(int cd_time) {
  // A new value takes effect even while the countdown runs; the timer is not restarted and goes on
  // in its rhythm.
  relive_left_ = cd_time;
  if (cd_time > 0) {
    // The label first changes at the first tick. From 3 it shows 2 and then 1, and the third tick
    // reaches 0, stops the timer and clears the text.
    if (!relive_timer_.IsActive()) relive_timer_ = GlobalTimerQuest->AddRunQuest([this] { TickRelive(); }, 1);
    return;
  }
  relive_timer_.Reset();
  if (relive_label_) relive_label_->setString({});
}

void MainuiHeadbar::TickRelive() {
  --relive_left_;
  if (relive_left_ > 0) {
    if (relive_label_) {
      relive_label_->setString(
          Language::Format("Mainui", "FuhuoCD", TimeUtil::FormatSecond2MS(relive_left_)));
    }
    return;
  }
  // Once the timer is inactive, the next cooldown can start a new one.
  relive_timer_.Reset();
  if (relive_label_) relive_label_->setString({});
}

}  // namespace ostrel
