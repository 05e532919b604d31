/*
 * Shows the hero's attributes, equipment and costs, and turns touches into requests to the server.
 * The window has an upgrade mode and an exercise mode that share the begin and automatic buttons,
 * the cost lines and one request timer, and mode_ decides which of the two they serve. Widgets are
 * built on the first load, and OnFlush then redraws the parts named by the keys. The automatic
 * mode is a loop: the timer sends a request, the success flush schedules the next, and a failure
 * flush, a change of mode or closing ends it.
 */
#include "client/game/zhanjiang/ZhanjiangView.h"

#include <fmt/format.h>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ItemTipFrom.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/zhanjiang/HeroTables.h"
#include "client/game/zhanjiang/ZhanjiangCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/displays/MonsterDisplay.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view FIGHT_POWER = "fight_power";
constexpr double MODEL_SCALE = 1.2;
constexpr double ACTIVATE_EFFECT_SCALE = 1.2;
constexpr int ACTIVATE_EFFECT = 900;
constexpr int ACTIVATED_EFFECT = 901;
constexpr int UPGRADE_EFFECT = 902;
constexpr int EXERCISE_EFFECT = 904;
constexpr int MERGE_EFFECT = 905;
constexpr int DISPOSSESS_EFFECT = 906;
constexpr Vec2 HERO_EFFECT_AT{350, 300};
constexpr Vec2 LEVEL_EFFECT_AT{800, 250};
constexpr double LIST_SPACING = 3;
constexpr int EFFECT_ZORDER = 99;
// Relies on the order in which SetHeroAttrData lists the attributes.
constexpr size_t CRITICAL_CHANCE = 8;  // The ninth of the hero's attribute entries.
constexpr ResPath::Folder GetZhanjiang{"zhanjiang"};

std::shared_ptr<AnimateSprite> LoopingEffect(int effect_id) {
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(effect_id);
  return AnimateSprite::create(anim.path, anim.name, 0, FrameTime::Effect);
}

ZhanjiangData* Data() {
  return ZhanjiangData::Instance;
}

std::string Text(std::string_view key) {
  return Language::Text("Zhanjiang", key);
}

void PlaySound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// No entry means no arrow, which differs from an increase of 0.
std::optional<double> IncreaseOf(const ZhanjiangData::Increases& increases, const std::string& type) {
  const auto found = increases.find(type);
  if (found == increases.end()) return std::nullopt;
  return found->second;
}

// The fraction is cut off, so 12.9 reads "12".
std::string NumberText(double value) {
  return fmt::format("{}", static_cast<int64_t>(value));
}

}  // namespace

// The row.

std::string ZhanjiangAttrItem::Caption(const ZhanjiangAttrLine& line) {
  // CalcuFutiAttrs gives the power line no type_str, so its caption comes from the language table.
  if (line.type == FIGHT_POWER) return Language::Text("Zhanjiang", "FightPower");
  return line.type_str + "：";
}

std::string ZhanjiangAttrItem::ValueMarkup(const ZhanjiangAttrLine& line) {
  // The value is escaped before the coloured part is added, so braces in it are not read as markup
  // while those of the arrow are. A value of 57 with an increase of 5 becomes "57
  // {wordcolor;1eff00;↑5}".
  std::string markup = RichTextUtil::Escape(line.value_str);
  if (line.increase) markup += " {wordcolor;1eff00;↑" + NumberText(*line.increase) + "}";
  return markup;
}

void ZhanjiangAttrItem::OnFlush() {
  XRichText& value = ui.Rich("rich_attr_value");
  value.setHorizontalAlignment(RichHAlignment::HA_CENTER);
  // Data() is the row's own line here; the member hides the function of that name above, which
  // returns the hero data. A row without a line is blanked so that it keeps no earlier text.
  if (Data() == nullptr) {
    ui.Text("lbl_attr_name").setString("");
    RichTextUtil::ParseRichText(value, "");
    return;
  }
  ui.Text("lbl_attr_name").setString(Caption(*Data()));
  RichTextUtil::ParseRichText(value, ValueMarkup(*Data()));
}

