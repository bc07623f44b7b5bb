// kavro-placeholder-art DIR: writes stand-in pictures for the resource script, for builds
// that have no art generator.
#include <cstdio>
#include <string>

#include "picture_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kavro-placeholder-art DIR\n");
        return 2;
    }
    std::string error;
    if (!kavro::rc::writePlaceholderArt(argv[1], error)) {
        std::fprintf(stderr, "kavro-placeholder-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
