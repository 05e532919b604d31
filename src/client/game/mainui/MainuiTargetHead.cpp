/*
 * Shows the selected target in a block at the top of the screen, with one head for roles and one
 * for bosses. A selection event is read into a HeadTarget, and Select keeps its id and kind, fills
 * the matching head and fires TARGET_HEAD_CHANGE. Later attribute events are matched against the
 * kept id and refresh just the bar or owner they concern. Death, deletion, a scene change and the
 * close button lead back to Select with no target. Init makes the nodes, and the methods that fill
 * them do nothing before it.
 */
#include "client/game/mainui/MainuiTargetHead.h"

#include <fmt/core.h>

#include "client/events/OtherEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/ResPath.h"
#include "client/game/mainui/MainuiData.h"
#include "client/game/mainui/MainuiHeadRules.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/scene/sceneobj/Role.h"
#include "client/gameui/XUI.h"
#include "client/gameui/displays/RoleHeadCell.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/systool/EventSystem.h"
#include "engine/base/TableFlag.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr Size BLOCK_SIZE{300, 120};
constexpr double BLOCK_LEFT = 400;
constexpr int BLOCK_Z = -1;
constexpr double SMALL_FONT = 18;
constexpr double FONT = 20;
constexpr Size BOSS_BAR{348, 17};
constexpr double REWARD_SCALE = 0.5;
constexpr double HEAD_SCALE = 0.8;
constexpr double REWARD_STEP = 42;

}  // namespace

// Copies what the heads need, so that no pointer to the scene object is kept. Objects other than
// roles and bosses, ordinary monsters among them, keep the kind a new HeadTarget has and get no
// name.
HeadTarget HeadTarget::Read(const SceneObj& obj) {
  HeadTarget target;
  const BaseVo& vo = obj.GetVo();
  target.obj_id = obj.GetObjId();
  target.level = static_cast<int>(obj.GetAttr(OBJ_ATTR::CREATURE_LEVEL));
  target.hp = obj.GetAttr(OBJ_ATTR::CREATURE_HP);
  target.max_hp = obj.GetAttr(OBJ_ATTR::CREATURE_MAX_HP);
  target.mp = obj.GetAttr(OBJ_ATTR::CREATURE_MP);
  target.max_mp = obj.GetAttr(OBJ_ATTR::CREATURE_MAX_MP);
  if (obj.GetType() == SceneObjType::Role) {
    target.kind = Kind::Role;
    target.name = vo.name;
    target.role_id = static_cast<int64_t>(obj.GetAttr(OBJ_ATTR::ENTITY_ID));
    target.prof = static_cast<int>(obj.GetAttr(OBJ_ATTR::ACTOR_PROF));
    target.sex = static_cast<int>(obj.GetAttr(OBJ_ATTR::ACTOR_SEX));
  } else if (const auto* monster = dynamic_cast<const Monster*>(&obj);
             monster != nullptr && obj.GetType() == SceneObjType::Monster && monster->IsBoss()) {
    target.kind = Kind::Boss;
    target.name = monster->GetName();
    target.monster_id = static_cast<int>(vo.GetNumber("monster_id"));
    target.ascription = vo.GetText("ascription");
  }
  return target;
}

MainuiTargetHead::MainuiTargetHead() {
  namespace O = ObjectEventType;
  // A null object means that nothing is selected; the close button sends just that.
  bindings_.push_back(GlobalEventSystem->Bind(O::BE_SELECT, [this](SceneObj* obj, const std::string&) {
    Select(obj != nullptr ? std::optional<HeadTarget>(HeadTarget::Read(*obj)) : std::nullopt);
  }));
  bindings_.push_back(GlobalEventSystem->Bind(O::OBJ_DEAD, [this](int64_t obj_id) { OnObjGone(obj_id); }));
  bindings_.push_back(
      GlobalEventSystem->Bind(O::OBJ_DELETE, [this](SceneObj& obj) { OnObjGone(obj.GetObjId()); }));
  bindings_.push_back(GlobalEventSystem->Bind(
      O::OBJ_ATTR_CHANGE, [this](SceneObj& obj, const O::ObjAttrKey& key, const VoValue& value) {
        // Attribute events can concern other objects too, so the id is checked before all the
        // values are read.
        if (!target_id_ || obj.GetObjId() != *target_id_) return;
        const std::string* text = std::get_if<std::string>(&value);
        // Numbers are read afresh from the object; a text value is passed along because the
        // owner's name is taken from it.
        OnAttrChange(HeadTarget::Read(obj), key,
                     text != nullptr ? std::optional<std::string>(*text) : std::nullopt);
      }));
  bindings_.push_back(GlobalEventSystem->Bind(SceneEventType::SCENE_CHANGE_COMPLETE,
                                              [this](int, int) { Select(std::nullopt); }));
}

