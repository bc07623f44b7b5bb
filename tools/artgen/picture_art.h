// The two 256-colour dialog pictures: the banner and the title picture.
#pragma once

#include "art_sources.h"
#include "image.h"

namespace kavro::artgen {

constexpr int kBannerWidth = 506, kBannerHeight = 97;
constexpr int kTitleWidth = 208, kTitleHeight = 95;

// The base colours first, then ramps between the dialog grey, black, white, pink and blue,
// so the drawn edges blend smoothly into the grey.
const Palette& picturePalette();

IndexedImage drawBanner(const ArtSources& art);
IndexedImage drawTitle(const ArtSources& art);

} // namespace kavro::artgen
