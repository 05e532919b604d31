#pragma once

#include <memory>
#include <vector>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class AnimateSprite;
class DrawNode;
class EditBox;
class XButton;
class XScrollView;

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
  // The thin lines that divide the face page into its cells.
  DrawNode* GetLines() const { return lines_.get(); }

  // The second page, of animated big faces in two pages of four rows by seven, which tab 2 would show. The
  // picker opens on tab 1 and nothing sets the page up.
  static constexpr int BIG_FACE_NUM = 34;
  static constexpr int BIG_FIRST_RES = 100;
  static constexpr int BIG_ROWS = 4;
  static constexpr int BIG_COLUMNS = 7;
  static constexpr double BIG_BUTTON_W = 70;
  static constexpr double BIG_BUTTON_H = 65;
  static constexpr double BIG_FRAME_TIME = 0.15;
  void InitBigFace();
  // Sends the big face at position k (from 1) and closes the chat window and the picker.
  void OnClickBigFace(int k);
  XButton* GetBigFaceButton(int k) const;
  AnimateSprite* GetBigFaceSprite(int k) const;
  XScrollView* GetBigFacePage() const { return big_page_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void CloseCallBack() override;
  void ShowIndexCallBack(int index) override;
  void ReleaseCallBack() override;

 private:
  EditBox* edit_text_ = nullptr;
  std::vector<std::shared_ptr<XButton>> buttons_;
  std::shared_ptr<DrawNode> lines_;
  std::shared_ptr<XScrollView> big_page_;
  std::vector<std::shared_ptr<XButton>> big_buttons_;
  std::vector<std::shared_ptr<AnimateSprite>> big_sprites_;
};

}  // namespace ostrel
