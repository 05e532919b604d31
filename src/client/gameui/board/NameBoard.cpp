/*
 * Draws an object's name as one rich-text line under a root node that the owner moves and hides.
 * Setting a name or a list clears the line before filling it, so calls replace each other. Derived
 * boards hang further lines on the same root through AddLine.
 */
#include "client/gameui/board/NameBoard.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/gameui/board/BoardText.h"
#include "client/ports/NameBoardPort.h"

namespace ostrel {

// The root has to exist before AddLine, which attaches to it.
NameBoard::NameBoard() : root_(Node::create()) {
  name_line_ = AddLine(0, NAME_LINE_SIZE, 0);
}

NameBoard::~NameBoard() = default;

std::shared_ptr<XRichText> NameBoard::AddLine(double y, Size box, int z_order) {
  std::shared_ptr<XRichText> line = BoardText::CreateLine(0, y, box.width, box.height);
  root_->addChild(line, z_order);
  return line;
}

void NameBoard::SetName(const std::string& name, std::optional<Color3B> color) {
  name_line_->removeAllElements();
  BoardText::AddText(*name_line_, name, color.value_or(COLOR3B::WHITE));
}

void NameBoard::SetNameList(const NameBoardList& name_list) {
  name_line_->removeAllElements();
  // Asked once for the whole list; the label is looked up just when names are masked.
  const bool is_nameless = NameBoardPort::Get().IsRoleNameChanged();
  const std::string nameless = is_nameless ? Language::Text("Common", "ChangeRoleNameLab1") : std::string();
  for (const NameBoardEntry& entry : name_list) {
    if (is_nameless && std::holds_alternative<NameBoardText>(entry)) {
      BoardText::AddText(*name_line_, nameless, COLOR3B::COLOR_FFF7D8);
    } else {
      BoardText::AddEntry(*name_line_, entry);
    }
  }
}

void NameBoard::SetHeight(double height) {
  root_->setPosition(0, height + off_y_);
}

void NameBoard::SetVisible(bool is_visible) {
  root_->setVisible(is_visible);
}

}  // namespace ostrel
