/* A library the benchmarks preload into kavro and into the floor program: it sees every
 * frame they hand to SDL for the screen, without any hook in the programs themselves.
 * Plain C with nothing but the C library, so that it weighs the same in both programs.
 *
 * With KAVRO_BENCH_PRESENT_FD=FD, each call of SDL_UpdateWindowSurfaceRects (and of
 * SDL_UpdateWindowSurface, which uploads the whole window) writes one line to FD once SDL
 * has handed the pixels to the desktop (on X it waits for the server to take them):
 *
 *   NANOSECONDS COUNT X,Y,W,H ...
 *
 * the moment on CLOCK_MONOTONIC, then the rectangles uploaded. The first line marks the
 * first frame on screen; the others show how much of the window each present uploads. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;
typedef struct {
    int x, y, w, h;
} SDL_Rect;

static int reportFd(void) {
    static int fd = -2;
    if (fd == -2) {
        const char* text = getenv("KAVRO_BENCH_PRESENT_FD");
        fd = text != NULL && *text != '\0' ? atoi(text) : -1;
    }
    return fd;
}

static void report(const SDL_Rect* rects, int count) {
    int fd = reportFd();
    if (fd < 3) return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[4096];
    size_t used =
        (size_t)snprintf(line, sizeof line, "%lld %d", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, count);
    for (int i = 0; i < count && used + 64 < sizeof line; ++i)
        used += (size_t)snprintf(line + used, sizeof line - used, " %d,%d,%d,%d", rects[i].x, rects[i].y, rects[i].w,
                                 rects[i].h);
    line[used++] = '\n';
    size_t done = 0;
    while (done < used) {
        ssize_t n = write(fd, line + done, used - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; /* nobody listens any more: the program goes on regardless */
        done += (size_t)n;
    }
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static int (*real)(SDL_Window*, const SDL_Rect*, int);
    if (real == NULL) *(void**)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    int result = real(window, rects, count);
    if (result == 0) report(rects, count);
    return result;
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*real)(SDL_Window*);
    static void (*size)(SDL_Window*, int*, int*);
    if (real == NULL) *(void**)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    if (size == NULL) *(void**)&size = dlsym(RTLD_NEXT, "SDL_GetWindowSize");
    int result = real(window);
    SDL_Rect whole = {0, 0, 0, 0};
    size(window, &whole.w, &whole.h);
    if (result == 0) report(&whole, 1);
    return result;
}
