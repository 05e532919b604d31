#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Node.h"

namespace ostrel {

class GatherVo;

// The name board of an object that does not act (NPCs, drops, special objects and gather points). It holds
// one of the boards of the board module behind a narrow face, so that these objects keep and place their
// own board: the owner attaches the root node to its model (GRQ_SCENE_OBJ, InnerLayerType::Name) and moves
// it with SetHeight.
class ObjNameBoard {
 public:
  // A plain board with one name; white for a missing colour.
  static std::unique_ptr<ObjNameBoard> CreatePlain(const std::string& name, std::optional<Color3B> color = {});
  // A gather point's board, which is given the record.
  static std::unique_ptr<ObjNameBoard> CreateGather(const std::string& name, const GatherVo& vo);

  ObjNameBoard(const ObjNameBoard&) = delete;
  ObjNameBoard& operator=(const ObjNameBoard&) = delete;
  ~ObjNameBoard();  // Takes the root out of the model.

  NodePtr GetRootNode() const;
  // The root at (0, height + the offset).
  void SetHeight(double height);
  void SetOffY(double off_y);
  void SetName(const std::string& name, std::optional<Color3B> color = {});
  void SetVisible(bool is_visible);
  // Gather boards only; ignored by a plain board.
  void SetGather(const GatherVo& vo);
  // The name line as shown.
  std::string GetText() const;

 private:
  struct Impl;
  explicit ObjNameBoard(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace ostrel
