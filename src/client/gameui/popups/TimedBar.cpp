/*
 * Draws a bar that fills over a given time and closes its view when it is full. GatherBar and
 * RewardBar build their own look through CreateBar when they load; SetGatherTime then starts the
 * bar, so it has an effect only after loading. A show callback hears true on opening and false on
 * closing, and is then dropped.
 */
#include "client/gameui/popups/TimedBar.h"

#include <utility>

#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/ports/GuildPort.h"
#include "client/ports/ScenePort.h"

namespace ostrel {
namespace {

constexpr Size TIP_SIZE{200, 30};
constexpr double TIP_LIFT = 30;
constexpr double TIP_FONT_SIZE = 22;

constexpr Vec2 GATHER_OFFSET{0, -160};
// Half the background's width of 280, so the two end pieces sit on its ends.
constexpr double GATHER_END_X = 140;
constexpr int GATHER_EFFECT = 3047;

constexpr Vec2 REWARD_OFFSET{-30, -195};
constexpr int REWARD_EFFECT = 991;
constexpr Vec2 REWARD_EFFECT_OFFSET{-19, 2};

}  // namespace

void TimedBar::SetGatherTime(double seconds) {
  if (!progress_) return;
  // The order matters: the bar goes back to 0, gets its duration, and only then is sent to full.
  // Without the first step a reused bar would start from where it last stood.
  progress_->SetPercent(0, false);
  progress_->SetTotalTime(seconds - LEAD_SECONDS);
  progress_->SetPercent(FULL_PERCENT);
}

void TimedBar::SetTipString(std::string text) {
  if (tip_text_) tip_text_->setString(std::move(text));
}

// The parts are placed around the origin of a container of no size, so the offset moves them all
// at once. The container is returned so that a subclass can add its own pieces, and progress_ and
// tip_text_ are set from here on.
NodePtr TimedBar::CreateBar(Vec2 offset, const Slice& background, const Slice& fill) {
  const NodePtr container = XUI::CreateLayout(offset.x, offset.y, 0, 0);
  GetRootNode()->addChild(container);
  container->addChild(XUI::CreateImageViewScale9(0, background.lift, background.size.width,
                                                 background.size.height, background.path, true,
                                                 background.caps));
  tip_text_ = XUI::CreateText(0, TIP_LIFT, TIP_SIZE.width, TIP_SIZE.height, "", {.font_size = TIP_FONT_SIZE});
  container->addChild(tip_text_);

  auto bar = XUI::CreateLoadingBar(0, fill.lift, fill.path, true, {}, true, fill.size.width, fill.size.height,
                                   fill.caps);
  if (!bar) bar = XLoadingBar::create();  // Without its picture it still keeps the time.
  container->addChild(bar);
  progress_.emplace().SetView(*bar);
  // This is what ends the view: nothing else here closes it when the time is up.
  progress_->SetCompleteCallback([this] { Close(); });
  return container;
}

void TimedBar::OpenCallBack() {
  // Set on each opening, so a text from an earlier use does not come back.
  SetTipString(Language::Text("Common", "Gathering"));
  // A copy is called, so the callback may replace special_callback_ while it runs.
  if (const ShowCallback callback = special_callback_) callback(true);
}

void TimedBar::CloseCallBack() {
  // Emptied before the call, so it hears false once and a callback set meanwhile is kept for the
  // next opening.
  if (const ShowCallback callback = std::exchange(special_callback_, nullptr)) callback(false);
}

void TimedBar::ReleaseCallBack() {
  // With both members empty, SetGatherTime and SetTipString do nothing until the next load.
  progress_.reset();
  tip_text_ = nullptr;
}

void GatherBar::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  const NodePtr container = CreateBar(
      GATHER_OFFSET,
      {.path = ResPath::GetMainui("gather_progress_bg"), .size = {280, 28}, .caps = {33, 12, 5, 4}},
      {.path = ResPath::GetMainui("gather_progress"), .size = {265, 16}, .caps = {9, 2, 2, 12}, .lift = 1});
  for (const double x : {-GATHER_END_X, GATHER_END_X}) {
    const auto end_piece = XUI::CreateImageView(x, 0, ResPath::GetMainui("gather_progress_part"));
    // Both ends use the same picture, so if the first cannot be made there is no point in trying
    // the second.
    if (!end_piece) break;
    // The right piece, at 140, is the mirror image of the left one at -140.
    end_piece->setFlippedX(x > 0);
    container->addChild(end_piece);
  }
  progress_->SetTailEffect(GATHER_EFFECT);
}

void GatherBar::OpenCallBack() {
  if (ScenePort::Get().GetSceneType() == SceneType::GuildStation) {
    // It must be set before the base call below, which reports true to it, and again on each
    // opening, since closing drops it. In this scene it replaces a callback that was set earlier.
    SetShowCallback([](bool is_shown) { GuildPort::Get().ShowToastEffect(is_shown); });
  }
  TimedBar::OpenCallBack();
}

void RewardBar::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  CreateBar(REWARD_OFFSET,
            {.path = ResPath::GetCommon("prog_101"), .size = {420, 36}, .caps = {50, 0, 10, 0}},
            {.path = ResPath::GetCommon("prog_101_progress"),
             .size = {343, 13},
             .caps = {20, 0, 5, 0},
             .lift = 0.4});
  // CreateBar makes the text for both kinds of bar, and the base class still fills it on opening,
  // so here it is only hidden.
  tip_text_->setVisible(false);
  progress_->SetEffectOffsetX(REWARD_EFFECT_OFFSET.x);
  progress_->SetEffectOffsetY(REWARD_EFFECT_OFFSET.y);
  progress_->SetTailEffect(REWARD_EFFECT, 1, /*def_hide=*/true);
}

}  // namespace ostrel