// The window.

ZhanjiangView::ZhanjiangView() : XuiBaseView(ViewName::Zhanjiang) {
  is_modal = true;
  texture_path_list = {"res/xui/zhanjiang.png", "res/xui/role.png"};
  config_tab = {{"common_ui_cfg", "layout_transmit_bg", {0}},
                {"zhanjiang_ui_cfg", "layout_zhanjiang", {0}},
                {"zhanjiang_ui_cfg", "layout_attr_panel", {0}},
                {"zhanjiang_ui_cfg", "layout_lianti_panel", {0}, false},
                {"common_ui_cfg", "layout_areas", {0}}};
}

// Defaulted here, where the included headers make the widget types complete, as unique_ptr needs
// in order to delete them.
ZhanjiangView::~ZhanjiangView() = default;

void ZhanjiangView::LoadCallBack(int /*index*/, int loaded_times) {
  // Everything below adds children and listeners, so a repeated load must not run it again.
  if (loaded_times > 1) return;
  XLayout& hero = ui.Layout("layout_zhanjiang");
  XLayout& model_node = ui.Layout("layout_hero_model");
  model_ = std::make_unique<MonsterDisplay>(&model_node);
  model_->SetScale(MODEL_SCALE);
  model_->SetPosition(model_node.getContentSize().width / 2, model_node.getContentSize().height / 2);
  XLayout& icon = ui.Layout("layout_lianti_icon");
  remind_mark_ = CommonFunc::CreateRemindEffect(icon, EFFECT_ZORDER);
  remind_mark_->setVisible(false);
  ui.OnClick(
      "layout_lianti_icon", [this] { OnClickSwitchMode(); }, true);
  ui.OnClick("btn_return", [this] { OnClickSwitchMode(); });
  ui.OnClick("btn_is_fight", [this] { OnClickField(); });
  ui.OnClick("btn_is_merged", [this] { OnClickMerge(); });
  ui.OnClick("btn_begin_up", [this] { OnClickBegin(); });
  ui.OnClick("btn_auto_up", [this] { OnClickAuto(); });
  ui.OnClick("btn_help", [] {
    if (DescTip::Instance != nullptr) DescTip::Instance->SetContent(Text("DescContent"), Text("TipTitle"));
  });
  ui.Text("lbl_linglisource").setString(Text("LingliSource"));

  for (int k = 1; k <= CanWearEquipNumMax; ++k) {
    const UiConfig where = ui.Ph("ph_bcell_" + std::to_string(k));
    // Slots count from 1, like the keys of the owned equipment, and the array from 0.
    auto& cell = cells_[static_cast<size_t>(k - 1)];
    cell = std::make_unique<BaseCell>();
    cell->SetPosition(where->x, where->y);
    // The cell's own tips are off because the click listener below opens the item with the hero
    // equipment as its origin.
    cell->SetIsShowTips(false);
    if (k <= AlreadyCanGetEquipNum) {
      cell->SetCellBg(GetZhanjiang("hero_equip_bg_" + std::to_string(k)));
    } else {
      cell->SetOpen(false);
    }
    cell->AddClickEventListener([this, k](BaseRender&) {
      // The item is read at the moment of the click, so the listener follows later refreshes of
      // the cell. An empty cell opens nothing.
      const CellItem* item = EquipCell(k)->GetData<CellItem>();
      if (item != nullptr && item->item_id != 0)
        ItemPort::Get().OpenItem(*item, ItemTipFrom::FROM_HERO_EQUIP, {});
    });
    hero.addChild(cell->GetView());
  }

  const ListOptions options{.ui_config = ui.Ph("ph_zhanjiang_attr_item")};
  XLayout& panel = ui.Layout("layout_attr_panel");
  main_list_.emplace();
  main_list_->CreateView(ui.Ph("ph_zhanjiang_attr_list"), options);
  merge_list_.emplace();
  merge_list_->CreateView(ui.Ph("ph_futi_attr_list"), options);
  // The casts to the common base let one loop set up both lists.
  for (ListView* list : {static_cast<ListView*>(&*main_list_), static_cast<ListView*>(&*merge_list_)}) {
    list->SetItemsInterval(LIST_SPACING);
    list->SetJumpDirection(ListView::Top);
    if (const auto& node = list->GetView()) panel.addChild(node);
  }

  // OnClickField opens this when the hero is neither resting nor shown; the SHOW request goes out
  // when the player accepts.
  confirm_ = NewView<Alert>(Alert::Options{
      .text = Text("ConfirmDlgContent"),
      .ok_func = [](bool, const AnyValue&) { ZhanjiangCtrl::SetHeroStateReq(HERO_STATE::SHOW); },
      .has_checkbox = false});

  // The button exists only if the hero was not activated at load time, so other code must expect
  // activate_button_ to be null. It starts hidden, and the first flush decides whether it shows.
  if (!ZhanjiangData::IsActivatedSucc()) {
    activate_button_ = std::make_shared<XButton>();
    activate_button_->loadTextures(ResPath::GetCommon("btn_activate"), "");
    activate_button_->setPosition({hero.getContentSize().width / 4, hero.getContentSize().height / 2});
    activate_button_->setVisible(false);
    auto glow = LoopingEffect(ACTIVATE_EFFECT);
    const Size size = activate_button_->getContentSize();
    glow->setPosition({size.width / 2, size.height / 2});
    glow->setScale(ACTIVATE_EFFECT_SCALE);
    activate_button_->addChild(glow, EFFECT_ZORDER);
    activate_button_->addClickEventListener([] { ZhanjiangCtrl::HeroActivateReq(); });
    hero.addChild(activate_button_, EFFECT_ZORDER);
  }
}

