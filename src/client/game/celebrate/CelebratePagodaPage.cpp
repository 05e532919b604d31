/*
 * Draws the lottery tower's page and the mystical prize row. The tower's Init builds the floors,
 * prices and button handlers, and its Flush only moves the marker to the stored floor. A draw
 * button just sends a request; the marker follows when a tower block arrives and the page is
 * flushed. The mystical row needs no server block and is filled from the config table.
 */
#include "client/game/celebrate/CelebratePagodaPage.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/celebrate/CelebrateCtrl.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

CelebrateData* Data() {
  return CelebrateData::Instance;
}

std::string Numbered(std::string_view stem, int number) {
  return std::string(stem) + std::to_string(number);
}

}  // namespace

// If a picture cannot be created, that part is left out; without the button, GetButton answers
// null.
PagodaCountRender::PagodaCountRender(Node& parent, Vec2 centre, int floor) : floor_(floor) {
  std::shared_ptr<XImage> background = XImage::create(ResPath::GetCommon("005"));
  if (background) {
    background->setPosition(centre.x, centre.y);
    parent.addChild(background);
  }
  button_ = XButton::create(FloorPicture(floor));
  if (button_) {
    button_->setPosition(centre.x, centre.y);
    // Captures the floor number and not `this`, because the renders are moved when the page's
    // vector grows.
    button_->addClickEventListener([floor] {
      if (CelebrateCtrl::Instance != nullptr) CelebrateCtrl::Instance->SetRewardViewData(floor);
    });
    parent.addChild(button_);
  }
}

// Two floors share a picture: 1 and 2 use t01, 3 and 4 use t02, and higher floors use t03.
std::string PagodaCountRender::FloorPicture(int floor) {
  if (floor <= 2) return ResPath::GetCelebrate("t01");
  if (floor <= 4) return ResPath::GetCelebrate("t02");
  return ResPath::GetCelebrate("t03");
}

void CelebratePagodaPage::Init(const UiNodes& ui) {
  // Keeps a repeated Init from listing the floors twice.
  floors_.clear();
  for (int floor = 1; floor <= FLOORS; ++floor) {
    const UiConfig place = ui.FindPh(Numbered("ph_item_bg_", floor));
    // A floor without its place is skipped, so a position in `floors_` need not match the floor
    // number; GetFloor searches by number for that reason.
    if (!place || !ui.Has("layout_pagoda")) continue;
    floors_.emplace_back(ui.Layout("layout_pagoda"), Vec2{place->x + place->w / 2, place->y + place->h / 2},
                         floor);
  }
  ui.OnClick("btn_pagoda_explain", [] {
    if (DescTip::Instance != nullptr) {
      DescTip::Instance->SetContent(Language::Text("Celebrate", "PagodContent"),
                                    Language::Text("Celebrate", "PagodTitle"));
    }
  });
  // Without data both prices show 0. Otherwise a price of 20 and a count of 10 give 20 for one
  // draw and 200 for many.
  const QingdianActConfig* cfg = Data() != nullptr ? &Data()->GetQingdianActCfg() : nullptr;
  const int once = cfg != nullptr ? cfg->onceTowerYb : 0;
  const int many = cfg != nullptr ? cfg->onceTowerYb * cfg->manyTowerCount : 0;
  RichTextUtil::ParseRichText(ui.Rich("rich_consume_yb_one"),
                              Language::Format("Celebrate", "ConsumeHowYB", once), PRICE_FONT);
  RichTextUtil::ParseRichText(ui.Rich("rich_consume_yb_ten"),
                              Language::Format("Celebrate", "ConsumeHowYB", many), PRICE_FONT);
  ui.OnClick("btn_draw_one", [] { CelebrateCtrl::ReqPagodeLottery(1); });
  // The 2 selects the kind of draw and is not a count.
  ui.OnClick("btn_draw_ten", [] { CelebrateCtrl::ReqPagodeLottery(2); });
}

void CelebratePagodaPage::Flush(const UiNodes& ui) {
  UpdatePagodaCountSpecialEffects(ui, Data() != nullptr ? Data()->GetPagodaCount() : std::nullopt);
}

void CelebratePagodaPage::Release() {
  floors_.clear();
}

void CelebratePagodaPage::UpdatePagodaCountSpecialEffects(const UiNodes& ui, std::optional<int> floor) {
  for (int marker = 1; marker <= FLOORS; ++marker) {
    if (XImage* image = ui.Find<XImage>(Numbered("img_pagoda_number_", marker)))
      image->setVisible(floor == marker);
  }
}

const PagodaCountRender* CelebratePagodaPage::GetFloor(int floor) const {
  for (const PagodaCountRender& render : floors_) {
    if (render.GetFloor() == floor) return &render;
  }
  return nullptr;
}

void CelebrateMysticalPage::Make(const UiNodes& ui) {
  // Does nothing once the row exists, so Init and each Flush can both call it; a layout absent at
  // Init is tried again at the next Flush.
  if (row_ || !ui.Has("layout_mystical_development")) return;
  row_.emplace().Create(ui.Layout("layout_mystical_development"), ui.Ph("ph_mystical_list"));
}

void CelebrateMysticalPage::Flush(const UiNodes& ui) {
  Make(ui);
  if (row_ && Data() != nullptr) row_->SetAwards(Data()->GetQingdianActCfg().flushMonAward);
}

}  // namespace ostrel
