// The decimal separator on Windows: the user's regional settings, read at every call, so that a
// change of the settings while the program runs takes effect.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "decimal_separator.h"

namespace newtonroot {
namespace {

// The user's own separator, put back when the test ends.
class UserSeparator {
public:
    UserSeparator() {
        const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 8);
        if (length <= 0) throw std::runtime_error("GetLocaleInfoW failed");
    }
    ~UserSeparator() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_); }
    UserSeparator(const UserSeparator&) = delete;
    UserSeparator& operator=(const UserSeparator&) = delete;

    static bool Set(const wchar_t* separator) {
        return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator) != 0;
    }

private:
    wchar_t saved_[8] = {};
};

TEST(SystemDecimalSeparator, FollowsAChangeOfTheUserSettingsWhileRunning) {
    const UserSeparator restore;
    struct Case {
        const wchar_t* set;
        const char* separator;
    };
    const Case cases[] = {
        {L",", ","},
        {L".", "."},
        {L"\u066b", "\u066b"},  // Arabic decimal separator: two bytes in UTF-8
        {L",", ","},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(UserSeparator::Set(c.set)) << "SetLocaleInfoW failed: " << GetLastError();
        EXPECT_EQ(SystemDecimalSeparator(), c.separator);
    }
}

// Run by ctest with LANG=ru_RU.UTF-8 and with LANG=C.UTF-8, from which Wine sets the user's
// locale; NEWTONROOT_EXPECTED_SEPARATOR names what the settings of that locale give.
TEST(SystemDecimalSeparator, IsThatOfTheUserLocale) {
    const char* expected = std::getenv("NEWTONROOT_EXPECTED_SEPARATOR");
    if (expected == nullptr) GTEST_SKIP() << "NEWTONROOT_EXPECTED_SEPARATOR is not set";
    EXPECT_EQ(SystemDecimalSeparator(), expected) << "LANG=" << std::getenv("LANG");
}

}  // namespace
}  // namespace newtonroot
