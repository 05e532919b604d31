#include "client/game/chat/view/ChatFaceView.h"

#include <fmt/core.h>

#include "client/game/chat/ChatCtrl.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"

namespace ostrel {
namespace {

constexpr double INSET = 4;

}  // namespace

ChatFaceView::ChatFaceView() {
  texture_path_list = {"res/xui/chat.png", "res/xui/face.png"};
  config_tab = {{"chat_ui_cfg", 4}};
  is_any_click_close = true;
  def_index = 1;
}

ChatFaceView::~ChatFaceView() = default;

void ChatFaceView::SetEditOpen(EditBox* edit_text) {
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
  for (int n = 1; n <= FACE_COUNT; ++n) {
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
  if (!data.ExamineEditText(edit->getText(), 3)) return;
  const std::string face_id = fmt::format("{:02}", n);
  edit->setText(edit->getText() + "/" + face_id);
  data.InsertFaceTab(face_id);
}

void ChatFaceView::CloseCallBack() {
  edit_text_ = nullptr;
}

}  // namespace ostrel
