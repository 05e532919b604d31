#pragma once

// The window in which the actors of a story speak: black bars at the top and the bottom, the speaker's head
// picture, which changes sides when the speaker changes, a line of text in a band at the bottom, a prompt to
// tap on and a skip button. It has no view name, so the window registry neither knows nor closes it; the
// cutscene engine opens and closes it. A tap anywhere goes on.

#include <functional>
#include <memory>
#include <string>

#include "client/gameui/XuiBaseView.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class XImage;
class XRichText;
class Widget;

class StoryDialog : public XuiBaseView, public Singleton<StoryDialog> {
 public:
  static constexpr int DEFAULT_HEAD = 146;
  static constexpr double BAND_HEIGHT = 160, BAR_HEIGHT = 50, FONT = 24;

  StoryDialog();

  void DoDialog(int actor_id, std::string content, std::function<void()> dialog_end_callback,
                std::function<void()> skip_call_back);
  void SetSkipBtnVisible(bool is_visible);
  // The go-on tap and the skip button: the window closes before the callback runs.
  void ClickHandler();
  void SkipHandler();

  // Phones and tablets, as the platform gives it.
  static bool IsPhonePlatform();

  bool IsHeadPicRight() const { return head_pic_right_; }
  const std::string& GetContent() const { return content_; }
  int GetActorId() const { return actor_id_; }
  Widget* GetSkipButton() const { return skip_btn_.get(); }
  Widget* GetGoonButton() const { return goon_btn_.get(); }
  XImage* GetHeadPicture() const { return head_pic_.get(); }
  XRichText* GetText() const { return text_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  // Shows the present line, the head picture on its side and the skip button as last set.
  void Refresh();

  int actor_id_ = 0;
  int old_actor_id_ = 0;
  std::string content_;
  bool head_pic_right_ = true;
  bool is_skip_visible_ = true;
  std::function<void()> dialog_end_callback_;
  std::function<void()> skip_call_back_;
  std::shared_ptr<XImage> head_pic_;
  std::shared_ptr<XRichText> text_;
  std::shared_ptr<Widget> goon_btn_;
  std::shared_ptr<Widget> skip_btn_;
};

}  // namespace ostrel
