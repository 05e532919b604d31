/*
 * Builds and refreshes the two pages of the rune window, one for wearing runes and one for cutting
 * them. LoadCallBack builds a page when its layout arrives, and OnFlush turns the keys it is given
 * into calls that read the RuneData store and refill the widgets. On the wear page the chosen
 * vessel, show_rune_index_, ties the vessel list to the right panel, the bag strip and the upgrade
 * button. The page widgets sit in optionals that stay empty until their page is built, so
 * SetRuneListData and FlushCutPage return early before that. Upgrade and cut clicks go to RuneCtrl
 * and redraw nothing here.
 */
#include "client/game/rune/RuneView.h"

#include <algorithm>
#include <cmath>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/rune/RuneCtrl.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int EFFECT_ZORDER = 999;
constexpr double RICH_SIZE = 20, SMALL_RICH_SIZE = 16;
constexpr double LIST_INTERVAL = 10, ATTR_INTERVAL = 2, ATTR_MARGIN = 5;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

RuneData* Store() { return RuneData::Instance; }

std::vector<AttrBonus> Bonuses(const std::vector<AttrEntry>& list) {
  std::vector<AttrBonus> bonuses;
  for (const AttrEntry& attr : list) bonuses.push_back({.type = attr.type, .value = attr.value});
  return bonuses;
}

// Numbers the runes from cell 0 in list order and wraps each in an AnyValue for BaseGrid. An empty
// list gives no records.
BaseGrid::Records ByCell(const std::vector<ItemRecord>& runes) {
  BaseGrid::Records records;
  for (int index = 0; const ItemRecord& rune : runes) records.emplace(index++, AnyValue(rune));
  return records;
}

}  // namespace

RuneView::RuneView() : XuiBaseView(ViewName::RuneView) {
  using namespace TabIndex;
  texture_path_list = {"res/xui/rune_view.png"};
  // A layout listed with both tabs serves both pages, while layout_rune and layout_rune_cutout
  // belong to one tab each. The page builders look their layouts up by these names.
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {rune_wear, rune_bag}},
                {"rune_view_ui_cfg", "layout_rune", {rune_wear}},
                {"rune_view_ui_cfg", "layout_rune_cutout", {rune_bag}},
                {"rune_view_ui_cfg", "layout_rune_common", {rune_wear, rune_bag}}};
  def_index = rune_wear;
  titlePath = ResPath::GetRuneView("runeTitle");
  is_modal = true;
  is_any_click_close = true;
}

RuneView::~RuneView() = default;

// Pure rules.

std::vector<RuneBagRow> RuneView::StripRows(const std::vector<ItemRecord>& runes) {
  std::vector<RuneBagRow> rows;
  // Each step is one full row and the end is capped at the list's size, so the last row may be
  // shorter: with three to a row, 7 runes give rows of 3, 3 and 1. An empty list gives no rows.
  for (size_t first = 0; first < runes.size(); first += RuneBagRender::PER_ROW) {
    const size_t last = std::min(runes.size(), first + RuneBagRender::PER_ROW);
    rows.push_back({.runes = {runes.begin() + static_cast<std::ptrdiff_t>(first),
                              runes.begin() + static_cast<std::ptrdiff_t>(last)}});
  }
  return rows;
}

// Adds the attributes up by type over all holes and formats the sum once, so two runes that give
// 10 and 15 of one type make a single line of 25.
std::vector<RuneAttrLine> RuneView::WornAttrs(const RuneVesselView& vessel) {
  CommonDataManager::AttrList sum;
  if (RuneData::Instance != nullptr) {
    const auto& pieces = RuneData::Instance->GetCfgRuneKey();
    for (const int item_id : vessel.holeList) {
      const auto found = pieces.find(item_id);
      // An id of 0 marks an empty hole, and an id without an entry in the table adds nothing.
      if (item_id != 0 && found != pieces.end()) {
        CommonDataManager::AttrList merged = sum;
        for (const AttrEntry& attr : found->second.attr) {
          // The search runs over the list that is being extended, so a type that occurs twice
          // within one rune is summed as well.
          const auto same = std::ranges::find(merged, attr.type, &AttrEntry::type);
          same != merged.end() ? void(same->value += attr.value) : merged.push_back(attr);
        }
        sum = std::move(merged);
      }
    }
  }
  std::vector<AttrRow> rows = RoleData::FormatRoleAttrStr(Bonuses(sum), true);
  // The sort has to come before the lines are made, because a RuneAttrLine gets only the name and
  // value texts and not the type.
  std::ranges::sort(rows, std::greater<>(), &AttrRow::type);
  std::vector<RuneAttrLine> lines;
  for (const AttrRow& row : rows) lines.push_back({.name = row.type_str, .value = row.value_str});
  return lines;
}

