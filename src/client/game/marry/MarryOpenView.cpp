/*
 * Builds the two wedding-grade panels on the first load and sends the player's choice. ShowGrade
 * does the work for one grade: it reads the row from MarryData, creates or reuses the title and
 * the two reward cells, and wires the button. A press sends the request through MarryCtrl and
 * closes the window. The cells and titles are held here until ReleaseCallBack drops them.
 */
#include "client/game/marry/MarryOpenView.h"

#include <string>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/marry/MarryCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/displays/Title.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {
namespace {

// The window's own pictures, its title among them.
constexpr ResPath::Folder GRADE_PICTURES{"MarryView"};
constexpr double DESC_FONT_SIZE = 16;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

MarryOpenView::MarryOpenView() : XuiBaseView(ViewName::MarryOpenView) {
  texture_path_list = {"res/xui/MarryView.png"};
  titlePath = GRADE_PICTURES("marry_title");
  config_tab = {{"common_new_ui_cfg", "layout_common_frame"}, {"MarryView_ui_cfg", "layout_marry"}};
  is_any_click_close = true;
}

// Defined here because the header only declares Title, and destroying a unique_ptr to it needs the
// full type.
MarryOpenView::~MarryOpenView() = default;

void MarryOpenView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  for (int grade = 1; grade <= GRADES; ++grade) ShowGrade(grade);
}

void MarryOpenView::ShowGrade(int grade) {
  const std::string number = std::to_string(grade);
  XRichText& desc = ui.Rich("rich_reward_desc_" + number);
  RichTextUtil::ParseRichText(desc, Language::Text("Marry", "rewardDesc" + number), DESC_FONT_SIZE,
                              COLOR3B::COLOR_FFF7D8);
  desc.setHorizontalAlignment(RichHAlignment::HA_CENTER);
  const MarryGrade* row =
      MarryData::Instance != nullptr ? MarryData::Instance->GetOneMarryConfig(grade) : nullptr;
  // Grades count from 1 and the array from 0, so grade 2 uses titles_[1].
  std::unique_ptr<Title>& title = titles_[static_cast<size_t>(grade - 1)];
  if (!title) {
    title = std::make_unique<Title>();
    if (const UiConfig place = ui.FindPh("ph_title_" + number)) title->SetPosition(place->x, place->y);
    ui.Layout("layout_marry").addChild(title->GetView());
  }
  // An id of 0 or below hides the picture.
  title->SetTitleId(row != nullptr ? row->titleId : 0);
  for (int slot = 0; slot < 2; ++slot) {
    // Cells are numbered on across the grades: grade 1 has cells 1 and 2, grade 2 has 3 and 4.
    // Grade 2 with slot 0 gives (2 - 1) * 2 + 0 + 1 = 3, placed at ph_cell_3 and kept in
    // cells_[2].
    const int cell_number = (grade - 1) * 2 + slot + 1;
    auto& cell = cells_[static_cast<size_t>(cell_number - 1)];
    if (!cell) {
      cell = std::make_shared<GridCell>();
      const UiConfig place = ui.FindPh("ph_cell_" + std::to_string(cell_number));
      if (place) cell->SetPosition(place->x, place->y);
      ui.Layout("layout_marry").addChild(cell->GetView());
    }
    // Two rewards at most are shown; a missing row or a shorter list leaves the slot cleared.
    if (row != nullptr && static_cast<size_t>(slot) < row->showaward.size()) {
      cell->SetData(row->showaward[static_cast<size_t>(slot)]);
    } else {
      cell->ClearData();
    }
  }
  // The grade is captured by value, since the click comes long after this call has returned.
  ui.OnClick("btn_grade_" + number, [this, grade] {
    MarryCtrl::ReqMarryMsg(0, static_cast<uint32_t>(grade), 0);
    Close();
  });
}

void MarryOpenView::OpenCallBack() {
  PlayOpenCloseSound();
}

void MarryOpenView::CloseCallBack() {
  PlayOpenCloseSound();
}

void MarryOpenView::ReleaseCallBack() {
  cells_ = {};
  titles_ = {};
}

}  // namespace ostrel
