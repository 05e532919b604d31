/*
 * Builds a list once in the page's placeholder and refills it at each flush with the rows that the
 * options' callback returns. Each row takes along a pointer to the page's node names, by which its
 * render finds the widgets to draw.
 */
#include "client/game/eventkit/ClaimRowsPage.h"

#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr double ROW_TEXT_FONT = 18;
constexpr int LIST_ZORDER = 10;

}  // namespace

void ClaimRowRender::CreateChild() {
  BaseRender::CreateChild();
  ui.OnClick(
      "btn_get_award",
      [this] {
        // The row is read at the press, so a render reused for another row runs the press action
        // of the row it shows now.
        if (const ClaimRow* row = Data(); row != nullptr && row->press) row->press();
      },
      true);
}

void ClaimRowRender::OnFlush() {
  const ClaimRow* row = Data();
  if (row == nullptr || row->nodes == nullptr) return;
  const ClaimRowNodes& nodes = *row->nodes;
  // Made at the first flush and not in CreateChild, because the placeholder's name comes with the
  // row's data. The look below waits for the same reason.
  if (!awards_.IsMade()) awards_.Create(*GetView(), ui.Ph(nodes.reward_place));
  awards_.SetAwards(row->award);
  if (!nodes.text.empty()) RichTextUtil::ParseRichText(ui.Rich(nodes.text), row->text, ROW_TEXT_FONT);
  if (!nodes.picture.empty() && !row->picture.empty()) ui.Image(nodes.picture).loadTexture(row->picture);
  if (!look_) look_.emplace(nodes.look);
  look_->Apply(ui, row->state);
}

void ClaimRowsPage::Make(const UiNodes& ui) {
  // Init and Flush both come here; once the list exists, further calls change nothing.
  if (list_ || !ui.Has(options_.parent)) return;
  const UiConfig place = ui.Ph(options_.list_place);
  if (!place) return;
  // The layouts give a place by its lower-left corner; a list is made about its centre.
  list_.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                         {.bounce = true, .ui_config = ui.Ph(options_.item_layout)});
  list_->SetItemsInterval(options_.gap);
  ui.Layout(options_.parent).addChild(list_->GetView(), LIST_ZORDER);
}

void ClaimRowsPage::Flush(const UiNodes& ui) {
  Make(ui);
  if (!list_) return;
  std::vector<ClaimRow> rows = options_.rows ? options_.rows() : std::vector<ClaimRow>{};
  // Set here so that the rows callback need not know the layout. OnFlush draws nothing for a row
  // without it.
  for (ClaimRow& row : rows) row.nodes = &options_.nodes;
  list_->SetDataList(rows);
}

}  // namespace ostrel
