/*
 * Draws health and inner bars as flat colour layers, each fill lying over a background that is one
 * point larger on every side. Setting a value turns it into a share of the maximum, limits that to
 * 0 to 1 and changes only the fill's width.
 */
#include "client/gameui/board/HpMpBoard.h"

#include <algorithm>
#include <cmath>

#include "client/game/common/Colors.h"

namespace ostrel {
namespace {

constexpr double BG_WIDTH = HpMpBoard::Width + 2;
constexpr double BG_HEIGHT = HpMpBoard::Height + 2;

double Fill(double percent) {
  // clamp would let NaN through and into the width. Otherwise 1.5 becomes 1 and -0.2 becomes 0.
  if (std::isnan(percent)) return 0;
  return std::clamp(percent, 0.0, 1.0);
}

}  // namespace

HpMpBoard::HpMpBoard() : root_(Node::create()) {
  AddBar(-BG_WIDTH / 2, 2, BG_WIDTH, BG_HEIGHT, BgColor, 0);
  hp_bar_ = AddBar(-Width / 2, 3, Width, Height, COLOR3B::RED, 1);
}

std::shared_ptr<LayerColor> HpMpBoard::AddBar(double x, double y, double w, double h, Color3B color,
                                              int z_order) {
  std::shared_ptr<LayerColor> bar = LayerColor::create(Color4B{color.r, color.g, color.b, OPAQUE}, {w, h});
  // Anchored at its lower left corner, a fill shrinks from the right.
  bar->setAnchorPoint({0, 0});
  bar->setPosition(x, y);
  root_->addChild(bar, z_order);
  return bar;
}

void HpMpBoard::SetHeight(double height) {
  root_->setPosition(0, height);
}

void HpMpBoard::SetVisible(bool is_visible) {
  root_->setVisible(is_visible);
}

void HpMpBoard::SetHpPercent(double percent, bool /*is_main_role*/) {
  hp_bar_->setContentWH(Width * Fill(percent), Height);
}

void HpMpBoard::SetInnerPercent(double percent) {
  // Made on first use, so a board that never gets an inner value shows the health bar alone.
  if (!inner_bar_) {
    AddBar(-BG_WIDTH / 2, -1, BG_WIDTH, BG_HEIGHT, BgColor, 0);
    inner_bar_ = AddBar(-Width / 2, 0, Width, Height, COLOR3B::COLOR_FFDF3C, 1);
  }
  inner_bar_->setContentWH(Width * Fill(percent), Height);
}

void HpMpBoard::SetHpValue(double hp, double max_hp) {
  SetHpPercent(Ratio(hp, max_hp));
  // Hides the whole board, inner bar included, once health or its maximum is 0.
  SetVisible(max_hp > 0 && hp > 0);
}

void HpMpBoard::SetInnerValue(double inner, double max_inner) {
  SetInnerPercent(Ratio(inner, max_inner));
}

void HpMpBoard::SetMainRoleHpBoardColor() {
  hp_bar_->setColor(COLOR3B::COLOR_1CF21C);
}

double HpMpBoard::GetHpWidth() const {
  return hp_bar_->getContentSize().width;
}

Color3B HpMpBoard::GetHpColor() const {
  return hp_bar_->getColor();
}

double HpMpBoard::GetInnerWidth() const {
  // -1 tells a missing bar from an empty one, whose width is 0.
  return inner_bar_ ? inner_bar_->getContentSize().width : -1;
}

}  // namespace ostrel
