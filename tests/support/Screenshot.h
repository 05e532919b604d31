#pragma once

#include <string>

// Pictures of a headless test's scene, drawn by the desktop's renderer. They need no display.
namespace ostrel::test {

// Lays texts out with the desktop's font instead of the fixed metrics. Call it once the host or the stage
// exists and before the texts are made.
void UseRealFonts();

// Writes the game scene as it is now to a PNG file, at `scale` pixels per point.
bool SaveScreenshot(const std::string& path, double scale = 1);

}  // namespace ostrel::test
