/*
 * Shows three memory figures of the process in a small box, refreshed at most once a second. The
 * first Update that passes the interval check creates the box and its lines together, so lines_
 * may be used whenever box_ is set.
 */
#include "client/game/clientcmd/MemoryReadout.h"

#include "client/core/RenderUnit.h"
#include "client/gameui/XUI.h"
#include "engine/GameScene.h"
#include "native/PlatformAdapter.h"

namespace ostrel {
namespace {

constexpr Size BOX{160, 60};
constexpr double LINE_HEIGHT = 20;
constexpr double FONT_SIZE = 18;

}  // namespace

MemoryReadout::~MemoryReadout() {
  // There is no box yet if the readout is destroyed before its first refresh.
  if (box_) box_->removeFromParent();
}

void MemoryReadout::Update(double now_time) {
  if (now_time - last_refresh_time_ < REFRESH_INTERVAL) return;
  last_refresh_time_ = now_time;
  if (!box_) CreateBox();
  const MemStatus status = PlatformAdapter::Instance->GetMemStatus();
  lines_[0]->setString(fmt::format("USS: {} KB", status.uss));
  lines_[1]->setString(fmt::format("PSS: {} KB", status.pss));
  lines_[2]->setString(fmt::format("RSS: {} KB", status.rss));
}

void MemoryReadout::CreateBox() {
  box_ =
      XUI::CreateLayout(HandleRenderUnit->GetWidth() - BOX.width / 2, BOX.height / 2, BOX.width, BOX.height);
  HandleRenderUnit->GetCoreScene()->addChildToRenderGroup(box_, GRQ_UI_UP);
  // y is measured from the bottom of the box, so the first line is the top one: the three stand at
  // 50, 30 and 10 in a box 60 high.
  double y = BOX.height - LINE_HEIGHT / 2;
  for (auto& line : lines_) {
    line = XUI::CreateText(BOX.width / 2, y, BOX.width, LINE_HEIGHT, {},
                           {.h_alignment = TextHAlignment::LEFT, .font_size = FONT_SIZE});
    box_->addChild(line);
    y -= LINE_HEIGHT;
  }
}

}  // namespace ostrel