void ZhanjiangView::OpenCallBack() {
  PlaySound();
  // Before activation nothing is requested on opening.
  if (ZhanjiangData::IsActivatedSucc()) {
    ZhanjiangCtrl::GetHeroesList();
    ZhanjiangCtrl::GetHeroExpReq();
  }
}

void ZhanjiangView::ShowIndexCallBack(int /*index*/) {
  // Each showing starts in upgrade mode with both automatic modes off, whatever was left from the
  // last one.
  SetMode(Mode::UPGRADE);
  Flush();
}

// Closing ends the automatic modes with the request they have scheduled.
void ZhanjiangView::CloseCallBack() {
  PlaySound();
  StopAutos();
}

void ZhanjiangView::ReleaseCallBack() {
  // Stopped first, so no scheduled request can reach OnClickBegin while the widgets go.
  StopAutos();
  main_list_.reset();
  merge_list_.reset();
  for (auto& cell : cells_) cell.reset();
  model_.reset();
  confirm_.reset();
  once_effect_.reset();
  remind_mark_.reset();
  activate_button_.reset();
  // Its callback empties the two maps below and flushes the window, so it must not outlive this
  // release.
  increase_timer_.Reset();
  main_increases_.clear();
  merge_increases_.clear();
}

GuideTarget ZhanjiangView::OnGetUiNode(std::string_view node_name) {
  GuideTarget found = XuiBaseView::OnGetUiNode(node_name);
  // The base class is asked first; the button is a fallback for this one name, and the node stays
  // null if no button was created.
  if (found.node == nullptr && node_name == "ZhanjiangActbtn") return {.node = activate_button_.get()};
  return found;
}

// Refreshes.

