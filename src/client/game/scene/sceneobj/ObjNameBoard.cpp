#include "client/game/scene/sceneobj/ObjNameBoard.h"

#include <utility>

#include "client/game/scene/sceneobj/BoardPort.h"

namespace ostrel {

struct ObjNameBoard::Impl {
  std::unique_ptr<NameBoard> board;
  std::string text;
  double off_y = 0;
};

ObjNameBoard::ObjNameBoard(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ObjNameBoard::~ObjNameBoard() {
  if (const NodePtr root = impl_->board->GetRootNode()) root->removeFromParent();
}

std::unique_ptr<ObjNameBoard> ObjNameBoard::CreatePlain(const std::string& name, std::optional<Color3B> color) {
  auto impl = std::make_unique<Impl>();
  impl->board = BoardPort::Get().CreateNameBoard(NameBoardKind::Plain);
  if (!impl->board || !impl->board->GetRootNode()) return nullptr;
  auto board = std::unique_ptr<ObjNameBoard>(new ObjNameBoard(std::move(impl)));
  board->SetName(name, color);
  return board;
}

std::unique_ptr<ObjNameBoard> ObjNameBoard::CreateGather(const std::string& name, const GatherVo& vo) {
  std::unique_ptr<ObjNameBoard> board = CreatePlain(name);
  if (board) board->SetGather(vo);
  return board;
}

NodePtr ObjNameBoard::GetRootNode() const {
  return impl_->board->GetRootNode();
}

void ObjNameBoard::SetHeight(double height) {
  impl_->board->GetRootNode()->setPosition(0, height + impl_->off_y);
}

void ObjNameBoard::SetOffY(double off_y) {
  impl_->off_y = off_y;
}

void ObjNameBoard::SetName(const std::string& name, std::optional<Color3B> color) {
  impl_->text = name;
  impl_->board->SetName(name, color);
}

void ObjNameBoard::SetVisible(bool is_visible) {
  impl_->board->GetRootNode()->setVisible(is_visible);
}

void ObjNameBoard::SetGather(const GatherVo& /*vo*/) {}

std::string ObjNameBoard::GetText() const {
  return impl_->text;
}

}  // namespace ostrel
