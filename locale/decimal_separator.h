// The decimal separator of the user's regional settings. On Windows, the system's own
// (GetLocaleInfoEx). Elsewhere, found as Qt's QLocale finds it but without loading Qt: from Qt's
// own locale data, compiled in.
#pragma once

#include <string>
#include <string_view>

namespace newtonroot {

#if !defined(_WIN32)
// The decimal separator of a locale named as in LC_ALL, LC_NUMERIC or LANG:
// language[_Script][_TERRITORY][.codeset][@modifier], with "_" or "-" between the parts, in any
// case ("ru_RU.UTF-8", "de-at", "sr_Latn_RS"). "." for "C", "POSIX" and names Qt does not know.
// UTF-8; some locales use more than one byte (U+066B under ar_SA, fa_IR).
std::string DecimalSeparatorOfLocale(std::string_view name);
#endif

// The separator of the user's settings now, in UTF-8. On Windows, that of the user's regional
// settings ("." where the system gives none). Elsewhere, that of the locale that governs numbers:
// LC_ALL, else LC_NUMERIC, else LANG, the first of them set and not empty, else "C". Read at every
// call, so a change of the settings while the program runs is followed.
std::string SystemDecimalSeparator();

}  // namespace newtonroot
