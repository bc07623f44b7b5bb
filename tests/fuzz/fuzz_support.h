// Shared pieces of the fuzz targets: a working folder of their own and a check that stops
// the run (libFuzzer then keeps the input as a crash).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// Makes a fresh folder under the temporary directory the current directory for the rest
// of the run; it is removed at exit.
const std::string& enterWorkFolder(const char* prefix);

void removeFile(const char* name);

// Reads the input front to back; past its end every value is 0.
class InputReader {
public:
    InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte();
    uint16_t word();
    std::string bytes(size_t count); // at most what is left
    std::string rest();
    size_t left() const { return size_ - at_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

[[noreturn]] void failCheck(const char* file, int line, const char* what, const std::string& detail);

} // namespace fuzzsupport

#define FUZZ_CHECK(condition, detail)                                                         \
    do {                                                                                      \
        if (!(condition)) ::fuzzsupport::failCheck(__FILE__, __LINE__, #condition, (detail)); \
    } while (0)
