#pragma once

#include <string>
#include <string_view>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The service-contact panel (`SuperMember`): the contact number once the player has recharged enough, its
// copy to the clipboard, and the way to the recharge page.
class SuperMemberView : public XuiBaseView {
 public:
  static constexpr size_t MAX_COPY_BYTES = 64;

  SuperMemberView();

  // The text put on the clipboard: control characters dropped, at most MAX_COPY_BYTES bytes, cut only
  // between whole UTF-8 characters.
  static std::string ClipboardText(std::string_view number);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;

 private:
  void OnClickCopy();
};

}  // namespace ostrel