int RuneView::Percent(int64_t current, int64_t need) {
  if (need <= 0) return 0;
  // The conversion comes before the multiplication, so current * 100 cannot overflow a 64-bit
  // integer. Rounding goes down, so 29999 of 30000 gives 99. There is no upper cap: 45000 of 30000
  // gives 150.
  return static_cast<int>(std::floor(static_cast<double>(current) * 100 / static_cast<double>(need)));
}

// Hooks.

void RuneView::LoadCallBack(int index, int) {
  // The tab bar and the help button are shared by both pages, so they are set up once, on the
  // first load that finds a root node.
  if (!tabs_ && GetRootNode() != nullptr) {
    tabs_.emplace();
    // This is a plain pointer into the optional, so it must be cleared before tabs_ is reset, as
    // ReleaseCallBack does.
    tabbar = &*tabs_;
    tabs_->CreateWithNameList(*GetRootNode(), 60, 490, [this](int page) { ChangeToIndex(page); },
                             Language::List("RuneView", "TabGroup"));
    ui.OnClick("btn_shuoming", [] {
      if (DescTip::Instance != nullptr) {
        DescTip::Instance->SetContent(Language::Text("RuneView", "RuneDetail"),
                                      Language::Text("RuneView", "RuneTipsTitle"));
      }
    });
  }
  if (index == TabIndex::rune_wear) BuildWearPage();
  if (index == TabIndex::rune_bag) BuildCutPage();
}

// Makes the three lists together, so a filled rune_list_ means that the other two exist as well.
// OnFreshRightPanel relies on this when it uses attr_list_ without a check.
void RuneView::BuildWearPage() {
  XLayout& page = ui.Layout("layout_rune");
  rune_list_.emplace();
  page.addChild(rune_list_->CreateView(ui.Ph("ph_rune_list"), {.ui_config = ui.Ph("ph_rune_type_item")}));
  rune_list_->SetItemsInterval(LIST_INTERVAL);
  rune_list_->SetJumpDirection(ListView::Top);
  rune_list_->SetSelectCallBack([this](RuneTypeRender* item, int) {
    if (item == nullptr || item->Data() == nullptr) return;
    // vesselIndex counts from 0 and show_rune_index_ from 1, so index 0 is kept as vessel 1.
    // BagRunes, Level and UpgradeOneRune take the index again, which is why their callers subtract
    // 1.
    show_rune_index_ = item->Data()->vesselIndex + 1;
    OnFreshRightPanel(show_rune_index_);
    OnFlushRuneBag(show_rune_index_);
  });

  rune_bag_list_.emplace();
  page.addChild(rune_bag_list_->CreateView(ui.Ph("ph_rune_bag_list"), {.ui_config = ui.Ph("ph_rune_bag_item")}));
  rune_bag_list_->SetItemsInterval(LIST_INTERVAL);
  rune_bag_list_->SetJumpDirection(ListView::Top);
  rune_bag_list_->SetAutoSupply(true);

  attr_list_.emplace();
  page.addChild(attr_list_->CreateView(ui.Ph("ph_attr_list"), {.ui_config = ui.Ph("ph_rune_attr_item")}));
  attr_list_->SetItemsInterval(ATTR_INTERVAL);
  attr_list_->SetMargin(ATTR_MARGIN);

  SetPropPercent(0, FIRST_NEED);
  // The number is read at the click, so the button acts on the vessel selected then and not on the
  // one selected when the page was built.
  ui.OnClick("btn_one_upgrade", [this] { RuneCtrl::UpgradeOneRune(2, show_rune_index_ - 1); });
}

void RuneView::BuildCutPage() {
  XLayout& page = ui.Layout("layout_rune_cutout");
  const UiConfig bag_place = ui.Ph("ph_bag_grid");
  bag_grid_.emplace();
  // If no grid node comes back, nothing is placed on the page, but bag_grid_ itself stays filled.
  if (const auto grid = bag_grid_->CreateCells({.cell_count = BAG_CELLS,
                                                .col = BAG_COLS,
                                                .row = BAG_ROWS,
                                                .w = bag_place->w,
                                                .h = bag_place->h})) {
    grid->setPosition({bag_place->x, bag_place->y});
    page.addChild(grid);
  }
  bag_grid_->SetPageChangeCallBack([this](BaseGrid&, int page_index, int) {
    ui.Text("lbl_bag_page").setString(std::to_string(page_index) + "/" + std::to_string(BAG_PAGES));
  });
  // The callback sets this text only on a page change, so the first text is written here. 160
  // cells at 4 by 5 a page make 8 pages, hence "1/8".
  ui.Text("lbl_bag_page").setString("1/" + std::to_string(BAG_PAGES));

  const UiConfig storage_place = ui.Ph("ph_storage_grid");
  storage_grid_.emplace();
  // Sixteen cells in 4 columns and 4 rows fit on one page, so this grid needs no page label.
  if (const auto grid = storage_grid_->CreateCells(
          {.cell_count = STORAGE_CELLS, .col = 4, .row = 4, .w = storage_place->w, .h = storage_place->h})) {
    grid->setPosition({storage_place->x, storage_place->y});
    page.addChild(grid);
  }
  ui.OnClick("btn_click_cut_out", [this] { OnCutOut(); });
}