MainuiTargetHead::~MainuiTargetHead() {
  // The cells go first, while the block that holds their views still exists; the block then leaves
  // its parent. Without Init block_ is null and there is nothing to remove.
  for (auto& cell : reward_cells_) cell.reset();
  head_cell_.reset();
  if (block_) block_->RemoveFromParent();
}

void MainuiTargetHead::Init(MainuiMultiLayout& root) {
  const Size screen = root.GetContentSize();
  block_ = MainuiMultiLayout::CreateMultiLayout(BLOCK_LEFT, screen.height, {0, 1}, BLOCK_SIZE, root, BLOCK_Z);
  // Both heads cover the same area of the block, so at most one may be visible; Select calls
  // HideHeads before it fills either.
  role_head_ = MainuiMultiLayout::CreateMultiLayout(0, 0, {0, 0}, BLOCK_SIZE, *block_);
  boss_head_ = MainuiMultiLayout::CreateMultiLayout(0, 0, {0, 0}, BLOCK_SIZE, *block_);
  const auto text = [](MainuiMultiLayout& head, double x, double y, double size) {
    auto node = XUI::CreateText(x, y, 200, 24, {}, {.font_size = size, .is_outline = true});
    head.TextLayout().addChild(node);
    return node;
  };
  const auto bar = [](MainuiMultiLayout& head, double x, double y, const std::string& image) {
    auto node = XUI::CreateLoadingBar(x, y, ResPath::GetMainui(image));
    if (node) head.TextureLayout().addChild(node);
    return node;
  };

  MainuiMultiLayout& role = *role_head_;
  if (auto bg = XUI::CreateImageView(150, 60, ResPath::GetMainui("mainrole_head_bg")))
    role.TextureLayout().addChild(bg);
  head_cell_ = std::make_unique<RoleHeadCell>();
  head_cell_->SetAnchorPoint(0.5, 0.5);
  head_cell_->SetPosition(50, 60);
  head_cell_->GetView()->setScale(HEAD_SCALE);
  head_cell_->AddClickEventListener({});
  role.TextureLayout().addChild(head_cell_->GetView());
  close_ = XUI::CreateButton(285, 105, 0, 0, false, ResPath::GetCommon("002"));
  if (close_) {
    // Fires the selection event with no object instead of calling Select, so other listeners can
    // learn of it as well.
    close_->addClickEventListener([] {
      if (GlobalEventSystem != nullptr)
        GlobalEventSystem->Fire(ObjectEventType::BE_SELECT, nullptr, std::string("close"));
    });
    role.TextLayout().addChild(close_);
  }
  role_hp_ = bar(role, 190, 62, "loading_hp");
  role_hp_text_ = text(role, 190, 62, SMALL_FONT);
  role_mp_ = bar(role, 190, 38, "loading_mp");
  role_mp_text_ = text(role, 190, 38, SMALL_FONT);
  if (auto bg = XUI::CreateImageView(90, 22, ResPath::GetMainui("level_bg")))
    role.TextureLayout().addChild(bg);
  role_level_ = text(role, 90, 22, SMALL_FONT);
  role_name_ = text(role, 190, 90, FONT);

  MainuiMultiLayout& boss = *boss_head_;
  if (auto bg = XUI::CreateImageView(150, 60, ResPath::GetMainui("monster_hp_bg")))
    boss.TextureLayout().addChild(bg);
  if (auto frame = XUI::CreateImageView(50, 60, ResPath::GetMainui("monster_head")))
    boss.TextureLayout().addChild(frame, 1);
  boss_hp_ = XUI::CreateLoadingBar(200, 62, ResPath::GetMainui("loading_hp"), true, {}, true, BOSS_BAR.width,
                                   BOSS_BAR.height);
  if (boss_hp_) {
    boss_hp_->setPercent(100);
    boss.TextureLayout().addChild(boss_hp_);
  }
  boss_hp_text_ = text(boss, 200, 62, FONT);
  boss_face_ = XUI::CreateImageView(50, 60, ResPath::GetRoleHead("boss_0"), false);
  if (boss_face_) {
    // Hidden until FillBoss has loaded the picture of the selected boss.
    boss_face_->setVisible(false);
    boss.TextureLayout().addChild(boss_face_);
  }
  boss_name_ = text(boss, 160, 90, FONT);
  boss_owner_ = text(boss, 290, 90, FONT);
  boss_owner_->setHorizontalAlignment(TextHAlignment::RIGHT);
  boss_level_ = text(boss, 50, 15, FONT);
  boss_level_->setString("99");
  for (size_t i = 0; i < reward_cells_.size(); ++i) {
    reward_cells_[i] = std::make_unique<BaseCell>();
    BaseCell& cell = *reward_cells_[i];
    cell.SetAnchorPoint(0.5, 0.5);
    // The cells stand 42 apart: at x 110, 152, 194 and so on.
    cell.SetPosition(110 + REWARD_STEP * static_cast<double>(i), 25);
    cell.GetView()->setScale(REWARD_SCALE);
    cell.SetVisible(false);
    boss.TextLayout().addChild(cell.GetView());
  }
  HideHeads();
}

