/*
 * Gives fuzz targets a scratch current directory, a front-to-back input reader and a check that
 * reports and aborts. The reader's calls share one position, so the order in which a target asks
 * for values decides which bytes it gets.
 */
#include "fuzz_support.h"

#include "support/temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzzsupport {

const std::string& enterWorkFolder(const char* prefix) {
    // Built on the first call only; a later call with another prefix returns the same folder.
    static support::TempFolder folder(prefix); // removed when the fuzzer exits
    fs::current_path(folder.path());
    return folder.path();
}

void removeFile(const char* name) {
    std::error_code ignored;
    fs::remove(name, ignored);
}

uint8_t InputReader::byte() { return at_ < size_ ? data_[at_++] : 0; }

uint16_t InputReader::word() {
    // Read in its own statement because the operands of | have no fixed order: bytes 34 12 must
    // give 0x1234.
    uint16_t low = byte();
    return static_cast<uint16_t>(low | byte() << 8);
}

std::string InputReader::bytes(size_t count) {
    size_t n = count < left() ? count : left();
    std::string out(reinterpret_cast<const char*>(data_) + at_, n);
    at_ += n;
    return out;
}

std::string InputReader::rest() { return bytes(left()); }

void failCheck(const char* file, int line, const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, what, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzzsupport
