/*
 * Builds a tip bubble under a borrowed parent node the first time it is opened, and from then on
 * shows, hides or rewrites that same panel.
 */
#include "client/game/mainui/MainuiBagTips.h"

#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double FONT_SIZE = 18;
constexpr double CLOSE_SIZE = 36;
constexpr double TEXT_INSET = 8;

}  // namespace

// The close button's callback holds this object, so the panel has to leave the parent before the
// object is gone.
MainuiBagTips::~MainuiBagTips() {
  if (panel_) panel_->removeFromParent();
}

void MainuiBagTips::Build() {
  panel_ = XUI::CreateLayout(position_.x, position_.y, SIZE.width, SIZE.height);
  if (auto bg = XUI::CreateImageViewScale9(SIZE.width / 2, SIZE.height / 2, SIZE.width, SIZE.height,
                                           ResPath::GetCommon("img9_119"))) {
    bg->setRotation(180);
    panel_->addChild(bg);
  }
  // The text keeps clear of the close button in the top right corner by standing below it, across the
  // bubble's whole width, so that its words fit one line.
  const double below_close = SIZE.height - CLOSE_SIZE;
  // Below the button remain 80 - 36 = 44 points, so the text is centred at y 22 in a box of 204 x
  // 36.
  text_ = XUI::CreateText(SIZE.width / 2, below_close / 2, SIZE.width - 2 * TEXT_INSET,
                          below_close - TEXT_INSET, {}, {.font_size = FONT_SIZE, .is_outline = true});
  text_->setAnchorPoint(ANCHOR_CENTER);
  panel_->addChild(text_, 1);
  close_ = XUI::CreateButton(SIZE.width - CLOSE_SIZE / 2, SIZE.height - CLOSE_SIZE / 2, CLOSE_SIZE,
                             CLOSE_SIZE, false, ResPath::GetCommon("btn_dialog_close"));
  close_->addClickEventListener([this] { Close(); });
  panel_->addChild(close_, 2);
  parent_.addChild(panel_);
}

void MainuiBagTips::Open(const std::string& text) {
  // Build sets text_ together with panel_, so a panel that exists means the text can be written.
  if (!panel_) Build();
  text_->setString(text);
  panel_->setVisible(true);
}

// Hides the panel without dropping it, so the next Open finds it built; before the first Open
// there is nothing to hide.
void MainuiBagTips::Close() {
  if (panel_) panel_->setVisible(false);
}

bool MainuiBagTips::IsOpen() const {
  return panel_ && panel_->isVisible();
}

}  // namespace ostrel
