#pragma once

#include <memory>
#include <vector>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class EditBox;
class XButton;

// The face picker: 30 face buttons in five rows of six. A click puts the face's text, a slash and its two
// digits, into the box being written (the horn popup's while it is open, else the chat window's) and keeps
// the face as a pending link, within the limit of faces per message. It stays open for more faces and closes
// on any click outside it.
class ChatFaceView : public XuiBaseView {
 public:
  static constexpr int FACE_COUNT = 30;
  static constexpr int COLUMNS = 6;
  static constexpr int ROWS = 5;
  static constexpr double FACE_SCALE = 1.2;

  ChatFaceView();
  ~ChatFaceView() override;

  // Opens with a box of the caller's as the target.
  void SetEditOpen(EditBox* edit_text);
  // As a click on face n, from 1.
  void OnClickFace(int n);
  XButton* GetFaceButton(int n) const;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override { buttons_.clear(); }

 private:
  EditBox* edit_text_ = nullptr;
  std::vector<std::shared_ptr<XButton>> buttons_;
};

}  // namespace ostrel
