/*
 * Wraps a board from BoardFactory and passes calls on to it. Both factory functions fill an Impl
 * before the object exists, so the other methods use impl_ and its board without a check.
 */
#include "client/game/scene/sceneobj/ObjNameBoard.h"

#include <utility>

#include "client/gameui/board/BoardFactory.h"

namespace ostrel {

struct ObjNameBoard::Impl {
  std::unique_ptr<NameBoard> board;
  // Does not own the board; it stays null for a plain one, and SetGather relies on that.
  GatherNameBoard* gather = nullptr;  // The same board when it is a gather board.
};

ObjNameBoard::ObjNameBoard(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ObjNameBoard::~ObjNameBoard() {
  // Runs while impl_ is still alive, so the root can leave its parent before the board is
  // destroyed.
  if (const NodePtr& root = impl_->board->GetRootNode()) root->removeFromParent();
}

std::unique_ptr<ObjNameBoard> ObjNameBoard::CreatePlain(const std::string& name, std::optional<Color3B> color) {
  auto impl = std::make_unique<Impl>();
  impl->board = BoardFactory::CreateNameBoard(name, color);
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<ObjNameBoard>(new ObjNameBoard(std::move(impl)));
}

std::unique_ptr<ObjNameBoard> ObjNameBoard::CreateGather(const std::string& name, const GatherVo& vo) {
  auto impl = std::make_unique<Impl>();
  std::unique_ptr<GatherNameBoard> board = BoardFactory::CreateGatherNameBoard(vo);
  board->SetName(name);
  // The pointer must be taken before the move, which leaves the local board empty.
  impl->gather = board.get();
  impl->board = std::move(board);
  return std::unique_ptr<ObjNameBoard>(new ObjNameBoard(std::move(impl)));
}

NodePtr ObjNameBoard::GetRootNode() const {
  return impl_->board->GetRootNode();
}

void ObjNameBoard::SetHeight(double height) {
  impl_->board->SetHeight(height);
}

void ObjNameBoard::SetOffY(double off_y) {
  impl_->board->SetOffY(off_y);
}

void ObjNameBoard::SetName(const std::string& name, std::optional<Color3B> color) {
  impl_->board->SetName(name, color);
}

void ObjNameBoard::SetVisible(bool is_visible) {
  impl_->board->SetVisible(is_visible);
}

void ObjNameBoard::SetGather(const GatherVo& vo) {
  if (impl_->gather != nullptr) impl_->gather->SetGather(vo);
}

std::string ObjNameBoard::GetText() const {
  return impl_->board->GetNameLine()->getString();
}

}  // namespace ostrel
