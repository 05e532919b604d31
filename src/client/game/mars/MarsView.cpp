/*
 * Shows the war-pet roster as a list, with the chosen pet's attributes, picture, skills and action
 * button beside it. Opening the window requests the roster; the data arrives through MarsCtrl,
 * whose flush refills the list from MarsData. CheckSelectIndex picks a pet worth showing, and
 * onPetListSelect remembers its position and fills the panel. The action button sends one request
 * for the pet's next state, in some cases after a confirmation. Two numbers must be kept apart: a
 * position in the roster and a pet id, which is a position in the pet table.
 */
#include "client/game/mars/MarsView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/mars/MarsCtrl.h"
#include "client/game/tips/SkillTipView.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr Color3B CAN_ACTIVATE{0, 255, 0};
constexpr Color3B CANNOT_ACTIVATE{255, 223, 60};
constexpr double PET_INTERVAL = -12, ATTR_INTERVAL = 2;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

MarsData* Store() { return MarsData::Instance; }

std::string CondText(const MarsCond& cond) {
  switch (cond.type) {
    case Mars_cond_def::LEVEL: return Language::Format("Mars", "Cond_level", cond.value);
    case Mars_cond_def::YB: return Language::Format("Mars", "Cond_YB", cond.value);
    case Mars_cond_def::VIP: return Language::Format("Mars", "Cond_VIP", cond.value);
    case Mars_cond_def::LOGIN: return Language::Format("Mars", "Cond_login", cond.value);
  }
  // Reached only by a value outside the enum.
  return {};
}

}  // namespace

// The roster's items.

std::pair<std::string, bool> PetCellItem::ConditionText(const WarPet& pet) {
  const PetRow* row = Store() != nullptr ? Store()->Row(static_cast<int>(pet.id)) : nullptr;
  // An unlocked pet needs no condition, and a pet without a table row has none to show; both get
  // an empty label.
  if (pet.state != Mars_state::NONE || row == nullptr) return {"", true};
  if (Store()->CanActive(row->cond)) {
    std::string text;
    // Once activation is possible the conditions are no longer listed, except a leading YB one,
    // whose amount stays visible.
    if (!row->cond.empty() && row->cond.front().type == Mars_cond_def::YB) text = CondText(row->cond.front());
    return {text + Language::Text("Mars", "Cond_Lb1"), true};
  }
  std::string text;
  // Cond_Lb2 goes between conditions and Cond_Lb1 after the last. Two conditions thus read: first,
  // Cond_Lb2, second, Cond_Lb1.
  for (const MarsCond& cond : row->cond) {
    if (!text.empty()) text += Language::Text("Mars", "Cond_Lb2");
    text += CondText(cond);
  }
  return {text + Language::Text("Mars", "Cond_Lb1"), false};
}

void PetCellItem::OnFlush() {
  const WarPet* pet = Data();
  if (pet == nullptr) return;
  const PetRow* row = Store() != nullptr ? Store()->Row(static_cast<int>(pet->id)) : nullptr;
  ui.Image("img_fight").setVisible(pet->state == Mars_state::FIGHT);
  const bool locked = pet->state == Mars_state::NONE;
  // The picture names are built from the row's monster id, or from 0 when the table has no such
  // pet.
  const std::string id = std::to_string(row != nullptr ? row->id : 0);
  for (const char* name : {"img_bg", "img_name", "img_head"}) ui.Image(name).setGrey(locked);
  ui.Image("img_name").loadTexture(ResPath::GetMars(id + "_sn"));
  ui.Image("img_head").loadTexture(ResPath::GetMars(id + "_head"));
  const auto [text, green] = ConditionText(*pet);
  XText& label = ui.Text("lbl_con");
  label.setString(text);
  label.setColor(green ? CAN_ACTIVATE : CANNOT_ACTIVATE);
  // Applies a selection that was made before this cell had its widgets.
  ui.Image("img_select").setVisible(is_select_);
}

void PetCellItem::OnSelectChange(bool is_select) {
  // The list selects its first cell before the cell is built; the build's flush shows the mark then.
  if (auto* mark = ui.Find<XImage>("img_select")) mark->setVisible(is_select);
}

void PetAttrItem::OnFlush() {
  const AttrRow* row = Data();
  if (row == nullptr) return;
  ui.Text("lbl_attr_name").setString(row->type_str + "：");
  ui.Text("lbl_attr_value").setString(row->value_str);
}

// The window.

