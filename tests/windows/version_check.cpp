// Reads the version resource of every program named on its command line, as Explorer's
// Properties and the installer's list of apps read it, and requires the product's version in it:
//   version_check VERSION PROGRAM.exe...
// The numbers of the fixed part (file and product version, MAJOR.MINOR.PATCH.0) and the texts
// FileVersion and ProductVersion of every language the resource lists. Exit status 0 when every
// program carries them, 1 otherwise; one line per program.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Narrow(const wchar_t* text) {
    std::string narrow;
    for (; *text; ++text) narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
    return narrow;
}

std::string Dotted(DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
           std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
}

// What is wrong with one program's version resource; empty when nothing is.
std::string Problems(const wchar_t* program, const std::string& version) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
    if (size == 0) return "no version resource";
    std::vector<BYTE> data(size);
    if (!GetFileVersionInfoW(program, 0, size, data.data())) return "version resource unreadable";

    std::string problems;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        problems += "no fixed part; ";
    } else {
        const std::string expected = version + ".0";
        const std::string file = Dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        const std::string product = Dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
        if (file != expected) problems += "file version " + file + "; ";
        if (product != expected) problems += "product version " + product + "; ";
    }

    struct Translation {
        WORD language, codePage;
    };
    Translation* translations = nullptr;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translations), &length) ||
        length < sizeof(Translation)) {
        return problems + "no language listed";
    }
    for (UINT i = 0; i < length / sizeof(Translation); ++i) {
        for (const wchar_t* key : {L"FileVersion", L"ProductVersion"}) {
            wchar_t path[64];
            std::swprintf(path, std::size(path), L"\\StringFileInfo\\%04x%04x\\%ls",
                          translations[i].language, translations[i].codePage, key);
            wchar_t* text = nullptr;
            UINT characters = 0;
            const std::string shown =
                VerQueryValueW(data.data(), path, reinterpret_cast<void**>(&text), &characters) &&
                        text
                    ? Narrow(text)
                    : "(none)";
            if (shown != version) problems += Narrow(path) + " is " + shown + "; ";
        }
    }
    return problems;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: version_check VERSION PROGRAM.exe...\n");
        return 2;
    }
    const std::string version = Narrow(argv[1]);
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string problems = Problems(argv[i], version);
        std::printf("%s %s: %s\n", problems.empty() ? "ok  " : "FAIL", Narrow(argv[i]).c_str(),
                    problems.empty() ? ("version " + version).c_str() : problems.c_str());
        if (!problems.empty()) ++failed;
    }
    return failed == 0 ? 0 : 1;
}
