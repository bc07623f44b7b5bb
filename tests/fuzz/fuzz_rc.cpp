// Fuzz target: the resource compiler on any script. A script either compiles, and then its
// table can be written out as C++, or it stops with one message naming the line; it never
// crashes, hangs or throws anything else.
//
// Pictures are named but not read, and the script lies in a folder of its own, so that a
// script cannot make the compiler read the machine's files.
#include <string>

#include "compiler.h"
#include "emitter.h"
#include "fuzz_support.h"

#ifndef KAVRO_FUZZ_SYMBOLS
#error "KAVRO_FUZZ_SYMBOLS names the header of style constants"
#endif

namespace {
std::string folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = fuzzsupport::enterWorkFolder("kavro-fuzz-rc");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return -1;
    std::string text(reinterpret_cast<const char*>(data), size);
    // #include takes a file name: keep it to names that cannot reach outside the folder.
    for (size_t at = text.find("include"); at != std::string::npos; at = text.find("include", at + 1)) {
        size_t end = text.find('\n', at);
        if (text.find('/', at) < end) return -1;
    }

    kavro::rc::CompileOptions options;
    options.symbolHeaders.push_back(KAVRO_FUZZ_SYMBOLS);
    options.readPictures = false;
    kavro::rc::CompileResult result = kavro::rc::compileScriptText(text, folder + "/fuzz.rc", options);
    if (!result.ok) {
        FUZZ_CHECK(!result.error.empty(), "a failed compile without a message");
        FUZZ_CHECK(result.error.find("fuzz.rc:") != std::string::npos || result.error.find(".h:") != std::string::npos,
                   "a message without its place: " + result.error);
        return 0;
    }
    std::string cpp, error;
    kavro::rc::EmitOptions emit;
    emit.scriptName = "fuzz.rc";
    if (!kavro::rc::emitCpp(result.script, emit, cpp, error))
        FUZZ_CHECK(!error.empty(), "a failed emit without a message");
    else FUZZ_CHECK(cpp.find(emit.tableName) != std::string::npos, "written tables without the table");
    return 0;
}