MarsView::MarsView() : XuiBaseView(ViewName::Mars) {
  texture_path_list = {"res/xui/mars.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}}, {"mars_ui_cfg", "layout_mars", {0}}};
  titlePath = ResPath::GetMars("006");
  is_any_click_close = true;
}

MarsView::~MarsView() = default;

void MarsView::LoadCallBack(int, int) {
  XLayout& panel = ui.Layout("layout_mars");
  pet_list_.emplace();
  panel.addChild(pet_list_->CreateView(ui.Ph("ph_pet_list"), {.ui_config = ui.Ph("ph_pet_cell")}));
  pet_list_->SetItemsInterval(PET_INTERVAL);
  pet_list_->SetJumpDirection(ListView::Top);
  pet_list_->SetSelectCallBack([this](PetCellItem* item, int position) {
    // A selection can arrive without a cell or without data; the panel then keeps what it shows.
    if (item != nullptr && item->Data() != nullptr) onPetListSelect(position);
  });
  // Runs the choice again once the list has finished taking in new data.
  pet_list_->fresh_data_end_callback = [this] { CheckSelectIndex(); };
  for (auto* list : {&pet_attr_list_, &role_attr_list_}) list->emplace();
  panel.addChild(pet_attr_list_->CreateView(ui.Ph("ph_pet_attr"), {.ui_config = ui.Ph("ph_attr_item")}));
  panel.addChild(role_attr_list_->CreateView(ui.Ph("ph_role_attr"), {.ui_config = ui.Ph("ph_attr_item")}));
  pet_attr_list_->SetItemsInterval(ATTR_INTERVAL);
  role_attr_list_->SetItemsInterval(ATTR_INTERVAL);
  ui.OnClick("layout_skill_1", [this] { OnClickSkillTips(1); });
  ui.OnClick("layout_skill_2", [this] { OnClickSkillTips(2); });
  ui.OnClick("btn_action", [this] { OnActionClick(); });
  alert_.emplace();
  // The roster may have arrived before the window was built, so a pet is picked at once if there
  // is one.
  CheckSelectIndex();
}

void MarsView::OpenCallBack() {
  MarsCtrl::GetMarsList();
  PlayOpenCloseSound();
}

void MarsView::OnFlush(const FlushParams& param_list, int) {
  // A flush can come before the window is loaded or after its release, when the list does not
  // exist.
  if (!pet_list_ || Store() == nullptr) return;
  pet_list_->SetDataList(Store()->GetPetData().value_or(std::vector<WarPet>{}));
  CheckSelectIndex();
  // Position 0 means nothing is chosen. After an update of a single pet the first one is taken, so
  // the panel does not stay empty.
  if (param_list.Has(SINGLE_KEY) && cur_position_ == 0) cur_position_ = 1;
  if (cur_position_ != 0) pet_list_->SelectIndex(cur_position_);
}

void MarsView::CloseCallBack() {
  PlayOpenCloseSound();
}

void MarsView::ReleaseCallBack() {
  // The position belongs to the list being dropped; a newly built list has to start with no
  // choice.
  cur_position_ = 0;
  pet_list_.reset();
  pet_attr_list_.reset();
  role_attr_list_.reset();
  alert_.reset();
}

// Picks by three passes, each run only if the ones before found nothing: the first fighting pet,
// the last resting one, then the last locked one that can be activated. States REST, FIGHT, REST
// give position 2; REST, REST, NONE also give 2, because a resting pet goes before a locked one.
void MarsView::CheckSelectIndex() {
  if (!pet_list_ || Store() == nullptr || !Store()->GetPetData() || Store()->GetPetData()->empty()) return;
  const std::vector<WarPet>& roster = *Store()->GetPetData();
  int chosen = 0;
  for (size_t p = 0; p < roster.size() && chosen == 0; ++p) {
    if (roster[p].state == Mars_state::FIGHT) chosen = static_cast<int>(p) + 1;
  }
  // Counting p from the size down to 1 keeps the unsigned index from passing below zero, and p is
  // already the position counted from 1.
  for (size_t p = roster.size(); p > 0 && chosen == 0; --p) {
    if (roster[p - 1].state == Mars_state::REST) chosen = static_cast<int>(p);
  }
  for (size_t p = roster.size(); p > 0 && chosen == 0; --p) {
    const PetRow* row = Store()->Row(static_cast<int>(roster[p - 1].id));
    if (roster[p - 1].state == Mars_state::NONE && row != nullptr && Store()->CanActive(row->cond) &&
        (row->cond.empty() || row->cond.front().type != Mars_cond_def::YB)) {
      chosen = static_cast<int>(p);
    }
  }
  if (chosen != 0) pet_list_->SelectIndex(chosen);
}

void MarsView::onPetListSelect(int position) {
  const auto& roster = Store()->GetPetData();
  if (!roster || position < 1 || position > static_cast<int>(roster->size())) return;
  cur_position_ = position;
  const WarPet& pet = (*roster)[position - 1];
  // The table is looked up by the pet's id, not by its position, as the two differ when the roster
  // lacks a pet.
  const PetRow* row = Store()->Row(static_cast<int>(pet.id));
  XButton& action = ui.Button("btn_action");
  // The title names the state that a press leads to, not the current one.
  action.setTitleText(Language::Text("Mars", pet.state == Mars_state::NONE   ? "Active"
                                             : pet.state == Mars_state::REST ? "Fight"
                                                                              : "Rest"));
  // Unlocked pets can be moved on at any time; a locked one needs a table row and a fulfilled
  // condition.
  action.setEnabled(pet.state != Mars_state::NONE || (row != nullptr && Store()->CanActive(row->cond)));
  if (row == nullptr) return;
  pet_attr_list_->SetDataList(RoleData::FormatRoleAttrStr(row->pet_attr, true));
  const int prof = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF));
  // The role's bonuses are formatted for the role's profession, the pet's own above without one.
  role_attr_list_->SetDataList(RoleData::FormatRoleAttrStr(row->attr, true, prof));
  // The painting is a picture file of its own, not a frame of the window's atlas.
  ui.Image("img_body").loadTexture(ResPath::GetBigPainting("mars_" + std::to_string(row->id)), false);
  ui.Image("img_name").loadTexture(ResPath::GetMars(std::to_string(pet.id) + "_bn"));
  // What is left is the allowance less the fights used, never shown below 0: 3 allowed and 5 used
  // gives 0.
  ui.Text("lbl_fight_times").setString(std::to_string(std::max(0, row->fightTimes - pet.fight_times)));
  for (int skill = 1; skill <= 2; ++skill) {
    const bool has = static_cast<int>(row->skill.size()) >= skill;
    XImage& icon = ui.Image("img_skill_" + std::to_string(skill));
    if (has) icon.loadTexture(ResPath::GetSkillIcon(std::to_string(row->skill[skill - 1].first)));
    icon.setVisible(has);
    // The layout takes the clicks, so it is hidden along with the icon when the pet lacks that
    // skill.
    ui.Layout("layout_skill_" + std::to_string(skill)).setVisible(has);
  }
}

