// The page's files in memory (platform/kernel/web/web_files.js) through the C library's
// POSIX calls, as the kernel makes them. Built by files_test.mjs with emscripten and run
// under node; each failed check prints one line starting "FAIL", and the last line counts.
#include <emscripten.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int checks, failures;

static void expect(int ok, int line, const char* what) {
    checks++;
    if (!ok) {
        failures++;
        printf("FAIL line %d: %s (errno %d)\n", line, what, errno);
    }
}
#define CHECK(x) expect((x) != 0, __LINE__, #x)
// A call that fails with -1 and the given errno.
#define FAILS(call, error) (errno = 0, expect((call) == -1 && errno == (error), __LINE__, #call " fails with " #error))

static long sizeOf(int fd) {
    struct stat info;
    return fstat(fd, &info) == 0 ? (long)info.st_size : -1;
}

// The file's bytes from the start, as many as `n`; the count read.
static long contents(int fd, char* out, long n) {
    if (lseek(fd, 0, SEEK_SET) != 0) return -1;
    return read(fd, out, (size_t)n);
}

static void creating(void) {
    FAILS(open("/new", O_RDWR), ENOENT);
    int fd = open("/new", O_RDWR | O_CREAT | O_EXCL, 0666);
    CHECK(fd == 3); // the lowest free descriptor
    FAILS(open("/new", O_RDWR | O_CREAT | O_EXCL, 0666), EEXIST);
    int again = open("/new", O_RDWR | O_CREAT, 0666); // O_CREAT alone opens what is there
    CHECK(again == 4);
    CHECK(close(again) == 0);
    FAILS(close(again), EBADF);
    CHECK(open("/other", O_WRONLY | O_CREAT, 0644) == 4); // 4 is free again
    struct stat info;
    CHECK(fstat(4, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0777) == 0644 && info.st_size == 0);
    CHECK(close(4) == 0 && close(fd) == 0);
    CHECK(unlink("/new") == 0 && unlink("/other") == 0);
    FAILS(unlink("/new"), ENOENT);
}

