// The Windows support library under Wine: text between UTF-8 and UTF-16 both ways, its one
// behaviour for a text too long for Windows' int counts, and the program's own file.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "module_file.h"
#include "windows_text.h"

namespace {

using newtonroot::windows::kLongestText;
using newtonroot::windows::ModuleFileName;
using newtonroot::windows::Utf16;
using newtonroot::windows::Utf8;

struct TextCase {
    const char* name;
    std::string_view utf8;
    std::wstring_view utf16;
};

// The texts the programs pass: captions in Cyrillic, separators, and characters of every UTF-8
// length, one outside the Basic Multilingual Plane (a surrogate pair).
const TextCase kTexts[] = {
    {"empty", "", L""},
    {"ascii", "Math.Power(X,1/3)", L"Math.Power(X,1/3)"},
    {"cyrillic", "Количество иттераций", L"Количество иттераций"},
    {"arabic_separator", "\xD9\xAB", L"\x066B"},
    {"three_bytes", "\xE2\x80\xAF", L"\x202F"},
    {"four_bytes", "\xF0\x9D\x91\xA5", L"\xD835\xDC65"},
    {"nul_inside", std::string_view("a\0b", 3), std::wstring_view(L"a\0b", 3)},
};

class TextConversion : public testing::TestWithParam<TextCase> {};

TEST_P(TextConversion, CrossesBothWaysUnchanged) {
    const TextCase& c = GetParam();
    EXPECT_EQ(Utf16(c.utf8), c.utf16);
    EXPECT_EQ(Utf8(c.utf16), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextConversion, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             return std::string(info.param.name);
                         });

// What is not UTF-8 on one side, or a lone surrogate on the other, becomes U+FFFD; the rest of
// the text is kept.
TEST(TextConversion, ReplacesWhatIsNoCharacter) {
    EXPECT_EQ(Utf16("a\xFF"
                    "b"),
              L"a\xFFFD"
              L"b");
    EXPECT_EQ(Utf16("a\xD0"), L"a\xFFFD");  // a two-byte character cut after its first byte
    EXPECT_EQ(Utf8(std::wstring(L"a\xD800"
                                L"b")),
              "a\xEF\xBF\xBD"
              "b");
}

// Memory of the given size, reserved and committed but never touched: Windows backs it with
// zero pages only when read, and the conversions must refuse it before reading.
class Untouched {
public:
    explicit Untouched(std::size_t bytes)
        : data_(VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)) {}
    ~Untouched() {
        if (data_) VirtualFree(data_, 0, MEM_RELEASE);
    }
    Untouched(const Untouched&) = delete;
    Untouched& operator=(const Untouched&) = delete;
    void* Data() const { return data_; }

private:
    void* data_;
};

// A text one unit beyond int's range is refused whole, on either side, never cut short.
TEST(TextConversion, RefusesATextTooLongForWindows) {
    constexpr std::size_t kTooLong = kLongestText + 1;
    ASSERT_EQ(kLongestText, static_cast<std::size_t>(INT_MAX));
    const Untouched bytes(kTooLong);
    ASSERT_NE(bytes.Data(), nullptr);
    EXPECT_THROW(Utf16(std::string_view(static_cast<const char*>(bytes.Data()), kTooLong)),
                 std::length_error);
    const Untouched units(kTooLong * sizeof(wchar_t));
    ASSERT_NE(units.Data(), nullptr);
    EXPECT_THROW(Utf8(std::wstring_view(static_cast<const wchar_t*>(units.Data()), kTooLong)),
                 std::length_error);
}

// The program's own file: an absolute path to this test program, as its command line names it.
TEST(ModuleFile, IsTheProgramsOwnFile) {
    const std::wstring path = ModuleFileName();
    ASSERT_GE(path.size(), 4u);
    EXPECT_EQ(path.substr(path.size() - 4), L".exe");
    EXPECT_NE(path.find(L"windows_support_test"), std::wstring::npos) << Utf8(path);
    // Absolute: a drive letter and its colon and separator.
    EXPECT_EQ(path.substr(1, 2), L":\\") << Utf8(path);
    EXPECT_EQ(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

// A module loaded as a library has a file of its own, found the same way.
TEST(ModuleFile, OfALoadedLibrary) {
    const std::wstring path = ModuleFileName(GetModuleHandleW(L"kernel32.dll"));
    ASSERT_GE(path.size(), 12u);
    std::wstring name = path.substr(path.size() - 12);
    CharLowerBuffW(name.data(), static_cast<DWORD>(name.size()));
    EXPECT_EQ(name, L"kernel32.dll");
}

TEST(ModuleFile, IsEmptyForNoModule) {
    EXPECT_EQ(ModuleFileName(reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x10))), L"");
}

}  // namespace
