#pragma once

#include <memory>
#include <vector>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class AnimateSprite;
class DrawNode;
class XButton;

// A popup of the animated big faces in a grid of three rows of five, each under an invisible button numbered
// from FIRST_TAG. A face's button shows that face over the role, as the face picker's big faces do, and
// closes the chat window and the popup. Nothing in the game opens it. It closes by its close button and on
// any touch outside it.
class ChatBigFaceView : public XuiBaseView {
 public:
  static constexpr int BIG_CHAT_FACE_NUM = 14;
  static constexpr int FIRST_RES = 100;
  static constexpr int FIRST_TAG = 50;
  static constexpr int ROWS = 3;
  static constexpr int COLUMNS = 5;
  static constexpr double BUTTON_W = 70;
  static constexpr double BUTTON_H = 65;
  static constexpr double FRAME_TIME = 0.15;

  ChatBigFaceView();
  ~ChatBigFaceView() override;

  // From 1, in reading order; null before the build or out of range.
  XButton* GetFaceButton(int n) const;
  AnimateSprite* GetFaceSprite(int n) const;
  DrawNode* GetLines() const { return lines_.get(); }
  // A face button's click, by the button's tag.
  void OnClickFace(int tag);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ReleaseCallBack() override;

 private:
  std::vector<std::shared_ptr<XButton>> buttons_;
  std::vector<std::shared_ptr<AnimateSprite>> sprites_;
  std::shared_ptr<DrawNode> lines_;
};

}  // namespace ostrel