// Can be false with a role selected, since FillRole keeps the head hidden while RoleData masks it.
bool MainuiTargetHead::IsRoleHeadShown() const {
  return role_head_ && role_head_->TextureLayout().isVisible();
}

bool MainuiTargetHead::IsBossHeadShown() const {
  return boss_head_ && boss_head_->TextureLayout().isVisible();
}

// Checks both pointers because a selection event can arrive before Init.
void MainuiTargetHead::HideHeads() {
  if (role_head_) role_head_->SetVisible(false);
  if (boss_head_) boss_head_->SetVisible(false);
}

void MainuiTargetHead::Select(const std::optional<HeadTarget>& target) {
  // The same id again, or no target when none is kept, changes nothing and fires nothing. The id
  // of an Other target is never kept, so selecting one gets past this line and clears the heads.
  if (target ? target_id_ == target->obj_id : !target_id_) return;
  HideHeads();
  const bool shows_head = target && target->kind != HeadTarget::Kind::Other;
  if (shows_head) {
    target_id_ = target->obj_id;
    target_kind_ = target->kind;
    if (target->kind == HeadTarget::Kind::Role) {
      FillRole(*target);
    } else {
      FillBoss(*target);
    }
  } else {
    target_id_.reset();
    target_kind_ = HeadTarget::Kind::Other;
  }
  // Fired last, when id, kind and head are up to date. The flag tells that a role or boss is
  // selected, even if a masked role head stays hidden.
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(OtherEventType::TARGET_HEAD_CHANGE, shows_head);
}

void MainuiTargetHead::OnObjGone(int64_t obj_id) {
  // Ids other than the kept one are ignored. Clearing forgets the id, so a deletion that follows
  // the death does nothing more.
  if (target_id_ && *target_id_ == obj_id) Select(std::nullopt);
}

void MainuiTargetHead::FillRole(const HeadTarget& target) {
  if (!role_head_) return;
  // A masked head is filled all the same, just not shown.
  role_head_->SetVisible(!RoleData::IsMaskRoleHeadBar());
  role_name_->setString(target.name);
  role_level_->setString(std::to_string(target.level));
  head_cell_->SetRoleInfo(static_cast<uint32_t>(target.role_id), target.name, target.prof, true, target.sex);
  MainuiHeadRules::SetTargetBar(role_hp_.get(), *role_hp_text_, target.hp, target.max_hp);
  MainuiHeadRules::SetTargetBar(role_mp_.get(), *role_mp_text_, target.mp, target.max_mp);
}

