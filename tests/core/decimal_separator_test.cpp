// The regional decimal separator against QLocale, whose data it carries: every language code
// with every territory, every locale Qt has data for in the spellings people write, and the
// order in which the environment's variables count.
#include "decimal_separator.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace newtonroot {
namespace {

std::string QtSeparator(const QString& name) { return QLocale(name).decimalPoint().toStdString(); }

void ExpectAsQt(const QString& name) {
    EXPECT_EQ(DecimalSeparatorOfLocale(name.toStdString()), QtSeparator(name))
        << "locale \"" << name.toStdString() << "\"";
}

QStringList TerritoryCodes() {
    QStringList codes;
    for (int t = QLocale::AnyTerritory + 1; t <= QLocale::LastTerritory; ++t) {
        codes << QLocale::territoryToCode(static_cast<QLocale::Territory>(t));
    }
    codes.removeAll(QString());
    return codes;
}

TEST(DecimalSeparatorOfLocale, Examples) {
    struct Case {
        const char* name;
        const char* separator;
        const char* why;
    };
    const Case cases[] = {
        {"ru_RU.UTF-8", ",", ""},
        {"de_DE@euro", ",", "the modifier is not part of the locale's name"},
        {"en_US.ISO-8859-1", ".", ""},
        {"C", ".", ""},
        {"C.UTF-8", ".", ""},
        {"POSIX", ".", ""},
        {"", ".", ""},
        {"ar_SA.UTF-8", "\u066b", "the Arabic decimal separator, two bytes of UTF-8"},
        {"fa_IR", "\u066b", ""},
        {"ar_MA", ",", "a territory of its own where the language's default is U+066B"},
        {"es_419", ".", "a numeric territory code; Spanish itself has a comma"},
        {"RU_ru", ",", "any case"},
        {"de-at", ",", "a hyphen between the parts"},
        {"no_NO", ",", "an old alias of Norwegian Bokmal"},
        {"xx_RU", ".", "a language nobody speaks: the point, whatever the territory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.why);
        EXPECT_EQ(DecimalSeparatorOfLocale(c.name), c.separator);
        ExpectAsQt(QString::fromUtf8(c.name));
    }
}

// Every two-letter code and every code Qt knows, alone and with every territory.
TEST(DecimalSeparatorOfLocale, AsQLocaleForEveryLanguageAndTerritory) {
    QStringList languages;
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) languages << QString(QChar(a)) + QChar(b);
    }
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        languages << QLocale::languageToCode(static_cast<QLocale::Language>(l));
    }
    const QStringList territories = TerritoryCodes();
    for (const QString& language : languages) {
        ExpectAsQt(language);
        for (const QString& territory : territories) ExpectAsQt(language + u'_' + territory);
    }
}

// The locales Qt has data for, as Qt names them and as the environment writes them.
TEST(DecimalSeparatorOfLocale, AsQLocaleForEveryLocaleInEverySpelling) {
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(all.size(), 500);
    for (const QLocale& locale : all) {
        const QString language = QLocale::languageToCode(locale.language());
        const QString script = QLocale::scriptToCode(locale.script());
        const QString territory = QLocale::territoryToCode(locale.territory());
        const QString withScript = language + u'_' + script + u'_' + territory;
        for (const QString& name :
             {locale.name(), locale.bcp47Name(), withScript,
              QString(withScript).replace(u'_', u'-'), locale.name() + QStringLiteral(".UTF-8"),
              locale.name() + QStringLiteral("@euro"), locale.name().toUpper(),
              locale.name().toLower() + QStringLiteral(".utf8")}) {
            ExpectAsQt(name);
        }
    }
}

// Sets the three variables for its lifetime (nullopt: unset) and restores them afterwards.
class Environment {
public:
    Environment(std::optional<std::string> all, std::optional<std::string> numeric,
                std::optional<std::string> lang) {
        const std::optional<std::string> values[] = {all, numeric, lang};
        for (int i = 0; i < 3; ++i) {
            const char* saved = std::getenv(kNames[i]);
            saved_[i] = saved ? std::optional<std::string>(saved) : std::nullopt;
            Set(kNames[i], values[i]);
        }
    }
    ~Environment() {
        for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i]);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::optional<std::string> saved_[3];
};

TEST(SystemDecimalSeparator, LcAllThenLcNumericThenLang) {
    struct Case {
        std::optional<std::string> all, numeric, lang;
        const char* separator;
        const char* why;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, ".", "nothing set: the C locale"},
        {std::nullopt, std::nullopt, "ru_RU.UTF-8", ",", ""},
        {std::nullopt, "ru_RU.UTF-8", "en_US.UTF-8", ",", "LC_NUMERIC before LANG"},
        {"en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", ".", "LC_ALL before both"},
        {"", "ru_RU.UTF-8", "en_US.UTF-8", ",", "an empty variable counts as unset"},
        {"", "", "de_DE.UTF-8", ",", ""},
        {std::nullopt, "ar_SA.UTF-8", std::nullopt, "\u066b", ""},
        {"C", std::nullopt, "ru_RU.UTF-8", ".", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Environment environment(c.all, c.numeric, c.lang);
        EXPECT_EQ(SystemDecimalSeparator(), c.separator);
    }
}

}  // namespace
}  // namespace newtonroot
