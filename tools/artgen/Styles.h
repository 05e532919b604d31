#pragma once

#include "Bitmap.h"
#include "Manifest.h"

// The looks that a manifest can name. Both functions throw std::runtime_error for an unknown style or colour.
namespace ostrel::artgen {

Bitmap PaintPicture(const Entry& entry);

// The frames of a sheet's animation.
std::vector<Bitmap> PaintAnimation(const Entry& entry);

}  // namespace ostrel::artgen