void ZhanjiangView::OnFlush(const FlushParams& param_list, int /*index*/) {
  // A flush before loading is dropped without loss, since the values stay in the data object and
  // ShowIndexCallBack flushes again.
  if (!IsLoaded()) return;
  const bool activated = ZhanjiangData::IsActivatedSucc();
  // Runs for every key, which is how "state_change" takes effect without a branch of its own.
  ShowStateButtons();
  if (activate_button_) activate_button_->setVisible(!activated);
  for (const char* name : {"btn_is_fight", "btn_is_merged", "btn_auto_up"})
    ui.Button(name).setEnabled(activated);
  // The begin button also waits while the shown panel repeats by itself.
  ui.Button("btn_begin_up").setEnabled(activated && !AutoFlagOf(mode_));
  ui.Layout("layout_lianti_icon").setEnabled(activated);

  // A failure first, so that nothing below schedules another request.
  if (param_list.Has("stop_upgrade")) {
    auto_upgrade_ = false;
    // Also drops a request already waiting on the timer; clearing the flag alone would still let
    // that one go out.
    next_request_.Reset();
    SetAutoTitle();
    ui.Button("btn_begin_up").setEnabled(activated);
  }
  if (param_list.Has("stop_exercise")) {
    auto_exercise_ = false;
    next_request_.Reset();
    SetAutoTitle();
    ui.Button("btn_begin_up").setEnabled(activated);
  }
  // A full refresh skips both panels until the hero is activated. The "zhanjiang" key needs no
  // such test, because HeroPanelRefresh copes with a missing hero by showing empty lists.
  if (param_list.Has(FLUSH_ALL) && activated) {
    HeroPanelRefresh();
    ExercisePanelRefresh();
  }
  if (param_list.Has("zhanjiang")) HeroPanelRefresh();
  // This message can also come without an upgrade, so the increases are computed just when the
  // controller has set the flag. Clearing it makes one success show its arrows once.
  if (param_list.Has("hero_next_lv") && up_succ_flag_ && Data() != nullptr) {
    std::tie(main_increases_, merge_increases_) = Data()->SetHeroNextAttrsAdd();
    up_succ_flag_ = false;
    if (GlobalTimerQuest != nullptr) {
      // After INCREASE_TIME the maps are emptied and the panel is flushed again, which redraws the
      // same lines without arrows.
      increase_timer_ = GlobalTimerQuest->AddDelayTimer(
          [this] {
            main_increases_.clear();
            merge_increases_.clear();
            Flush(0, "zhanjiang");
          },
          INCREASE_TIME);
    }
    HeroPanelRefresh();
  }
  if (param_list.Has("lianti")) ExercisePanelRefresh();
  if (param_list.Has("activate_succ")) PlayEffect(ACTIVATED_EFFECT, HERO_EFFECT_AT.x, HERO_EFFECT_AT.y);
  if (param_list.Has("dispossess_succ")) PlayEffect(DISPOSSESS_EFFECT, HERO_EFFECT_AT.x, HERO_EFFECT_AT.y);
  if (param_list.Has("merge_succ")) PlayEffect(MERGE_EFFECT, HERO_EFFECT_AT.x, HERO_EFFECT_AT.y);
  if (param_list.Has("money")) MoneyRefresh();
  if (param_list.Has("equip")) CellsRefresh();
  if (param_list.Has("upgrade_succ")) {
    // In automatic mode a success schedules the next request. Otherwise the timer is cleared just
    // while the upgrade panel is shown, so a late upgrade answer does not cancel a request waiting
    // for the exercise panel.
    if (auto_upgrade_) {
      ScheduleRequest();
    } else if (mode_ == Mode::UPGRADE) {
      next_request_.Reset();
    }
    SetAutoTitle();
    PlayEffect(UPGRADE_EFFECT, LEVEL_EFFECT_AT.x, LEVEL_EFFECT_AT.y);
  }
  if (param_list.Has("lianti_succ")) {
    // The exercise counterpart, with the same guard for answers that arrive after the mode has
    // changed.
    if (auto_exercise_) {
      ScheduleRequest();
    } else if (mode_ == Mode::EXERCISE) {
      next_request_.Reset();
    }
    SetAutoTitle();
    PlayEffect(EXERCISE_EFFECT, LEVEL_EFFECT_AT.x, LEVEL_EFFECT_AT.y);
  }
}

void ZhanjiangView::ShowStateButtons() {
  // Without a data object the state reads as resting, so the buttons offer battle and merging.
  const auto state = static_cast<HERO_STATE>(ZhanjiangData::GetHeroState());
  ui.Button("btn_is_fight").setTitleText(Text(state == HERO_STATE::SHOW ? "NotGoBattle" : "GoBattle"));
  ui.Button("btn_is_merged").setTitleText(Text(state == HERO_STATE::MERGE ? "Dispossess" : "Possess"));
}