static void readingAndWriting(void) {
    int fd = open("/data", O_RDWR | O_CREAT | O_EXCL, 0666);
    char bytes[32];
    CHECK(write(fd, "abc", 3) == 3 && sizeOf(fd) == 3);
    CHECK(read(fd, bytes, sizeof bytes) == 0); // at the end
    // A write past the end leaves zeros in between.
    CHECK(lseek(fd, 10, SEEK_SET) == 10 && sizeOf(fd) == 3);
    CHECK(write(fd, "z", 1) == 1 && sizeOf(fd) == 11);
    CHECK(contents(fd, bytes, sizeof bytes) == 11 && memcmp(bytes, "abc\0\0\0\0\0\0\0z", 11) == 0);
    // Reads stop at the end, also from past it.
    CHECK(lseek(fd, 9, SEEK_SET) == 9 && read(fd, bytes, sizeof bytes) == 2 && lseek(fd, 0, SEEK_CUR) == 11);
    CHECK(lseek(fd, 100, SEEK_SET) == 100 && read(fd, bytes, sizeof bytes) == 0 && sizeOf(fd) == 11);
    CHECK(write(fd, "", 0) == 0 && sizeOf(fd) == 11); // writing nothing there grows nothing
    // Seeks from each base; one before the start is refused and moves nothing.
    CHECK(lseek(fd, -1, SEEK_END) == 10 && lseek(fd, -4, SEEK_CUR) == 6 && lseek(fd, 2, SEEK_CUR) == 8);
    FAILS(lseek(fd, -9, SEEK_CUR), EINVAL);
    FAILS(lseek(fd, 0, 7), EINVAL);
    CHECK(lseek(fd, 0, SEEK_CUR) == 8);
    // Truncation shrinks and grows; what grows back reads as zeros, not the old bytes.
    CHECK(ftruncate(fd, 2) == 0 && sizeOf(fd) == 2);
    CHECK(ftruncate(fd, 6) == 0 && contents(fd, bytes, sizeof bytes) == 6 && memcmp(bytes, "ab\0\0\0\0", 6) == 0);
    FAILS(ftruncate(fd, -1), EINVAL);
    // Growing far and back, through the table's larger buffers.
    static char big[70000];
    memset(big, 'x', sizeof big);
    CHECK(lseek(fd, 0, SEEK_SET) == 0 && write(fd, big, sizeof big) == (ssize_t)sizeof big);
    CHECK(ftruncate(fd, 1) == 0 && ftruncate(fd, 3) == 0 && contents(fd, bytes, 3) == 3 &&
          memcmp(bytes, "x\0\0", 3) == 0);
    CHECK(fsync(fd) == 0 && close(fd) == 0);
    FAILS(fsync(fd), EBADF);
    FAILS(read(fd, bytes, 1), EBADF);
    FAILS(lseek(fd, 0, SEEK_SET), EBADF);

    // What each access mode allows.
    int reader = open("/data", O_RDONLY);
    int writer = open("/data", O_WRONLY);
    FAILS(write(reader, "q", 1), EBADF);
    FAILS(ftruncate(reader, 0), EINVAL);
    FAILS(read(writer, bytes, 1), EBADF);
    CHECK(write(writer, "AB", 2) == 2 && contents(reader, bytes, 3) == 3 && memcmp(bytes, "AB\0", 3) == 0);
    CHECK(close(writer) == 0);
    // O_APPEND writes at the end wherever the position was; O_TRUNC empties.
    int appender = open("/data", O_WRONLY | O_APPEND);
    CHECK(lseek(appender, 0, SEEK_SET) == 0 && write(appender, "!", 1) == 1 && sizeOf(reader) == 4);
    CHECK(contents(reader, bytes, 4) == 4 && memcmp(bytes, "AB\0!", 4) == 0);
    CHECK(close(appender) == 0);
    int truncating = open("/data", O_RDONLY | O_TRUNC); // without write access it truncates nothing
    CHECK(sizeOf(truncating) == 4 && close(truncating) == 0);
    truncating = open("/data", O_RDWR | O_TRUNC);
    CHECK(sizeOf(reader) == 0 && close(truncating) == 0);
    FAILS(open("/data", 3), EINVAL); // no such access mode

    // An unlinked file lives on for its descriptors; its name is free at once.
    int last = open("/data", O_WRONLY);
    CHECK(write(last, "kept", 4) == 4 && close(last) == 0);
    struct stat info;
    CHECK(unlink("/data") == 0);
    FAILS(stat("/data", &info), ENOENT);
    CHECK(contents(reader, bytes, sizeof bytes) == 4 && memcmp(bytes, "kept", 4) == 0);
    int fresh = open("/data", O_RDWR | O_CREAT | O_EXCL, 0666);
    CHECK(fresh >= 0 && sizeOf(fresh) == 0 && sizeOf(reader) == 4);
    CHECK(close(fresh) == 0 && close(reader) == 0 && unlink("/data") == 0);
}

static void readOnly(void) {
    // The open that makes a read-only file may write it; later ones may only read.
    int maker = open("/fixed", O_RDWR | O_CREAT | O_EXCL, 0444);
    CHECK(maker >= 0 && write(maker, "r", 1) == 1 && close(maker) == 0);
    FAILS(open("/fixed", O_RDWR), EACCES);
    FAILS(open("/fixed", O_WRONLY | O_TRUNC), EACCES);
    struct stat info;
    CHECK(stat("/fixed", &info) == 0 && (info.st_mode & 0777) == 0444 && info.st_size == 1);
    int reader = open("/fixed", O_RDONLY);
    CHECK(reader >= 0 && close(reader) == 0 && unlink("/fixed") == 0);
}

