/*
 * Saves the part of a surface that lies inside the wanted rectangle through libpng, one row at a
 * time. A rectangle wholly outside the picture fails before a file is created.
 */
#include "runner/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace kavro::platform::runner {

bool writePng(const std::string& path, const Surface& picture, const Rect& wanted) {
    Rect area = wanted.intersected(picture.bounds());
    if (area.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // libpng reports an error by jumping back here with a non-zero value; the block is then
    // skipped and ok stays false.
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(area.width()), static_cast<png_uint_32>(area.height()), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<size_t>(area.width()) * 3);
        for (int y = area.top; y < area.bottom; ++y) {
            const uint32_t* src = picture.row(y) + area.left;
            for (int x = 0; x < area.width(); ++x) {
                // A pixel of 0x00112233 becomes the bytes 0x11, 0x22, 0x33.
                row[size_t(x) * 3 + 0] = static_cast<png_byte>(src[x] >> 16);
                row[size_t(x) * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
                row[size_t(x) * 3 + 2] = static_cast<png_byte>(src[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that it also runs after a failure.
    return std::fclose(f) == 0 && ok;
}

} // namespace kavro::platform::runner
