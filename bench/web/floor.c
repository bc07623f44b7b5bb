// The floor of the web benchmark: the least an emscripten page can do to show the game's
// first frame. One canvas of the main window's size, one picture filled in the program's
// memory and put on the canvas as the web display puts its pictures, then nothing.
#include <stdint.h>
#include <stdlib.h>

void floor_present(const uint8_t* rgba, int width, int height);

enum { kWidth = 397, kHeight = 340 }; // kavro's main window, frame and caption included

int main(void) {
    uint32_t* picture = malloc(sizeof(uint32_t) * kWidth * kHeight);
    for (int i = 0; i < kWidth * kHeight; ++i) picture[i] = 0xFFC0C0C0u;
    floor_present((const uint8_t*)picture, kWidth, kHeight);
    return 0;
}