void ZhanjiangView::HeroPanelRefresh() {
  const auto lines = ZhanjiangData::GetHeroAttrData();
  std::vector<ZhanjiangAttrLine> main;
  std::vector<ZhanjiangAttrLine> merge;
  if (lines) {
    for (const AttrRow& row : lines->first) {
      const std::string type = std::to_string(row.type);
      main.push_back({.type = type,
                      .type_str = row.type_str,
                      .value_str = row.value_str,
                      .increase = IncreaseOf(main_increases_, type)});
    }
    for (const ZhanjiangData::MergeLine& line : lines->second) {
      merge.push_back({.type = line.type,
                       .type_str = line.row.type_str,
                       .value_str = line.row.value_str,
                       .increase = IncreaseOf(merge_increases_, line.type)});
    }
  }
  // Set even when there are no lines, so that rows from an earlier refresh disappear.
  main_list_->SetDataList(main);
  merge_list_->SetDataList(merge);
  if (Data() != nullptr) {
    const std::string* name = Data()->GetHeroName();
    ui.Text("lbl_zhanjiang_name").setString(name != nullptr ? *name : "");
    // Without a hero record the display is left as it is.
    if (const auto model = Data()->GetHeroModelIdData()) model_->SetMonsterVo(*model, EntityType::Humanoid);
    remind_mark_->setVisible(Data()->IsShowExerciseRemindIcon());
  }
  MoneyRefresh();
  CellsRefresh();
}

void ZhanjiangView::ExercisePanelRefresh() {
  if (Data() == nullptr) return;
  const HeroExerciseCfg table = HeroExerciseCfg::Load();
  const int level = Data()->GetHeroData().exer_ener_lev;
  ui.Text("lbl_lianti_lev").setString(Text("LevHead") + std::to_string(level));
  // The next level stops at the top: with a maxlev of 10, level 4 shows 5 and level 10 shows 10.
  ui.Text("lbl_lianti_next_lev")
      .setString(Text("LevHead") + std::to_string(level >= table.maxlev ? table.maxlev : level + 1));
  const auto attrs = Data()->GetHeroAttrList();
  // The rate is kept in hundredths of a percent, so 250 shows as 2.5%. Before activation, or with
  // too short a list, it is 0.
  const double rate = attrs && attrs->size() > CRITICAL_CHANCE ? (*attrs)[CRITICAL_CHANCE].value / 100 : 0;
  ui.Text("lbl_critical_rate_val").setString(fmt::format("{}%", rate));
  ui.Text("lbl_critical_val").setString(std::to_string(Data()->GetCriticalValue()));
  const auto next = table.At(level + 1);
  // Both attributes are read by index below, so a row with fewer than two counts as no next level.
  // At the top there is no row, and the arrows and both texts are cleared.
  const bool has_next = next && next->Attrs.size() >= 2;
  ui.Image("img_uparrow_1").setVisible(has_next);
  ui.Image("img_uparrow_2").setVisible(has_next);
  ui.Text("lbl_next_critical_rate_add_val")
      .setString(has_next ? fmt::format("{:.02f}%", next->Attrs[0].value / 100) : "");
  ui.Text("lbl_next_critical_add_val").setString(has_next ? NumberText(next->Attrs[1].value) : "");
}

bool ZhanjiangView::IsTopLevel() const {
  if (Data() == nullptr) return false;
  const ZhanjiangData::HeroData& hero = Data()->GetHeroData();
  // A table that did not load has maxlev 0, so even level 1 counts as the top and MoneyRefresh
  // then hides both upgrade buttons.
  return mode_ == Mode::UPGRADE ? hero.level >= HeroListConfig::Load().maxlev
                                : hero.exer_ener_lev >= HeroExerciseCfg::Load().maxlev;
}

