/*
 * Builds and fills the two lists of the consumption race page and draws their rows. The page knows
 * nothing of where its data comes from: it pulls rows and the player's spending through the
 * callbacks in its options at each Flush. Make creates whichever list is still absent, and
 * SetDataList hands the rows to the renders, whose OnFlush draws them. A claim travels back
 * through the press callback carried by the target row.
 */
#include "client/game/celebrate/ConsumeRacePage.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/gameui/XUI.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ROW_GAP = 3;
constexpr int LIST_ZORDER = 10;

// The award row of a race row, centred on its place with no gap between its cells.
void MakeAwards(AwardRow& awards, Node& parent, const UiConfig& place) {
  // Called at every flush of a row, so cells already made are kept; a layout without the place
  // leaves the row unmade.
  if (!awards.IsMade() && place) awards.Create(parent, place, {.gap = 0, .bounce = true});
}

}  // namespace

void ConsumeRankistRender::CreateChild() {
  BaseRender::CreateChild();
  if (ui.Has("lab_time")) ui.Text("lab_time").setVisible(false);
}

void ConsumeRankistRender::OnFlush() {
  const RacePlaceRow* row = Data();
  if (row == nullptr) return;
  MakeAwards(awards_, *GetView(), ui.FindPh("ph_son_consume_ranking_list"));
  awards_.SetAwards(row->award);
  if (!row->badge.empty() && ui.Has("img_ranking")) ui.Image("img_ranking").loadTexture(row->badge);
  ui.Text("lab_name").setString(row->name);
  ui.Text("lab_first_yb").setString(row->threshold_text);
}

void ConsumeAthleticsListRender::CreateChild() {
  BaseRender::CreateChild();
  ui.Text("lbl_consume_ingot").setColor(COLOR3B::COLOR_FFF7D8);
  ui.Button("btn_receive_award").setTitleText(Language::Text("OpenServiceAcitivity", "CompetBtnTitle1"));
  ui.OnClick("btn_receive_award", [this] {
    // The row is looked up at the press, not when the handler is set, so a render given another
    // target claims the one it shows now.
    if (const RaceTargetRow* row = Data(); row != nullptr && row->press) row->press();
  });
}

void ConsumeAthleticsListRender::OnFlush() {
  const RaceTargetRow* row = Data();
  if (row == nullptr) return;
  MakeAwards(awards_, *GetView(), ui.FindPh("ph_son_consume_award_list"));
  awards_.SetAwards(row->award);
  ui.Text("lbl_consume_ingot").setString(row->text);
  XButton& button = ui.Button("btn_receive_award");
  XUI::SetButtonEnabled(&button, !row->claimed);
  button.setTitleText(
      Language::Text("OpenServiceAcitivity", row->claimed ? "CompetBtnTitle2" : "CompetBtnTitle1"));
  // Shown or hidden at every flush, since the same render may pass from a glowing target to a
  // claimed one.
  glow_.Show(button, !row->claimed && row->glows);
}

void ConsumeRacePage::Init(const UiNodes& ui) {
  if (ui.Has("btn_consume_rank")) ui.Button("btn_consume_rank").setVisible(false);
  Make(ui);
}

void ConsumeRacePage::Make(const UiNodes& ui) {
  if (!ui.Has(options_.parent)) return;
  // Generic over the list because the two lists have different render types.
  const auto make = [&](auto& list, const std::string& place_name, const std::string& item) {
    const UiConfig place = ui.FindPh(place_name);
    // Skipping a list that exists makes Make repeatable: Init and Flush both call it, and the
    // nodes may be there only by the later call.
    if (list || !place) return;
    // The layouts give a place by its lower-left corner; a list is made about its centre.
    list.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                          {.bounce = true, .ui_config = ui.Ph(item)});
    list->SetItemsInterval(ROW_GAP);
    ui.Layout(options_.parent).addChild(list->GetView(), LIST_ZORDER);
  };
  make(places_, "ph_consume_first_list", "ph_consume_ranking_item");
  make(targets_, "ph_consume_award_list", "ph_consume_award_item");
}

void ConsumeRacePage::Flush(const UiNodes& ui) {
  Make(ui);
  // The lists are made before this check, so an unready race shows the rows of the last refresh,
  // or none.
  if (options_.ready && !options_.ready()) return;
  // Each callback is tested first because calling an empty std::function throws.
  if (places_ && options_.places) places_->SetDataList(options_.places());
  if (targets_ && options_.targets) targets_->SetDataList(options_.targets());
  if (ui.Has("lab_consume_limit") && options_.my_point)
    ui.Text("lab_consume_limit")
        .setString(Language::Format("MerryChristmas", "ConsumeLimit", options_.my_point()));
}

void ConsumeRacePage::Release() {
  // Emptying the optionals makes the next Make create the lists anew under the new parent.
  places_.reset();
  targets_.reset();
}

}  // namespace ostrel
