// kavro-fontbake: renders the layer's fonts from the build machine's outline fonts into
// raster font tables, as C++ source compiled into the program.
//
//   kavro-fontbake --out FILE.cpp
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "choice.h"
#include "source_writer.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--out") != 0) {
        std::fputs("usage: kavro-fontbake --out FILE.cpp\n", stderr);
        return 2;
    }
    try {
        kavro::fontbake::FontFiles files;
        kavro::fontbake::Rasterizer rasterizer;
        const std::string source = kavro::fontbake::generatedSource(kavro::fontbake::chooseFonts(files, rasterizer));
        // Written beside and renamed, so that a failed run leaves no half file for the build.
        const std::string out = argv[2], partial = out + ".partial";
        {
            std::ofstream file(partial, std::ios::binary | std::ios::trunc);
            file << source;
            if (!file.flush()) throw std::runtime_error("cannot write " + partial);
        }
        std::filesystem::rename(partial, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kavro-fontbake: %s\n", e.what());
        return 1;
    }
    return 0;
}