void ZhanjiangView::MoneyRefresh() {
  if (Data() == nullptr) return;
  const ZhanjiangData::HeroData& hero = Data()->GetHeroData();
  const bool top = IsTopLevel();
  int64_t owned = 0;
  // Stays empty at the top level or when the row is missing; the colour and the text below treat
  // both cases alike.
  std::optional<int64_t> cost;
  if (mode_ == Mode::UPGRADE) {
    owned = hero.bind_gold;
    if (!top) {
      if (const auto row = HeroListConfig::Load().At(hero.level)) cost = row->value;
    }
  } else {
    owned = hero.spirit_value;
    if (!top) {
      // One level ahead, unlike the upgrade branch: at exercise level 3 the cost is the mana of
      // row 4, while a hero at level 3 pays the value of row 3.
      if (const auto row = HeroExerciseCfg::Load().At(hero.exer_ener_lev + 1)) cost = row->mana;
    }
  }
  XText& own = ui.Text("lbl_ownNum");
  own.setString(std::to_string(owned));
  // The empty cost is tested first, so the comparison always has a number. With a cost of 500,
  // owning 500 is green and 499 is red.
  own.setColor(!cost ? COLOR3B::OLIVE : *cost <= owned ? COLOR3B::GREEN : COLOR3B::RED);
  ui.Text("lbl_costNum").setString(cost ? std::to_string(*cost) : Language::Text("Common", "AlreadyTopLv"));
  // Repeated from OnFlush because SetMode and OnClickAuto call this method directly, and both may
  // have just changed the flag.
  ui.Button("btn_begin_up").setEnabled(ZhanjiangData::IsActivatedSucc() && !AutoFlagOf(mode_));
  ui.Button("btn_begin_up").setVisible(!top);
  ui.Button("btn_auto_up").setVisible(!top);
}

void ZhanjiangView::CellsRefresh() {
  if (Data() == nullptr) return;
  const std::map<int, ItemRecord>& owned = Data()->GetOwnedEquipList();
  for (int k = 1; k <= CanWearEquipNumMax; ++k) {
    BaseCell* cell = EquipCell(k);
    // The cells do not exist before loading or after release.
    if (cell == nullptr) continue;
    const auto found = owned.find(k);
    if (found == owned.end()) {
      cell->ClearData();
      // Clearing is followed by closing the cell again, so slots beyond the obtainable ones look
      // as they did after loading.
      if (k > AlreadyCanGetEquipNum) cell->SetOpen(false);
      continue;
    }
    const ItemRecord& item = found->second;
    // The full record travels along as the source, so the click listener can pass it on with the
    // item.
    cell->SetData(CellItem{.item_id = item.item_id, .num = item.num, .source = AnyValue(item)});
  }
}

void ZhanjiangView::SetAutoTitle() {
  if (!IsLoaded() || Data() == nullptr) return;
  // The title offers to cancel when the shown mode repeats and its last result was 1. Right after
  // the first press, with no result yet, it keeps the plain text.
  const bool succeeded = mode_ == Mode::UPGRADE ? Data()->IsUpHeroLvSucc() : Data()->IsUpLiantiLvSucc();
  const char* plain = mode_ == Mode::UPGRADE ? "AutoUpgrade" : "AutoExercise";
  ui.Button("btn_auto_up").setTitleText(Text(AutoFlagOf(mode_) && succeeded ? "CancelAuto" : plain));
}

void ZhanjiangView::SetMode(Mode mode) {
  // Must come before the mode changes: a waiting request reads mode_ when it fires, so one
  // scheduled for upgrading would otherwise spend on exercise.
  StopAutos();
  mode_ = mode;
  // The mode is recorded even before loading; the captions wait for the widgets.
  if (!IsLoaded()) return;
  const bool upgrade = mode == Mode::UPGRADE;
  ui.Layout("layout_attr_panel").setVisible(upgrade);
  ui.Layout("layout_lianti_panel").setVisible(!upgrade);
  ui.Text("lbl_cost").setString(Text(upgrade ? "BindGoldCost" : "HeroLingliCost"));
  ui.Text("lbl_own").setString(Text(upgrade ? "BindGoldOwn" : "HeroLingliOwn"));
  ui.Button("btn_begin_up").setTitleText(Text(upgrade ? "BeginUpgrade" : "BeginExercise"));
  ui.Button("btn_auto_up").setTitleText(Text(upgrade ? "AutoUpgrade" : "AutoExercise"));
  MoneyRefresh();
}

