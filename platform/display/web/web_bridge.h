// The page's side of the web display: functions of the JavaScript libraries beside this
// file (web_screen.js, web_clipboard.js, web_page_state.js), linked into the program by the
// browser build. The browser's storage is the kernel's (kernel/web/).
#pragma once

#include <cstdint>

extern "C" {

// The screen: one canvas a top-level window, placed on the page in device pixels.
void kavro_screen_start();
// The page's area for windows and the whole page (with its help line) in device pixels, and the unit (in device pixels) that
// canvases' sizes and places are multiples of, so that the browser maps each canvas pixel
// to one device pixel (1 at most ratios; 3 at a ratio of 3 or 1.5).
void kavro_screen_size(int* width, int* height, int* pageWidth, int* pageHeight, int* unit);
void kavro_screen_set_scale(double scale);      // the main window's, for the page's tests
void kavro_window_open(uint32_t id, int owned); // owned: 0 a main window, 1 a dialog, 2 a pop-up menu
void kavro_window_close(uint32_t id);
// Places the canvas at x, y with a picture of width x height device pixels (its backing
// blank when that changes, and made up to multiples of `unit`); the picture is
// pictureWidth x pictureHeight picture pixels, which the page maps input to; `client` is the
// client area in picture coordinates, for the page's tests.
void kavro_window_place(uint32_t id, int x, int y, int width, int height, int unit, int pictureWidth, int pictureHeight,
                        int clientLeft, int clientTop, int clientRight, int clientBottom);
void kavro_window_show(uint32_t id, int visible);
void kavro_window_raise(uint32_t id);
void kavro_window_minimize(uint32_t id, const char* title);
// Copies width x height RGBA pixels from `rgba` to the canvas at x, y (device pixels).
void kavro_window_present(uint32_t id, const uint8_t* rgba, int x, int y, int width, int height);
void kavro_set_title(const char* title);
// The page's text input over the edit field with the focus, in device pixels; id 0: none.
void kavro_text_field(uint32_t id, int x, int y, int width, int height);

// Input: events the page queued, in the layout of WebInput (eight 32-bit fields).
int kavro_next_input(int32_t* fields);
// Returns to the browser until an input is queued (Asyncify).
void kavro_wait_input();
// The program is over: the page shows that it has ended.
void kavro_program_ended();
// What the program shows (page_state.h), told to the page's accessible mirror whenever it
// changed, once the program has handled its input; and the mirror's way to give input.
void kavro_page_start();
void kavro_page_state(const char* json);

// The clipboard, as UTF-8: the page's copy, kept in step with the browser's where it may.
void kavro_clipboard_set(const char* text);
char* kavro_clipboard_get(); // the caller frees it
}
