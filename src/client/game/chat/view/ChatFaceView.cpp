/*
 * Lets the player pick a small face to write into a text box, or a big animated face to send at
 * once. The small faces are built on the first load; the big page exists only after InitBigFace
 * has run. Both share the same layout, and the shown tab decides which of them is visible. A small
 * face's click goes to the box given to SetEditOpen, or else to the one the chat controller names.
 */
#include "client/game/chat/view/ChatFaceView.h"

#include <fmt/core.h>

#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/view/ChatView.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "engine/AnimateSprite.h"
#include "engine/DrawNode.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XScrollView.h"

namespace ostrel {
namespace {

// The margin kept free on each side of the background; both pages lay out their cells inside it.
constexpr double INSET = 4;
constexpr double LINE_HALF_WIDTH = 0.5;
// Red 0.404, green 0.368, blue 0.294 at opacity 0.5.
constexpr Color4B LINE_COLOR{103, 94, 75, 128};
// Holds the 34 big faces at 28 to a page: 28 on the first and 6 on the second.
constexpr int BIG_PAGES = 2;
constexpr int BIG_TAB = 2;

}  // namespace

ChatFaceView::ChatFaceView() {
  texture_path_list = {"res/xui/chat.png", "res/xui/face.png"};
  config_tab = {{"chat_ui_cfg", "layout_face"}};
  is_any_click_close = true;
  def_index = 1;
}

ChatFaceView::~ChatFaceView() = default;

void ChatFaceView::SetEditOpen(EditBox* edit_text) {
  // Set before opening and borrowed, not owned: the box must outlive its use here, which ends when
  // the picker closes.
  edit_text_ = edit_text;
  Open();
}

XButton* ChatFaceView::GetFaceButton(int n) const {
  return n >= 1 && n <= static_cast<int>(buttons_.size()) ? buttons_[n - 1].get() : nullptr;
}

void ChatFaceView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1 || !ui.Has("layout_face") || !ui.Has("img9_face_bg")) return;
  const Size bg = ui.Image("img9_face_bg").getContentSize();
  const Size area{bg.width - 2 * INSET, bg.height - 2 * INSET};
  const double cell_w = area.width / COLUMNS;
  const double cell_h = area.height / ROWS;
  // Lines between the rows and at the right edge of every column.
  lines_ = DrawNode::create();
  lines_->setPosition({INSET, INSET});
  for (int row = 1; row < ROWS; ++row)
    lines_->drawSegment({0, row * cell_h}, {area.width, row * cell_h}, LINE_HALF_WIDTH, LINE_COLOR);
  for (int column = 1; column <= COLUMNS; ++column)
    lines_->drawSegment({column * cell_w, 0}, {column * cell_w, area.height}, LINE_HALF_WIDTH, LINE_COLOR);
  lines_->setVisible(GetShowIndex() != BIG_TAB);
  ui.Layout("layout_face").addChild(lines_);
  for (int n = 1; n <= FACE_COUNT; ++n) {
    // Row and column count from 0 at the top left. Face 8 gets row 1, column 1, so its centre lies
    // 1.5 cells in from the left and 1.5 down from the top of the inset area.
    const int row = (n - 1) / COLUMNS;
    const int column = (n - 1) % COLUMNS;
    auto button =
        XUI::CreateButton(INSET + (column + 0.5) * cell_w, INSET + area.height - (row + 0.5) * cell_h, cell_w,
                          cell_h, false, ResPath::GetFace(n));
    button->setScale(FACE_SCALE);
    button->addClickEventListener([this, n] { OnClickFace(n); });
    ui.Layout("layout_face").addChild(button);
    buttons_.push_back(std::move(button));
  }
}

void ChatFaceView::OnClickFace(int n) {
  if (ChatCtrl::Instance == nullptr) return;
  EditBox* edit = edit_text_ != nullptr ? edit_text_ : ChatCtrl::Instance->GetEditTextByCurPanel();
  if (edit == nullptr) return;
  ChatData& data = ChatCtrl::Instance->Data();
  // A refusal leaves both the box and the pending faces as they were.
  if (!data.ExamineEditText(edit->getText(), 3)) return;
  // Padded to two digits, so face 7 is written as "/07". The same digits go into the box and into
  // the pending faces, which keeps the two matched.
  const std::string face_id = fmt::format("{:02}", n);
  edit->setText(edit->getText() + "/" + face_id);
  data.InsertFaceTab(face_id);
}