// Touches.

void ZhanjiangView::OnClickBegin() {
  // A press by hand replaces the waiting automatic request instead of adding to it. It also frees
  // the timer, since ScheduleRequest does nothing while one is active and the loop would stop
  // after its first step.
  next_request_.Reset();
  if (mode_ == Mode::EXERCISE) {
    ZhanjiangCtrl::UpgradeExerEnergyReq();
  } else {
    ZhanjiangCtrl::UpgradeHeroGradeReq();
  }
}

// Turning the automatic mode off also drops the request it has scheduled.
void ZhanjiangView::OnClickAuto() {
  // A reference to the shown mode's flag, so the toggle changes the stored value.
  bool& flag = AutoFlag();
  flag = !flag;
  if (flag) {
    // The first request also waits AUTO_STEP, which leaves time to cancel it.
    ScheduleRequest();
  } else {
    next_request_.Reset();
  }
  SetAutoTitle();
  // Brings the begin button in line with the new flag.
  MoneyRefresh();
}

void ZhanjiangView::ScheduleRequest() {
  // At most one request waits at a time, however many successes arrive. With no timer service the
  // automatic mode sends nothing.
  if (next_request_.IsActive() || GlobalTimerQuest == nullptr) return;
  next_request_ = GlobalTimerQuest->AddDelayTimer([this] { OnClickBegin(); }, AUTO_STEP);
}

void ZhanjiangView::StopAutos() {
  auto_upgrade_ = false;
  auto_exercise_ = false;
  next_request_.Reset();
}

void ZhanjiangView::OnClickSwitchMode() {
  // SetMode has already refreshed the costs; the exercise texts are refreshed in either direction.
  SetMode(mode_ == Mode::UPGRADE ? Mode::EXERCISE : Mode::UPGRADE);
  if (IsLoaded()) ExercisePanelRefresh();
}

void ZhanjiangView::OnClickField() {
  const auto state = static_cast<HERO_STATE>(ZhanjiangData::GetHeroState());
  // Saved before any request leaves, because the controller compares the server's answer with it
  // to choose the effect.
  if (Data() != nullptr) Data()->SetHeroPreState(static_cast<int>(state));
  switch (state) {
    case HERO_STATE::REST:
      return ZhanjiangCtrl::SetHeroStateReq(HERO_STATE::SHOW);
    case HERO_STATE::SHOW:
      return ZhanjiangCtrl::SetHeroStateReq(HERO_STATE::REST);
    default:
      // A merged hero comes here: nothing is sent until the player accepts the dialog, so
      // dismissing it leaves the state unchanged.
      if (confirm_) confirm_->Open();
      return;
  }
}

void ZhanjiangView::OnClickMerge() {
  const auto state = static_cast<HERO_STATE>(ZhanjiangData::GetHeroState());
  if (Data() != nullptr) Data()->SetHeroPreState(static_cast<int>(state));
  // Leaving the merge returns the hero to the field, not to rest; from rest or from the field the
  // button asks to merge.
  ZhanjiangCtrl::SetHeroStateReq(state == HERO_STATE::MERGE ? HERO_STATE::SHOW : HERO_STATE::MERGE);
}

void ZhanjiangView::PlayEffect(int effect_id, double x, double y) {
  // One sprite is created on first use and kept, so a new effect takes the place of one still
  // playing. It sits one layer above the other effects.
  if (!once_effect_) {
    once_effect_ = AnimateSprite::create();
    if (XLayout* root = GetRootNode()) root->addChild(once_effect_, EFFECT_ZORDER + 1);
  }
  once_effect_->setPosition({x, y});
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(effect_id);
  once_effect_->setAnimate(anim.path, anim.name, 1, FrameTime::Effect);
  last_effect_ = effect_id;
}

}  // namespace ostrel