void RuneView::OpenCallBack() {
  PlayOpenCloseSound();
  // Each opening starts at the first vessel again, whichever one was selected before.
  show_rune_index_ = 1;
}

void RuneView::ShowIndexCallBack(int index) {
  if (tabs_) tabs_->ChangeToIndex(index);
  Flush(index);
}

void RuneView::OnFlush(const FlushParams& param_list, int) {
  // Keys given for every page arrive apart from the shown page's: the full refresh is the shown page's.
  const int shown = GetShowIndex();
  if (param_list.Has(FLUSH_ALL) && shown == TabIndex::rune_wear) SetRuneListData();
  if (param_list.Has(FLUSH_ALL) && shown == TabIndex::rune_bag) FlushCutPage(true);
  // A bag change concerns both pages, so both are refreshed whichever is shown. The checks inside
  // the two methods skip a page that is not built yet.
  if (param_list.Has(BAG_KEY)) {
    SetRuneListData();
    FlushCutPage(true);
  }
  if (param_list.Has(PITHY_KEY)) FlushPithy();
  // The two storage keys redraw one grid each without calling InitBagAndStorage, so they show the
  // lists as the store holds them now.
  if (param_list.Has(STORAGE_BAG_KEY)) FlushBagGrid();
  if (param_list.Has(STORAGE_KEY)) FlushStorage();
  if (param_list.Has(ACTIVE_EFFECT_KEY)) PlayEffect(ACTIVE_EFFECT);
  if (param_list.Has(UPGRADE_EFFECT_KEY)) PlayEffect(UPGRADE_EFFECT);
}

void RuneView::CloseCallBack() {
  PlayOpenCloseSound();
}

void RuneView::ReleaseCallBack() {
  tabbar = nullptr;
  // The view is reached through tabs_, so it has to be detached before tabs_ is reset.
  if (tabs_ && tabs_->GetView()) tabs_->GetView()->removeFromParent();
  tabs_.reset();
  rune_list_.reset();
  rune_bag_list_.reset();
  attr_list_.reset();
  bag_grid_.reset();
  storage_grid_.reset();
  play_eff_.reset();
}

// The wear page.

void RuneView::SetRuneListData() {
  if (!rune_list_ || Store() == nullptr) return;
  // The call is made for its effect and its result is dropped. It has to precede GetRuneDiscData
  // so that the list is filled with current flags.
  Store()->GetIsCanWear();  // The vessels' red flags.
  rune_list_->SetDataList(Store()->GetRuneDiscData());
  rune_list_->SelectIndex(show_rune_index_);
  // An empty list has no item to hand to the select callback, so the panel and the strip are
  // filled directly from the kept number.
  if (rune_list_->GetCount() == 0) {
    OnFreshRightPanel(show_rune_index_);
    OnFlushRuneBag(show_rune_index_);
  }
  FlushPithy();
}