static void folders(void) {
    int file = open("/plain", O_RDWR | O_CREAT, 0666);
    struct stat info;
    int root = open("/", O_RDONLY | O_DIRECTORY);
    CHECK(root >= 0 && fstat(root, &info) == 0 && S_ISDIR(info.st_mode));
    CHECK(fsync(root) == 0 && close(root) == 0);
    // name | flags | errno
    const struct {
        const char* name;
        int flags;
        int error;
    } refused[] = {
        {"/", O_RDWR, EISDIR},
        {"/", O_RDONLY | O_TRUNC, EISDIR},
        {"/plain", O_RDONLY | O_DIRECTORY, ENOTDIR},
        {"/plain/", O_RDONLY, ENOTDIR},
        {"/plain/x", O_RDWR | O_CREAT, ENOTDIR},
        {"/plain/..", O_RDONLY, ENOTDIR},
        {"/none/x", O_RDWR | O_CREAT, ENOENT},
        {"/new/", O_RDWR | O_CREAT, EISDIR},
        {"", O_RDONLY, ENOENT},
    };
    for (size_t i = 0; i < sizeof refused / sizeof refused[0]; i++) {
        errno = 0;
        int fd = open(refused[i].name, refused[i].flags, 0666);
        expect(fd == -1 && errno == refused[i].error, __LINE__, refused[i].name);
    }
    FAILS(unlink("/"), EISDIR);
    FAILS(stat("/plain/", &info), ENOTDIR);
    FAILS(lstat("/none/x", &info), ENOENT);
    FAILS(stat("/new", &info), ENOENT); // the refused opens made nothing

    // The working folder: names are taken from it, and ".." and "." are followed.
    char here[64];
    CHECK(getcwd(here, sizeof here) && strcmp(here, "/") == 0);
    FAILS(getcwd(here, 1) ? 0 : -1, ERANGE);
    CHECK(mkdir("/saves", 0700) == 0);
    FAILS(mkdir("/saves", 0700), EEXIST);
    FAILS(mkdir("/plain", 0700), EEXIST);
    FAILS(mkdir("/none/deeper", 0700), ENOENT);
    FAILS(chdir("/none"), ENOENT);
    FAILS(chdir("/plain"), ENOTDIR);
    CHECK(chdir("saves") == 0 && getcwd(here, sizeof here) && strcmp(here, "/saves") == 0);
    int inside = open("game.ini", O_RDWR | O_CREAT | O_EXCL, 0666);
    CHECK(inside >= 0 && write(inside, "x", 1) == 1);
    CHECK(stat("/saves/game.ini", &info) == 0 && info.st_size == 1);
    CHECK(lstat("../saves/./game.ini", &info) == 0 && info.st_size == 1);
    CHECK(stat("..//plain", &info) == 0 && S_ISREG(info.st_mode));
    // A name relative to an open folder.
    int saves = open("/saves", O_RDONLY | O_DIRECTORY);
    CHECK(fstatat(saves, "game.ini", &info, 0) == 0 && info.st_size == 1);
    FAILS(fstatat(file, "game.ini", &info, 0), ENOTDIR);
    CHECK(fstatat(inside, "", &info, AT_EMPTY_PATH) == 0 && info.st_size == 1);
    CHECK(chdir("/") == 0 && close(saves) == 0 && close(inside) == 0 && close(file) == 0);
    CHECK(unlink("/saves/game.ini") == 0 && unlink("/plain") == 0);
}

// The store's side: bytes put in and read back by name, as web_storage.js does. (The
// JavaScript here compares with == alone: the formatter splits a ===.)
static void stored(void) {
    EM_ASM(KavroFiles.put('/scores', new Uint8Array([ 1, 2, 3 ])));
    int fd = open("/scores", O_RDWR);
    char bytes[8];
    CHECK(fd >= 0 && sizeOf(fd) == 3 && read(fd, bytes, 8) == 3 && bytes[0] == 1 && bytes[2] == 3);
    CHECK(lseek(fd, 0, SEEK_SET) == 0 && write(fd, "\x09\x08", 2) == 2);
    CHECK(EM_ASM_INT(return KavroFiles.read('/scores').join() == '9,8,3'));
    // Bytes put while the file is open reach the open file, as a rewrite of the file does.
    EM_ASM(KavroFiles.put('/scores', new Uint8Array([7])));
    CHECK(sizeOf(fd) == 1 && contents(fd, bytes, 8) == 1 && bytes[0] == 7);
    // What is read is a copy: a later write leaves it as it was.
    EM_ASM(globalThis.before = KavroFiles.read('/scores'));
    CHECK(lseek(fd, 0, SEEK_SET) == 0 && write(fd, "\x05\x06", 2) == 2 &&
          EM_ASM_INT(return KavroFiles.read('/scores').join() == '5,6'));
    CHECK(EM_ASM_INT(return before.join() == '7'));
    EM_ASM(KavroFiles.put('/scores', null));
    struct stat info;
    FAILS(stat("/scores", &info), ENOENT);
    CHECK(EM_ASM_INT(return KavroFiles.read('/scores') == null && KavroFiles.read('/') == null));
    CHECK(close(fd) == 0);
}

int main(void) {
    creating();
    readingAndWriting();
    readOnly();
    folders();
    stored();
    // The console, a line at a time: stdout to console.log, stderr to console.warn.
    fprintf(stderr, "files: a line on stderr\n");
    printf("files: %d checks, %d failed\n", checks, failures);
    return failures != 0;
}
