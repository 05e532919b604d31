/*
 * Shows one bubble whose nodes are built on the first SetTipsTable(true) and kept for later
 * records. Refresh writes the kept record into them, and Close merely hides the panel, so opening
 * again costs no rebuild.
 */
#include "client/game/task/view/TaskTips.h"

#include "client/core/RenderUnit.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"

namespace ostrel {
namespace {

constexpr Vec2 CLOSE_POS{133, 27};
constexpr Vec2 FLIPPED_CLOSE_POS{-100, 27};
constexpr Vec2 FLIPPED_BG_POS{35, 0};
constexpr Vec2 TEXT_POS{23, -10};
constexpr Size TEXT_SIZE{200, 80};

}  // namespace

TaskTips::~TaskTips() {
  // Takes the panel off its parent, and with it the close button, whose listener captures this
  // object.
  if (panel_) panel_->removeFromParent();
}

void TaskTips::Build() {
  panel_ = XUI::CreateLayout(0, 0, 0, 0);
  background_ =
      XUI::CreateImageViewScale9(0, 0, BG_SIZE.width, BG_SIZE.height, ResPath::GetMainui("task_tips_bg"));
  panel_->addChild(background_);
  text_ = XUI::CreateRichText(TEXT_POS.x, TEXT_POS.y, TEXT_SIZE.width, TEXT_SIZE.height);
  panel_->addChild(text_, 1);
  close_ = XUI::CreateButton(CLOSE_POS.x, CLOSE_POS.y, 0, 0, false, ResPath::GetMainui("task_tips_close"));
  XUI::AddClickEventListener(*close_, [this] { Close(); });
  panel_->addChild(close_, 2);
  // A given parent wins; the interface root is looked up at build time, not in the constructor.
  Node* parent = parent_;
  if (parent == nullptr && HandleRenderUnit != nullptr) parent = HandleRenderUnit->GetUiRoot().get();
  if (parent != nullptr) parent->addChild(panel_);
}

void TaskTips::SetTipsTable(bool visible, TaskTipsRecord record) {
  // Returns before the record is stored, so closing leaves the last one readable through
  // GetRecord.
  if (!visible) return Close();
  record_ = std::move(record);
  if (!panel_) Build();
  panel_->setVisible(true);
  Refresh();
}

void TaskTips::Refresh() {
  RichTextUtil::ParseRichText(*text_, record_.txt, FONT_SIZE, COLOR3B::COLOR_FFF7D8);
  panel_->setPosition({record_.x, record_.y});
  // The presence of a value decides, not its size: 0 degrees still takes the flipped positions.
  if (record_.isFlip) {
    background_->setRotation(*record_.isFlip);
    background_->setPosition(FLIPPED_BG_POS);
    close_->setPosition(FLIPPED_CLOSE_POS);
  } else {
    // The nodes are reused, so an unflipped record has to undo the turn and offsets of a flipped
    // one before it.
    background_->setRotation(0);
    background_->setPosition({0, 0});
    close_->setPosition(CLOSE_POS);
  }
}

void TaskTips::Close() {
  if (panel_) panel_->setVisible(false);
}

bool TaskTips::IsOpen() const {
  return panel_ && panel_->isVisible();
}

}  // namespace ostrel