void RuneView::OnFreshRightPanel(int vessel_number) {
  if (Store() == nullptr) return;
  const RuneVesselView vessel = Store()->GetOneVesselInfo(vessel_number);
  // Holes count from 1 in the image names and from 0 in holeList: hole 1 of vessel 2 reads
  // holeList[0] and shows the texture "rune2_1" on img_rune_1. The picture depends on the vessel
  // and the hole, not on the item id.
  for (int hole = 1; hole <= RuneConfig::HOLE_COUNT; ++hole) {
    XImage& image = ui.Image("img_rune_" + std::to_string(hole));
    const bool worn = vessel.holeList[hole - 1] != 0;
    image.setVisible(worn);
    if (worn) {
      image.loadTexture(ResPath::GetRuneView("rune" + std::to_string(vessel_number) + "_" + std::to_string(hole)));
    }
  }
  attr_list_->SetDataList(WornAttrs(vessel));
  const std::string name = Language::Text("RuneView", "RuneName", vessel_number - 1);
  XRichText& title = ui.Rich("rich_rune_vessel_level");
  RichTextUtil::ParseRichText(title, Language::Format("RuneView", "rune_vessel_name", name, vessel.vesselLevel),
                              RICH_SIZE);
  XUI::RichTextSetCenter(title);

  const RuneVesselLevel* level = Store()->GetRuneConfig().Level(vessel_number - 1, vessel.vesselLevel);
  if (level == nullptr) {
    // Past the table's last level there is nothing to reach: the bar shows what the vessel holds.
    SetPropPercent(vessel.runePithyCount, 0);
    // The empty text removes the bonus left over from the vessel or level shown before.
    RichTextUtil::ParseRichText(ui.Rich("rich_active_attr"), "", SMALL_RICH_SIZE);
    return;
  }
  SetPropPercent(vessel.runePithyCount, level->toNextLevelEssence);
  std::string bonus;
  const std::vector<AttrRow> rows = RoleData::FormatRoleAttrStr(Bonuses(level->attr), true);
  // The line has room for the first attribute only. Without attributes bonus stays empty, which
  // clears the old text, and level 0 has a wording of its own.
  if (!rows.empty()) {
    bonus = Language::Format("RuneView", vessel.vesselLevel == 0 ? "not_activeAttr" : "activeAttr",
                             rows.front().type_str, rows.front().value_str);
  }
  XRichText& active = ui.Rich("rich_active_attr");
  RichTextUtil::ParseRichText(active, bonus, SMALL_RICH_SIZE);
  XUI::RichTextSetCenter(active);
}

void RuneView::OnFlushRuneBag(int vessel_number) {
  if (!rune_bag_list_ || Store() == nullptr) return;
  rune_bag_list_->SetDataList(StripRows(Store()->BagRunes(vessel_number - 1)));
}

void RuneView::FlushPithy() {
  // This is the role's own stock of essence, while the progress bar shows runePithyCount, the
  // amount held by one vessel.
  const auto essence = static_cast<int64_t>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_RUNE_ESSENCE));
  XRichText& line = ui.Rich("rich_rune_pithy_num");
  RichTextUtil::ParseRichText(line, Language::Format("RuneView", "roleRunePithy", essence), SMALL_RICH_SIZE);
  XUI::RichTextSetCenter(line);
}

// The text prints both numbers as given, even where Percent falls back to 0: a current of 500 with
// a need of 0 gives an empty bar and "500/0".
void RuneView::SetPropPercent(int64_t current, int64_t need) {
  ui.Progress("prog9_rune_prop").setPercent(Percent(current, need));
  ui.Text("lbl_prop_text").setString(std::to_string(current) + "/" + std::to_string(need));
}

// The cut page.

void RuneView::FlushCutPage(bool rebuild) {
  if (!bag_grid_ || Store() == nullptr) return;
  // Both grids read the store, so a rebuild must come before either of them is filled.
  if (rebuild) Store()->InitBagAndStorage();
  FlushBagGrid();
  FlushStorage();
}

void RuneView::FlushBagGrid() {
  // The qualified name selects the SetDataList of BaseGrid, which takes the numbered records that
  // ByCell makes.
  if (bag_grid_ && Store() != nullptr) bag_grid_->BaseGrid::SetDataList(ByCell(Store()->GetRuneBag_CutOut()));
}

void RuneView::FlushStorage() {
  if (!storage_grid_ || Store() == nullptr) return;
  storage_grid_->BaseGrid::SetDataList(ByCell(Store()->GetRuneStorage()));
  XRichText& gain = ui.Rich("rich_duihuan_num");
  // The gain is read together with the storage list, so the number and the runes in the grid
  // belong to the same moment.
  RichTextUtil::ParseRichText(gain, Language::Format("RuneView", "changePithy", Store()->GetCutEssence()),
                              SMALL_RICH_SIZE);
  XUI::RichTextSetCenter(gain);
}

void RuneView::OnCutOut() {
  if (Store() == nullptr) return;
  // Makes one call for each rune in storage, and none when it is empty. The grids keep their
  // content until a later OnFlush.
  for (const ItemRecord& rune : Store()->GetRuneStorage()) RuneCtrl::CutOutOneRune(rune);
}

void RuneView::PlayEffect(int effect_id) {
  XLayout* root = GetRootNode();
  if (root == nullptr) return;
  // Both effect ids share the one play_eff_ handle, and the effect is placed at the centre of the
  // window's root.
  RenderUnit::ReplayEffect(play_eff_, *root, effect_id, root->getContentSize().center(), EFFECT_ZORDER);
}

}  // namespace ostrel
