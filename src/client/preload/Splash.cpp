#include "client/preload/Splash.h"

#include "client/sdk/ChannelFiles.h"
#include "engine/Director.h"
#include "engine/GameScene.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/LayerColor.h"
#include "native/FileUtils.h"
#include "native/HostAdapter.h"

namespace ostrel {
namespace {

constexpr const char* CHANNEL_PICTURE = "res/agentres/landscape_1.png";
constexpr Color4B BLACK{0, 0, 0, OPAQUE};
constexpr double LOGO_SCALE = 1.5;

constexpr double HOLD_TIME = 1;
constexpr double FADE_TIME = 0.3;
constexpr double GAP_TIME = 0.5;

// Covers the screen with the picture on black; null when there is no such picture.
NodePtr AddLayer(const std::string& picture_path, double scale) {
  const auto picture =
      FileUtils::Instance->isFileExist(picture_path) ? Sprite::create(picture_path, false) : nullptr;
  if (!picture) return nullptr;
  const Size screen = Director::Instance->getWinSize();
  picture->setPosition(screen.center());
  picture->setScale(scale);
  const NodePtr layer = LayerColor::create(BLACK, screen);
  layer->addChild(picture);
  HostAdapter::GetGameScene().addChildToRenderGroup(layer, GRQ_UI_UP);
  return layer;
}

ActionPtr HoldAndLeave() {
  return Sequence::create({DelayTime::create(HOLD_TIME), FadeOut::create(FADE_TIME), RemoveSelf::create()});
}

}  // namespace

bool ShowSplash(std::function<void()> done) {
  const NodePtr first = AddLayer(getLogoPath(), LOGO_SCALE);
  if (!first) return false;
  const ActionPtr finish = CallFunc::create(std::move(done));
  if (const NodePtr second = AddLayer(CHANNEL_PICTURE, 1)) {
    first->runAction(HoldAndLeave());
    second->setOpacity(0);
    second->runAction(Sequence::create({DelayTime::create(HOLD_TIME + FADE_TIME + GAP_TIME),
                                        FadeIn::create(FADE_TIME), HoldAndLeave(), finish}));
  } else {
    first->runAction(Sequence::create({HoldAndLeave(), finish}));
  }
  return true;
}

}  // namespace ostrel
