/*
 * Covers the map's blocked tiles with translucent red rectangles that all hang on one node in the
 * scene's GRQ_BLOCK group. The constructor starts a timer, and each tick takes up to ten more rows
 * from where next_row_ stands. A row is split into runs of adjacent blocked tiles, and a run gets
 * a single layout, which keeps the number of nodes down.
 */
#include "client/game/clientcmd/BlockOverlay.h"

#include <algorithm>

#include "client/config/Config.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/Colors.h"
#include "client/ports/ScenePort.h"
#include "client/systool/TimerQuest.h"
#include "engine/GameScene.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

constexpr double STEP_INTERVAL = 0.01;
constexpr int TINT_OPACITY = 127;

}  // namespace

BlockOverlay::BlockOverlay() {
  HandleRenderUnit->GetCoreScene()->addChildToRenderGroup(node_, GRQ_BLOCK);
  // The extra step covers the rows that the division drops: a height of 25 gives 25 / 10 + 1 = 3
  // steps, for rows 0-9, 10-19 and 20-24. With a height of 20 the third step finds nothing left.
  const int steps = ScenePort::Get().GetLogicHeight() / ROWS_PER_STEP + 1;
  timer_ = GlobalTimerQuest->AddTimesTimer([this] { AddNextRows(); }, STEP_INTERVAL, steps);
}

void BlockOverlay::AddNextRows() {
  const int end = std::min(next_row_ + ROWS_PER_STEP, ScenePort::Get().GetLogicHeight());
  while (next_row_ < end) AddRow(next_row_++);
}

void BlockOverlay::AddRow(int y) {
  const ScenePort& map = ScenePort::Get();
  const int width = map.GetLogicWidth();
  for (int x = 0; x < width; ++x) {
    // The inner loop stops x on the first free tile after the run: blocked tiles 2, 3 and 4 give
    // begin 2 and length 3. On a free tile the length is 0 and nothing is added.
    const int begin = x;
    while (x < width && map.IsBlock(x, y)) ++x;
    if (x > begin) AddRun(begin, y, x - begin);
  }
}

void BlockOverlay::AddRun(int x, int y, int length) {
  const auto tint = std::make_shared<XLayout>();
  tint->setAnchorPoint(0, 0);
  tint->setPosition(RenderUnit::LogicToWorldEx(x, y));
  tint->setContentWH(length * Config::SCENE_TILE_WIDTH, Config::SCENE_TILE_HEIGHT);
  tint->setBackGroundColor(COLOR3B::RED);
  tint->setBackGroundColorOpacity(TINT_OPACITY);
  node_->addChild(tint);
}

}  // namespace ostrel
