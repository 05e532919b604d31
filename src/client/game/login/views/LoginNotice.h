#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Lifetime.h"

namespace ostrel {

class UiNodes;
class XRichText;
class XScrollView;

// The operator's notice and its panel in the login window. The notice outlives the window's layout, and is
// never shown unasked.
class LoginNotice {
 public:
  explicit LoginNotice(const UiNodes& ui) : ui_(ui) {}

  // Asks the operator for the notice. A reply that is of no use leaves the one from before.
  void InitNoticeData();
  // It is seen the next time the panel is shown. The title and the body are rich text.
  void SetNoticeData(std::string game_title, std::string title, std::string desc);

  // These two need the layout.
  void OnOpenNoticeView();  // Shows or hides the panel.
  void OnClickIKnow();      // Hides it.
  bool IsShown() const;

  void ReleaseWidgets();

 private:
  struct Notice {
    std::string game_title;
    std::string title;
    std::string desc;
  };

  void TakeReply(const std::string& body);
  void CreateBody();
  void Fill(const Notice& notice);

  const UiNodes& ui_;
  std::optional<Notice> notice_;
  std::shared_ptr<XScrollView> scroll_view_;
  std::shared_ptr<XRichText> notice_list_txt_;
  Lifetime lifetime_;
};

}  // namespace ostrel
