#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/ports/NameBoardEntry.h"
#include "engine/Node.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {

// The name over a scene object: one centred line at the root, which the owner attaches to its draw object
// (render group GRQ_SCENE_OBJ, layer InnerLayerType::Name) at its height plus NAME_BOARD_OFFY. The board
// holds nothing of the game beyond what it was last given.
class NameBoard {
 public:
  static constexpr double FontSize = 18;
  static constexpr Size NAME_LINE_SIZE{200, 22};

  NameBoard();
  NameBoard(const NameBoard&) = delete;
  NameBoard& operator=(const NameBoard&) = delete;
  virtual ~NameBoard();  // Drops the root; its owner has detached it already.

  const NodePtr& GetRootNode() const { return root_; }

  // Replaces the name line; an empty name leaves it empty, a missing colour draws white.
  void SetName(const std::string& name, std::optional<Color3B> color = {});
  // Replaces the name line with the entries in order. In the battlefield, where every player is nameless,
  // each text shows as the nameless label instead; pictures and effects stay.
  void SetNameList(const NameBoardList& name_list);

  // The root at (0, height + off_y); the extra height is kept for the next SetHeight.
  void SetHeight(double height);
  void SetOffY(double off_y) { off_y_ = off_y; }
  void SetVisible(bool is_visible);

  const std::shared_ptr<XRichText>& GetNameLine() const { return name_line_; }

 protected:
  // Another line of a derived board under the root.
  std::shared_ptr<XRichText> AddLine(double y, Size box, int z_order);

 private:
  NodePtr root_;
  std::shared_ptr<XRichText> name_line_;
  double off_y_ = 0;
};

}  // namespace ostrel
