/*
 * Draws the Director's current scene into an off-screen canvas and saves it.
 */
#include "support/Screenshot.h"

#include "engine/Director.h"
#include "native/desktop/SoftwareScreen.h"

namespace ostrel::test {

void UseRealFonts() {
  Director::Instance->setTextMetrics(std::make_unique<Fonts>());
}

bool SaveScreenshot(const std::string& path, double scale) {
  const Size size = Director::Instance->getWinSize();
  // The window size is in points: at scale 2, a 100-point width becomes 200 pixels.
  SoftwareScreen screen(SnapToPixel(size.width * scale), SnapToPixel(size.height * scale));
  screen.Draw(*Director::Instance);
  return screen.GetCanvas().ReadFrame().SavePng(path);
}

}  // namespace ostrel::test
