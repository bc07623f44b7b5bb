// kavro-rc: compiles a resource script into the C++ resource table the Linux build links.
//   kavro-rc [-I dir]... [--symbols header]... [-D NAME[=value]]... [--table-name name]
//            [--compact-bitmaps] [--depfile file] -o out.cpp script.rc
// --compact-bitmaps embeds each bitmap in the layer's compact form where that is smaller.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "compiler.h"
#include "emitter.h"

#ifndef KAVRO_RC_DEFAULT_SYMBOLS
#define KAVRO_RC_DEFAULT_SYMBOLS ""
#endif

namespace {

// Returns the exit status for a bad command line, 2, so main can return the call directly; later
// failures exit with 1.
int usage(const char* problem) {
    std::fprintf(stderr, "kavro-rc: %s\n", problem);
    std::fprintf(stderr, "usage: kavro-rc [-I dir]... [--symbols header]... [-D NAME[=value]]... [--table-name name]\n"
                         "                [--compact-bitmaps] [--depfile file] -o out.cpp script.rc\n");
    return 2;
}

// Writes through a temporary file, so a failed run never leaves half an output behind.
bool writeFile(const std::string& path, const std::string& text) {
    // Placed beside the target, so the rename stays within one directory and replaces the old file
    // in one step.
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Text may still sit in the stream's buffer after <<, so a full disk may only show here.
        // The enclosing block then closes the file before it is renamed.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

std::string depfileEscape(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    kavro::rc::CompileOptions options;
    kavro::rc::EmitOptions emit;
    std::string output, depfile, script;
    bool symbolsGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Gives the option's value, or null when the argument is not this flag. Short flags also
        // take a joined value (-Idir); the flag[1] test keeps long ones from doing so. The
        // separate form advances i past the value. A flag that ends the command line gives null
        // too, and so falls through to the "unknown or incomplete" message.
        auto value = [&](const char* flag) -> const char* {
            if (a.size() > std::strlen(flag) && a.compare(0, std::strlen(flag), flag) == 0 && flag[1] != '-')
                return argv[i] + std::strlen(flag); // -Idir
            if (a != flag) return nullptr;
            if (i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        if (const char* v = value("-I")) options.includeDirs.push_back(v);
        else if (const char* v = value("-D")) {
            std::string d = v;
            size_t eq = d.find('=');
            // Splits at the first '=': A=b=c defines A as b=c, A= defines it as empty, and a bare
            // A counts as 1. With no '=', substr(0, npos) is the whole argument.
            options.defines.emplace_back(d.substr(0, eq), eq == std::string::npos ? "1" : d.substr(eq + 1));
        } else if (const char* v = value("--symbols")) {
            options.symbolHeaders.push_back(v);
            symbolsGiven = true;
        } else if (const char* v = value("--table-name")) emit.tableName = v;
        else if (a == "--compact-bitmaps") emit.compactBitmaps = true;
        else if (const char* v = value("--depfile")) depfile = v;
        else if (const char* v = value("-o")) output = v;
        else if (!a.empty() && a[0] == '-') return usage(("unknown or incomplete option " + a).c_str());
        else if (script.empty()) script = a;
        else return usage("one script expected");
    }
    if (script.empty() || output.empty()) return usage("a script and -o out.cpp expected");
    // The built-in header is only a fallback: a single --symbols replaces it, and an empty default
    // adds nothing.
    if (!symbolsGiven && std::strlen(KAVRO_RC_DEFAULT_SYMBOLS) > 0)
        options.symbolHeaders.push_back(KAVRO_RC_DEFAULT_SYMBOLS);

    std::error_code ec;
    // Drops the result of an earlier run first, so a failed compile cannot leave a stale output
    // that looks up to date. The error code is ignored because the file may well not exist yet.
    std::filesystem::remove(output, ec);
    kavro::rc::CompileResult result = kavro::rc::compileScript(script, options);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    emit.scriptName = std::filesystem::path(script).filename().string();
    std::string text, error;
    if (!kavro::rc::emitCpp(result.script, emit, text, error)) {
        std::fprintf(stderr, "%s: %s\n", script.c_str(), error.c_str());
        return 1;
    }
    if (!writeFile(output, text)) {
        std::fprintf(stderr, "kavro-rc: cannot write %s\n", output.c_str());
        return 1;
    }
    // Comes after the output is in place, so the rule never describes a file this run failed to
    // write. The output is the target and each file read is a prerequisite on its own continued
    // line.
    if (!depfile.empty()) {
        std::string deps = depfileEscape(output) + ":";
        for (const std::string& f : result.script.filesRead) deps += " \\\n  " + depfileEscape(f);
        if (!writeFile(depfile, deps + "\n")) {
            std::fprintf(stderr, "kavro-rc: cannot write %s\n", depfile.c_str());
            return 1;
        }
    }
    return 0;
}
