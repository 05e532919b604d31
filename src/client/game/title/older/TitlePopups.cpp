/*
 * Reads head-title rows from their tables and drives two modal popups that each show one title.
 * SetDataOpen stores what a popup is about and opens it; showing the popup flushes it, and the
 * flush draws from the stored value. The Title widget is built on the first load and dropped on
 * release, so code that may run without it checks first. The wear popup hands its title to
 * TitleOlderOps, and the tip takes its condition text and height from there.
 */
#include "client/game/title/older/TitlePopups.h"

#include "client/config/Language.h"
#include "client/game/title/older/TitleOlderOps.h"
#include "client/gameui/displays/Title.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/base/Json.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr std::string_view LAYOUT_TABLE = "role_ui_cfg";
constexpr char TIPS_LAYOUT_ROOT[] = "layout_title_tips";
constexpr char NEW_TITLE_LAYOUT_ROOT[] = "layout_title_new";

constexpr double TEXT_FONT_SIZE = 18;
constexpr double ATTR_LINE_SPACE = 10;
constexpr double NEW_TITLE_FROM_TOP = 70;  // Where the new-title popup shows the title, under its top.

// The tip's rows for its texts' heights a (attributes) and c (condition), as offsets of the height.
constexpr double TITLE_FROM_TOP = 90;
// The blocks sit at heights that follow the texts. With a = 60 and c = 40 the tip is 380 high, the
// title stands at 290, the upper block at 230 and the lower block at 57.5.
constexpr double UPPER_BLOCK_BASE = 130;
constexpr double LOWER_BLOCK_BASE = 55;
constexpr double LOWER_BLOCK_LIFT = 10;

}  // namespace

HeadTitleRow HeadTitleRow::Read(const Json& row) {
  HeadTitleRow read{.titleType = row["titleType"].AsInt(),
                    .titleId = row["titleId"].AsInt(),
                    .desc = row["desc"].AsString(),
                    .paramType = row["paramType"].AsInt()};
  // The parameters are numbered from 1 and end at the first gap: with param1 and param3 but no
  // param2, only param1 is read.
  for (int i = 1;; ++i) {
    const Json param = row["param" + std::to_string(i)];
    if (param.IsNull()) break;
    // A value that is not a number still takes its place as 0, which ConditionText then passes
    // over.
    read.params.push_back(param.ToNumber().value_or(0));
  }
  read.staitcAttrs = RoleData::ReadAttrList(row["staitcAttrs"]);
  return read;
}

TitleNewView::TitleNewView() {
  config_tab = {{std::string(LAYOUT_TABLE), NEW_TITLE_LAYOUT_ROOT}};
  is_modal = true;
  SetIsAnyClickClose(true);
}

TitleNewView::~TitleNewView() = default;

void TitleNewView::SetDataOpen(int title_id) {
  // Stored before Open, since the flush on showing reads it.
  title_id_ = title_id;
  Open();
}

void TitleNewView::LoadCallBack(int, int loaded_times) {
  // A repeated load keeps the first load's widget, which is already a child of the root.
  if (loaded_times > 1) return;
  title_ = std::make_unique<Title>();
  const Size size = GetRootNode()->getContentSize();
  title_->SetPosition(size.width / 2, size.height - NEW_TITLE_FROM_TOP);
  GetRootNode()->addChild(title_->GetView());
  ui.OnClick("btn_title_cancel", [this] { Close(); });
  ui.OnClick("btn_title_wear", [this] { Enter(); });
}

void TitleNewView::OnFlush(const FlushParams&, int) {
  if (title_) title_->SetTitleId(title_id_);
}

void TitleNewView::ReleaseCallBack() {
  title_.reset();
}

void TitleNewView::Enter() {
  // One attribute value packs both worn titles. Without role data it counts as 0, nothing worn, so
  // the title goes into slot 1.
  const double worn =
      RoleData::Instance != nullptr ? RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE) : 0;
  TitleOlderOps::Enter(static_cast<uint32_t>(worn), title_id_);
  Close();
}

TitleTipsView::TitleTipsView() {
  config_tab = {{std::string(LAYOUT_TABLE), TIPS_LAYOUT_ROOT}};
  is_modal = true;
  SetIsAnyClickClose(true);
}

TitleTipsView::~TitleTipsView() = default;

void TitleTipsView::SetDataOpen(HeadTitleRow row) {
  row_ = std::move(row);
  Open();
}

void TitleTipsView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  title_ = std::make_unique<Title>();
  title_->SetPosition(WIDTH / 2, GetRootNode()->getContentSize().height - TITLE_FROM_TOP);
  GetRootNode()->addChild(title_->GetView());
  // Both texts grow from a fixed edge: the attributes down from the upper block, the condition about the
  // lower block's middle; UpdateHeight moves the blocks to the heights they take.
  ui.Rich("rich_title_attr").setVerticalSpace(ATTR_LINE_SPACE);
  ui.Rich("rich_title_attr").setAnchorPoint(0, 1);
  ui.Rich("rich_title_condition").setAnchorPoint(0, 0.5);
}

void TitleTipsView::OnFlush(const FlushParams&, int) {
  if (title_) title_->SetTitleId(row_.titleId);
  ui.Text("lbl_title_kind").setString(Language::Text("Role", "TitleTipsName", row_.titleType));
  // Both texts must be parsed before UpdateHeight, which measures the lines they came to.
  RichTextUtil::ParseRichText(ui.Rich("rich_title_attr"), RoleData::FormatAttrContent(row_.staitcAttrs),
                              TEXT_FONT_SIZE);
  RichTextUtil::ParseRichText(ui.Rich("rich_title_condition"),
                              TitleOlderOps::ConditionText(row_.desc, row_.params), TEXT_FONT_SIZE);
  UpdateHeight();
}

void TitleTipsView::ReleaseCallBack() {
  title_.reset();
}

void TitleTipsView::UpdateHeight() {
  // Each text's box takes the height its lines need.
  const auto measure = [](XRichText& text) {
    // The inner container holds the height of the laid-out lines, while the content size is still
    // the box's old one; the width stays as it was.
    const double height = text.getInnerContainerSize().height;
    text.setContentWH(text.getContentSize().width, height);
    return height;
  };
  const double a = measure(ui.Rich("rich_title_attr"));
  const double c = measure(ui.Rich("rich_title_condition"));
  const double height = TitleOlderOps::TipHeight(a, c);
  XImage& background = ui.Image("img9_title_tips_bg");
  background.setContentWH(WIDTH, height);
  background.setPositionY(height / 2);
  // The title keeps its distance from the top edge, so it has to move whenever the height changes.
  if (title_) title_->SetPosition(WIDTH / 2, height - TITLE_FROM_TOP);
  ui.Layout("layout_title_up").setPositionY(a + c + UPPER_BLOCK_BASE);
  ui.Layout("layout_title_down").setPositionY((LOWER_BLOCK_BASE + c) / 2 + LOWER_BLOCK_LIFT);
  GetRootNode()->setContentWH(WIDTH, height);
}

}  // namespace ostrel
