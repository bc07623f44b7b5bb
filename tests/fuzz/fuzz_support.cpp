#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzzsupport {

namespace {
std::string workFolder;

void removeWorkFolder()
{
    std::error_code ignored;
    if (!workFolder.empty())
        fs::remove_all(workFolder, ignored);
}
} // namespace

const std::string& enterWorkFolder(const char* prefix)
{
    if (workFolder.empty()) {
        std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        workFolder = pattern;
        std::atexit(removeWorkFolder);
    }
    fs::current_path(workFolder);
    return workFolder;
}

std::string readWholeFile(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeWholeFile(const char* name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void removeFile(const char* name)
{
    std::error_code ignored;
    fs::remove(name, ignored);
}

uint8_t InputReader::byte()
{
    return at_ < size_ ? data_[at_++] : 0;
}

uint16_t InputReader::word()
{
    uint16_t low = byte();
    return static_cast<uint16_t>(low | byte() << 8);
}

std::string InputReader::bytes(size_t count)
{
    size_t n = count < left() ? count : left();
    std::string out(reinterpret_cast<const char*>(data_) + at_, n);
    at_ += n;
    return out;
}

std::string InputReader::rest()
{
    return bytes(left());
}

void failCheck(const char* file, int line, const char* what, const std::string& detail)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, what, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzzsupport
