// Finds and reads the picture files a script names, and checks that each is the kind
// of file its statement says (a BMP file for BITMAP, an ICO file for ICON).
#pragma once

#include <string>
#include <vector>

#include "script.h"

namespace kavro::rc {

enum class PictureKind { Bitmap, Icon };

// Fills pic.path and pic.bytes, or fails at the statement's line.
void loadPicture(Picture& pic, PictureKind kind, const std::string& scriptPath, const std::vector<std::string>& dirs);

} // namespace kavro::rc
