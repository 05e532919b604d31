#pragma once

#include <memory>
#include <string>

#include "client/gameui/BaseRender.h"
#include "client/gameui/displays/RoleHeadCell.h"

namespace ostrel {

class ChatView;
class XText;

// A row of the recent-name list: the name, light when selected and grey otherwise. The chat window has no
// such list (its refresh does nothing), so only a test makes these rows.
class ChatNearlistRender : public RenderOf<std::string> {
 public:
  static constexpr std::string_view SELECTED_COLOR = "fae6bf";
  static constexpr std::string_view NORMAL_COLOR = "9e9688";
  static constexpr double WIDTH = 200;
  static constexpr double HEIGHT = 40;

  ChatNearlistRender();
  XText& GetLabel() const { return *label_; }

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void OnSelectChange(bool is_select) override;

 private:
  std::shared_ptr<XText> label_;
};

// A recent name chosen: it becomes the window's private target and the role menu opens for it.
void SelectNearChatRoleCallBack(ChatView& view, const std::string& name);

}  // namespace ostrel
