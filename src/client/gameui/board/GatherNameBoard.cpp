/*
 * Keeps a gather point's record and empties the extra line added at construction; the name is not
 * set here.
 */
#include "client/gameui/board/GatherNameBoard.h"

namespace ostrel {
namespace {

constexpr Size LINE_SIZE{200, 24};
constexpr double LINE_Y = 24;

}  // namespace

GatherNameBoard::GatherNameBoard() : special_line_(AddLine(LINE_Y, LINE_SIZE, 0)) {}

void GatherNameBoard::SetGather(const GatherVo& gather_vo) {
  gather_vo_ = gather_vo;
  special_line_->removeAllElements();
}

}  // namespace ostrel
