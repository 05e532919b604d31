/*
 * Keeps a list of wing looks, a previewing role model, a use button and a tip for locked looks in
 * step with the wing data held by evol_. Build sets up the widgets, registers the page with evol_
 * and runs a first flush; later flushes come from Flush and OnEvolInfo. A flush rebuilds rows_,
 * hands the list a reduced copy in the same order and selects a target row.
 * OnSelectImageItemHandler turns a list index back into an entry of rows_ and stores the id and
 * kind that OnHuanHuaHandler later sends. Release undoes Build, so the page can be built again.
 */
#include "client/game/roleold/WingImagePage.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonTexts.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/displays/RoleDisplay.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RoleFigurePort.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int LIST_FRAME_ZORDER = 10;
constexpr double ROW_GAP = 8;  // The rows' pictures stand a little above and below them.
constexpr int TIP_ZORDER = 20;

Color3B GradeColour(int big_grade) {
  return JINJIE_COLOR3B[big_grade].value_or(COLOR3B::WHITE);
}

// The text is escaped so that characters of its own cannot be read as markup; the colour code goes
// in as it is.
std::string Coloured(Color3B colour, const std::string& text) {
  return "{wordcolor;" + C3b2Str(colour) + ";" + RichTextUtil::Escape(text) + "}";
}

// Carries over just what a list row needs. The image id and the unlock text stay behind in rows_,
// which is why the selection handler looks there and not in the list's data.
WingLookRow LookOf(const WingImageRow& row) {
  return {.wing_name = row.wing_name,
          .is_special = row.is_special,
          .is_jinghua = row.is_jinghua,
          .is_active = row.is_active,
          .grade = row.grade,
          .big_grade = row.big_grade,
          .res_id = row.res_id};
}

int BaseProf() {
  return RoleData::Instance != nullptr ? RoleData::Instance->GetRoleBaseProf().first : 0;
}

}  // namespace

WingImagePage::WingImagePage(XuiBaseView& view, WingEvol& evol) : view_(view), evol_(evol) {}

// evol_ keeps a pointer to this page, so it must be withdrawn even if Release was not called.
// After a Release this is a second removal of the same page.
WingImagePage::~WingImagePage() {
  evol_.RemoveTabs(this);
}

void WingImagePage::Build() {
  // Set before the flush below, which returns at once on a page that is not built.
  is_built_ = true;
  select_image_id_ = 1;
  is_select_speical_img_ = false;
  XLayout& panel = view_.ui.Layout("layout_wing_huanhua");
  const UiConfig stage = view_.ui.Ph("ph_stage");
  model_ = std::make_unique<RoleDisplay>(&panel);
  model_->SetPosition(stage->x, stage->y);
  model_->SetScale(MODEL_SCALE);
  model_->Reset(RoleFigurePort::Get().GetMainRole());
  view_.ui.OnClick("btn_huanhua", [this] { OnHuanHuaHandler(); });
  // The special images' attributes have no panel of their own yet: a click does nothing.
  view_.ui.OnClick("layout_spc_attr", [] {});
  // Without a legal grade the page starts with no list; FlushWingHuanhua creates it once the grade
  // becomes legal.
  if (evol_.Data().IsLegalGrade(evol_.Data().GetJinHua())) WingCreateList();
  evol_.AddTabs(this);
  FlushWingHuanhua();
  // Comes after the flush, which scrolls to the target row, so that a newly built page opens at
  // the first row with the target still selected.
  if (list_) list_->JumpToTop();
}

void WingImagePage::WingCreateList() {
  list_.emplace();
  list_->CreateView(view_.ui.Ph("ph_list"), {.gravity = ListViewGravity::CenterHorizontal});
  if (const auto& list = list_->GetView()) view_.ui.Layout("layout_wing_huanhua").addChild(list);
  list_->SetItemsInterval(ROW_GAP);
  list_->SetJumpDirection(ListView::Top);
  // The callback captures the page itself, which is sound because the page owns the list.
  list_->SetSelectCallBack([this](RoleWingItemRender*, int index) { OnSelectImageItemHandler(index); });
  view_.ui.Image("img9_wing_listborder").setLocalZOrder(LIST_FRAME_ZORDER);
}

void WingImagePage::Release() {
  evol_.RemoveTabs(this);
  is_built_ = false;
  list_.reset();
  rows_.clear();
  if (model_) model_.reset();
  // The panel holds the tip as a child, so dropping tip_ alone would leave it on screen.
  if (tip_) tip_->removeFromParent();
  tip_.reset();
  lock_tip_.clear();
  select_image_id_ = 1;
  is_select_speical_img_ = false;
}

