// Preloaded into kavro by the tests and benchmarks that compare it with the headless
// runner: the real-time clock (CLOCK_REALTIME, the one the layer's calendar reads) stands
// at KAVRO_FIXED_CLOCK seconds since 1970, so that kavro deals the same cards as
// `kavro-headless --epoch`. The player's program has no such switch of its own.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

int clock_gettime(clockid_t clock, struct timespec* now) {
    static int (*real)(clockid_t, struct timespec*);
    const char* fixed = clock == CLOCK_REALTIME ? getenv("KAVRO_FIXED_CLOCK") : NULL;
    if (fixed != NULL && *fixed != '\0') {
        now->tv_sec = (time_t)strtoll(fixed, NULL, 10);
        now->tv_nsec = 0;
        return 0;
    }
    if (real == NULL) real = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
    return real(clock, now);
}
