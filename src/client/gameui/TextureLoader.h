#pragma once

#include <functional>
#include <string>

namespace ostrel {
class XImage;
}

namespace ostrel::XUI {

// Loads a texture file into an image in the background, then calls back. A newer request for the image
// replaces this one, and removing the image ends it. A failed load leaves the image as it was and does not
// call back.
void AsyncLoadTexture(XImage& image, const std::string& path, std::function<void()> callback = {});

void AbortTextureLoads();

}  // namespace ostrel::XUI