void ChatFaceView::CloseCallBack() {
  // Forgets the caller's box, so a later plain Open writes to the current panel's box instead of
  // an old target.
  edit_text_ = nullptr;
}

void ChatFaceView::InitBigFace() {
  // A second call does nothing while the page exists, and a call before the layout is loaded has
  // nothing to build on.
  if (big_page_ || !ui.Has("layout_face") || !ui.Has("img9_face_bg")) return;
  const Size bg = ui.Image("img9_face_bg").getContentSize();
  const Size area{bg.width - 2 * INSET, bg.height - 2 * INSET};
  big_page_ = XUI::CreateScrollView(INSET + area.width / 2, INSET + area.height / 2, area.width, area.height,
                                    ScrollDir::Horizontal);
  // The inner container is as wide as all pages side by side; the view shows one page's width of
  // it.
  big_page_->setInnerContainerSize({area.width * BIG_PAGES, area.height});
  big_page_->setVisible(GetShowIndex() == BIG_TAB);
  const double cell_w = area.width / BIG_COLUMNS;
  const double cell_h = area.height / BIG_ROWS;
  const int per_page = BIG_ROWS * BIG_COLUMNS;
  for (int k = 1; k <= BIG_FACE_NUM; ++k) {
    // Face 30 gives page 1, row 0, column 1, so its centre is one page width plus 1.5 cells from
    // the left. The column needs no page term, because a page holds a whole number of rows.
    const int page = (k - 1) / per_page;
    const int row = (k - 1) % per_page / BIG_COLUMNS;
    const int column = (k - 1) % BIG_COLUMNS;
    const Vec2 centre{page * area.width + (column + 0.5) * cell_w, area.height - (row + 0.5) * cell_h};
    const ResPath::AnimPath anim = ResPath::GetFaceEffectAnimPath(BIG_FIRST_RES + k - 1);
    auto sprite = AnimateSprite::create(anim.path, anim.name, 0, BIG_FRAME_TIME);
    sprite->setPosition(centre);
    big_page_->addChild(sprite);
    big_sprites_.push_back(std::move(sprite));
    auto button = std::make_shared<XButton>();
    button->setContentSize({BIG_BUTTON_W, BIG_BUTTON_H});
    button->setPosition(centre);
    button->addClickEventListener([this, k] { OnClickBigFace(k); });
    big_page_->addChild(button);
    big_buttons_.push_back(std::move(button));
  }
  ui.Layout("layout_face").addChild(big_page_);
}

XButton* ChatFaceView::GetBigFaceButton(int k) const {
  return k >= 1 && k <= static_cast<int>(big_buttons_.size()) ? big_buttons_[k - 1].get() : nullptr;
}

AnimateSprite* ChatFaceView::GetBigFaceSprite(int k) const {
  return k >= 1 && k <= static_cast<int>(big_sprites_.size()) ? big_sprites_[k - 1].get() : nullptr;
}

void ChatFaceView::OnClickBigFace(int k) {
  ChatCtrl::SendBigFace(k);
  Close();
}

void ChatFaceView::ShowIndexCallBack(int index) {
  // Tab 2 shows the big page alone and any other index the small faces with their lines. Parts not
  // built yet are skipped; the lines and the big page take their visibility from the shown tab
  // when they are built.
  for (const auto& button : buttons_) button->setVisible(index != BIG_TAB);
  if (lines_) lines_->setVisible(index != BIG_TAB);
  if (big_page_) big_page_->setVisible(index == BIG_TAB);
}

void ChatFaceView::ReleaseCallBack() {
  buttons_.clear();
  lines_.reset();
  // Dropping the page also lets InitBigFace build it anew after the next load.
  big_page_.reset();
  big_buttons_.clear();
  big_sprites_.clear();
}

}  // namespace ostrel