// Safe to call at any time: before Build and after Release it does nothing. The page's own choice
// plays no part in picking the target, so a flush moves the selection to whatever the wing data
// calls for.
void WingImagePage::FlushWingHuanhua() {
  if (!is_built_) return;
  if (!list_ && evol_.Data().IsLegalGrade(evol_.Data().GetJinHua())) WingCreateList();
  FlushImageListDataSource();
  if (list_ && !rows_.empty()) {
    const int target = WingImageRows::GetTargetSelectIndex(rows_, evol_.Data());
    list_->SelectIndex(target);
    list_->SetSelectItemToTop(target);
  }
  // With no main role to copy, the model is given the base profession's number instead, or 0
  // without role data.
  if (model_ && !RoleFigurePort::Get().GetMainRole()) model_->SetRoleResId(BaseProf());
}

// Without a list or a configuration for the current grade it leaves rows_ and the list's data as
// they were.
void WingImagePage::FlushImageListDataSource() {
  if (!list_ || evol_.Data().GetJinhuaCfg(evol_.Data().GetJinHua()) == nullptr) return;
  rows_ = WingImageRows::Build(evol_.Data());
  std::vector<WingLookRow> looks;
  looks.reserve(rows_.size());
  for (const WingImageRow& row : rows_) looks.push_back(LookOf(row));
  list_->SetDataList(looks);
}

// List indices start at 1 and rows_ at 0: with five rows, index 5 reads rows_[4], while 0 and 6
// are ignored.
void WingImagePage::OnSelectImageItemHandler(int index) {
  if (index < 1 || index > static_cast<int>(rows_.size())) return;
  const WingImageRow& row = rows_[static_cast<size_t>(index) - 1];
  const WingEvolData& data = evol_.Data();
  // The id is an image id for a special look and a grade for a regular one, so it means something
  // only together with the flag set on the next line.
  select_image_id_ = row.is_special ? row.img_id : row.grade;
  is_select_speical_img_ = row.is_special;
  XText& name = view_.ui.Text("lbl_wing_name");
  name.setString(row.wing_name);
  name.setColor(row.is_special ? COLOR3B::YELLOW : GradeColour(row.big_grade));
  preview_res_id_ = row.is_special ? data.GetSpecialWingResId(row.img_id) : data.GetWingResId(row.grade);
  if (model_) {
    // The model is first set back to the main role's figure, then given the previewed wing; the
    // other order would let the reset undo the preview.
    model_->Reset(RoleFigurePort::Get().GetMainRole());
    model_->SetChiBangResId(preview_res_id_);
  }
  view_.ui.Layout("layout_spc_attr").setVisible(row.is_special);
  XButton& use = view_.ui.Button("btn_huanhua");
  if (row.is_active) {
    if (tip_) tip_->removeFromParent();
    tip_.reset();
    lock_tip_.clear();
    use.setEnabled(true);
    return;
  }
  use.setEnabled(false);
  if (row.is_special) {
    // A special look brings its own unlock text; a regular one gets a sentence built from its big
    // grade and its name in the grade's colour.
    ShowLockTip(Coloured(COLOR3B::YELLOW, row.dec));
  } else {
    ShowLockTip(Language::Format("Wing", "ImageTip", CommonDataManager::GetSimplifiedCHNNum(row.big_grade)) +
                Coloured(GradeColour(row.big_grade), row.wing_name));
  }
}

// The first call creates the tip and later ones parse the new text into the same widget. If
// creation yields nothing, tip_ stays empty and the next call tries again.
void WingImagePage::ShowLockTip(const std::string& text) {
  lock_tip_ = text;
  if (!tip_) {
    tip_ = RichTextUtil::ParseRichText(text, TIP_FONT_SIZE, COLOR3B::YELLOW,
                                       Rect{TIP_X, TIP_Y, TIP_WIDTH, TIP_HEIGHT});
    if (tip_) view_.ui.Layout("layout_wing_huanhua").addChild(tip_, TIP_ZORDER);
    return;
  }
  RichTextUtil::ParseRichText(*tip_, text, TIP_FONT_SIZE, COLOR3B::YELLOW);
}

// Changes nothing on the page itself; the display follows when OnEvolInfo reports new wing data.
void WingImagePage::OnHuanHuaHandler() {
  if (!WingImageRows::ShouldUse(evol_.Data(), select_image_id_, is_select_speical_img_)) return;
  evol_.SendUseImageReq(select_image_id_, is_select_speical_img_ ? 1 : 0);
}

}  // namespace ostrel