// The pointer leads into the roster in MarsData and is good only until the next SetMarsList
// replaces it, so it must not be stored.
const WarPet* MarsView::CurrentPet() const {
  if (Store() == nullptr || !Store()->GetPetData()) return nullptr;
  const std::vector<WarPet>& roster = *Store()->GetPetData();
  if (cur_position_ < 1 || cur_position_ > static_cast<int>(roster.size())) return nullptr;
  return &roster[static_cast<size_t>(cur_position_ - 1)];
}

void MarsView::OnClickSkillTips(int skill) {
  const WarPet* pet = CurrentPet();
  const PetRow* row = pet != nullptr ? Store()->Row(static_cast<int>(pet->id)) : nullptr;
  // Skill slots count from 1; slot 2 of a pet with one skill is refused here, before the index
  // below is used.
  if (row == nullptr || static_cast<int>(row->skill.size()) < skill || SkillTipView::Instance == nullptr) return;
  SkillTipView::Instance->SetData(row->skill[skill - 1].first, row->skill[skill - 1].second);
}

void MarsView::Ask(std::string text, int pet_id) {
  if (!alert_) return;
  Alert& alert = *alert_;
  alert.SetLableString(std::move(text));
  alert.SetOkString(Language::Text("Common", "Confirm"));
  alert.SetCancelString(Language::Text("Common", "Cancel"));
  alert.SetShowCheckBox(true);
  // The id is captured by value, because the roster may be replaced while the question is open.
  // The request goes out only when the player confirms.
  alert.SetOkFunc([pet_id] { MarsCtrl::SetMarsState(pet_id); });
  alert.Open();
}

void MarsView::OnActionClick() {
  const WarPet* current = CurrentPet();
  if (current == nullptr) return;
  const WarPet& pet = *current;
  // The roster holds only the pets the table knows, so a pet's place in it may differ from its id.
  const int pet_id = static_cast<int>(pet.id);
  const PetRow* row = Store()->Row(pet_id);
  const bool to_fight = pet.state == Mars_state::REST;
  // Activating a pet whose first condition is YB asks first and names the amount.
  if (pet.state == Mars_state::NONE && row != nullptr && !row->cond.empty() &&
      row->cond.front().type == Mars_cond_def::YB) {
    return Ask(Language::Format("Mars", "AlertActiveTip", row->cond.front().value), pet_id);
  }
  // Sending out a resting pet with no fights left asks as well, naming moneyCount. With 3 allowed
  // and 3 used the question comes; with 2 used the request goes straight out.
  if (to_fight && row != nullptr && row->fightTimes - pet.fight_times <= 0) {
    return Ask(Language::Format("Mars", "AlertTip", row->name, row->moneyCount), pet_id);
  }
  // The remaining cases need no question, among them calling a fighting pet back to rest.
  MarsCtrl::SetMarsState(pet_id);
}

}  // namespace ostrel
