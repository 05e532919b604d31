/*
 * Builds a popup grid of animated faces and sends the one that is clicked. The first load draws
 * the grid lines, then puts a sprite and a button at the same centre of each cell. Sprites and
 * buttons are stored in step, so face n is at index n - 1 in both lists. A click travels as the
 * button's tag, which OnClickFace turns back into the face's position.
 */
#include "client/game/chat/view/ChatBigFaceView.h"

#include "client/game/chat/ChatCtrl.h"
#include "client/game/common/ResPath.h"
#include "engine/AnimateSprite.h"
#include "engine/DrawNode.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

constexpr double LINE_HALF_WIDTH = 0.5;
// Red 0.0664, green 0.293, blue 0.523 at opacity 0.8.
constexpr Color4B LINE_COLOR{17, 75, 133, 204};

}  // namespace

ChatBigFaceView::ChatBigFaceView() {
  texture_path_list = {"res/xui/face.png"};
  config_tab = {{"chat_ui_cfg", "layout_big_face_root"}};
  is_modal = true;
  is_any_click_close = true;
}

ChatBigFaceView::~ChatBigFaceView() = default;

XButton* ChatBigFaceView::GetFaceButton(int n) const {
  return n >= 1 && n <= static_cast<int>(buttons_.size()) ? buttons_[n - 1].get() : nullptr;
}

AnimateSprite* ChatBigFaceView::GetFaceSprite(int n) const {
  return n >= 1 && n <= static_cast<int>(sprites_.size()) ? sprites_[n - 1].get() : nullptr;
}

void ChatBigFaceView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1 || !ui.Has("layout_face")) return;
  ui.OnClick("btn_close_face", [this] { Close(); });
  XLayout& layout = ui.Layout("layout_face");
  const Size area = layout.getContentSize();
  const double cell_w = area.width / COLUMNS;
  const double cell_h = area.height / ROWS;
  lines_ = DrawNode::create();
  // Horizontal lines run only between rows, while the vertical ones below include the right edge.
  for (int row = 1; row < ROWS; ++row)
    lines_->drawSegment({0, row * cell_h}, {area.width, row * cell_h}, LINE_HALF_WIDTH, LINE_COLOR);
  for (int column = 1; column <= COLUMNS; ++column)
    lines_->drawSegment({column * cell_w, 0}, {column * cell_w, area.height}, LINE_HALF_WIDTH, LINE_COLOR);
  layout.addChild(lines_);
  for (int n = 1; n <= BIG_CHAT_FACE_NUM; ++n) {
    // Faces fill the grid from the top left, and y grows upwards, so rows are subtracted from the
    // height. Face 7 gets row 1, column 1 and the centre 1.5 cells from the left and 1.5 from the
    // top. With 14 faces the fifteenth cell stays empty.
    const int row = (n - 1) / COLUMNS;
    const int column = (n - 1) % COLUMNS;
    const Vec2 centre{(column + 0.5) * cell_w, area.height - (row + 0.5) * cell_h};
    const ResPath::AnimPath anim = ResPath::GetFaceEffectAnimPath(FIRST_RES + n - 1);
    auto sprite = AnimateSprite::create(anim.path, anim.name, 0, FRAME_TIME);
    sprite->setPosition(centre);
    layout.addChild(sprite);
    sprites_.push_back(std::move(sprite));
    auto button = std::make_shared<XButton>();
    button->setContentSize({BUTTON_W, BUTTON_H});
    button->setPosition(centre);
    button->setTag(FIRST_TAG + n - 1);
    button->addClickEventListener([this, tag = FIRST_TAG + n - 1] { OnClickFace(tag); });
    layout.addChild(button);
    buttons_.push_back(std::move(button));
  }
}

void ChatBigFaceView::OnClickFace(int tag) {
  // Undoes the tag's offset: tag 56 is face 7.
  ChatCtrl::SendBigFace(tag - FIRST_TAG + 1);
  Close();
}

void ChatBigFaceView::ReleaseCallBack() {
  // With the lists emptied, the getters return null until the next build.
  buttons_.clear();
  sprites_.clear();
  lines_.reset();
}

}  // namespace ostrel