void MainuiTargetHead::FillBoss(const HeadTarget& target) {
  if (!boss_head_) return;
  boss_head_->SetVisible(true);
  boss_name_->setString(target.name);
  boss_owner_->setString(OwnerText(target.ascription));
  boss_level_->setString(std::to_string(target.level));
  MainuiHeadRules::SetTargetBar(boss_hp_.get(), *boss_hp_text_, target.hp, target.max_hp);
  // Without a row, or with a faceId of 0 or less, the picture is boss_0; a faceId of 12 loads
  // boss_12.
  const std::optional<Json> row = MainuiData::GetMonsterHeadCfg(target.monster_id);
  const int face = row ? (*row)["faceId"].AsInt(0) : 0;
  if (boss_face_) {
    boss_face_->loadTexture(ResPath::GetRoleHead(fmt::format("boss_{}", face > 0 ? face : 0)), false);
    boss_face_->setVisible(true);
  }
  // Emptied first, so a boss without rewards does not show those of the one before.
  rewards_.clear();
  if (const std::optional<Json> awards = MainuiData::GetMonsterRewardCfg(target.monster_id); awards) {
    for (const Json& award : awards->Items()) {
      if (rewards_.size() == REWARD_CELLS) break;
      rewards_.push_back(
          {.id = award["id"].AsInt(0), .bind = TableFlag(award["bind"]), .count = award["count"].AsInt(0)});
    }
  }
  // Goes through the cells, not the rewards: with two rewards, cells 0 and 1 are filled and the
  // others are hidden and emptied of the previous boss's items.
  for (size_t i = 0; i < reward_cells_.size(); ++i) {
    BaseCell& cell = *reward_cells_[i];
    const bool shown = i < rewards_.size();
    cell.SetVisible(shown);
    if (shown) {
      cell.SetData(
          CellItem{.item_id = rewards_[i].id, .num = rewards_[i].count, .is_bind = rewards_[i].bind != 0});
    } else {
      cell.ClearData();
    }
  }
}

void MainuiTargetHead::OnAttrChange(const HeadTarget& now, const ObjectEventType::ObjAttrKey& key,
                                    const std::optional<std::string>& text) {
  // role_head_ stands for Init having run, which also makes the texts used unchecked below.
  if (!target_id_ || now.obj_id != *target_id_ || !role_head_) return;
  // The key is either a name or a slot number. Of the names just a boss's ascription matters, and
  // a value that is no text empties the label.
  if (const std::string* name = std::get_if<std::string>(&key)) {
    if (*name == "ascription" && target_kind_ == HeadTarget::Kind::Boss)
      boss_owner_->setString(OwnerText(text.value_or("")));
    return;
  }
  const int slot = std::get<int>(key);
  // Select keeps an id only for roles and bosses, so whatever is not a role here is a boss. A
  // change of either the current or the maximum value sets the bar from both.
  const bool is_role = target_kind_ == HeadTarget::Kind::Role;
  if (slot == OBJ_ATTR::CREATURE_HP || slot == OBJ_ATTR::CREATURE_MAX_HP) {
    if (is_role) {
      MainuiHeadRules::SetTargetBar(role_hp_.get(), *role_hp_text_, now.hp, now.max_hp);
    } else {
      MainuiHeadRules::SetTargetBar(boss_hp_.get(), *boss_hp_text_, now.hp, now.max_hp);
    }
  } else if ((slot == OBJ_ATTR::CREATURE_MP || slot == OBJ_ATTR::CREATURE_MAX_MP) && is_role) {
    // The boss head has no such bar, so the change counts only for a role.
    MainuiHeadRules::SetTargetBar(role_mp_.get(), *role_mp_text_, now.mp, now.max_mp);
  }
}

// "Red" gives "(Red)"; an empty name gives an empty text, not "()".
std::string MainuiTargetHead::OwnerText(const std::string& ascription) {
  return ascription.empty() ? std::string() : "(" + ascription + ")";
}

}  // namespace ostrel
