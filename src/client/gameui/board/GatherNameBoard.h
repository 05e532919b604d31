#pragma once

#include <optional>

#include "client/game/vo/BaseVo.h"
#include "client/gameui/board/NameBoard.h"

namespace ostrel {

// The board of a gather point: its name, and a special line that nothing fills yet.
class GatherNameBoard : public NameBoard {
 public:
  GatherNameBoard();

  // Keeps the record and refreshes the special line, which stays empty.
  void SetGather(const GatherVo& gather_vo);

 private:
  std::shared_ptr<XRichText> special_line_;
  std::optional<GatherVo> gather_vo_;
};

}  // namespace ostrel
