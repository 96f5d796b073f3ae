// Writes Qt's decimal points as a C++ table, so that a program can find the one of its regional
// settings the way QLocale does without loading Qt (the build runs this once and compiles the
// table into newtonroot_locale).
//
// Keys are "language", "language_TERRITORY", "language_Script" and "language_Script_TERRITORY"
// with the codes QLocale parses, and a key is listed only where the lookup would otherwise
// answer differently from QLocale: most languages and territories need no entry. Every
// two-letter language code is tried, not only those Qt lists, because QLocale also takes old
// aliases ("no", "iw") and answers for codes it does not know (as for "C": with a point).
#include <QCoreApplication>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <map>

namespace {

QString DecimalPoint(const QString& name) { return QLocale(name).decimalPoint(); }

// The separator as a C++ string literal: printable ASCII as it is, any other byte of its UTF-8
// escaped in octal (which, unlike a hex escape, cannot run on into a following digit).
QString Literal(const QString& separator) {
    QString literal = QStringLiteral("\"");
    for (const char c : separator.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            literal += QChar(c);
        } else {
            literal += QStringLiteral("\\%1").arg(byte, 3, 8, QChar('0'));
        }
    }
    return literal + QStringLiteral("\"");
}

QStringList LanguageCodes() {
    QSet<QString> codes;
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) codes.insert(QString(QChar(a)) + QChar(b));
    }
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        const QString code = QLocale::languageToCode(static_cast<QLocale::Language>(l));
        if (!code.isEmpty()) codes.insert(code);
    }
    QStringList sorted(codes.begin(), codes.end());
    sorted.sort();
    return sorted;
}

QStringList TerritoryCodes() {
    QStringList codes;
    for (int t = QLocale::AnyTerritory + 1; t <= QLocale::LastTerritory; ++t) {
        const QString code = QLocale::territoryToCode(static_cast<QLocale::Territory>(t));
        if (!code.isEmpty() && !codes.contains(code)) codes << code;
    }
    return codes;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QString defaultPoint = DecimalPoint(QStringLiteral("C"));
    std::map<QString, QString> table;  // sorted by key, as the lookup needs
    const auto find = [&table](const QString& key) -> const QString* {
        const auto entry = table.find(key);
        return entry == table.end() ? nullptr : &entry->second;
    };
    // What the program's lookup answers for these parts with the table as it stands: the first
    // key listed of language_Script_TERRITORY, language_Script, language_TERRITORY, language.
    const auto lookUp = [&](const QString& language, const QString& script,
                            const QString& territory) {
        const QString withScript = script.isEmpty() ? QString() : language + u'_' + script;
        const QString withTerritory = territory.isEmpty() ? QString() : language + u'_' + territory;
        for (const QString& key :
             {withScript.isEmpty() || territory.isEmpty() ? QString()
                                                          : withScript + u'_' + territory,
              withScript, withTerritory, language}) {
            if (const QString* point = key.isEmpty() ? nullptr : find(key)) return *point;
        }
        return defaultPoint;
    };
    // Lists `key` where the lookup would answer otherwise than QLocale. Shorter keys go first,
    // since the longer ones fall back on them.
    const auto add = [&](const QString& language, const QString& script, const QString& territory) {
        QString key = language;
        if (!script.isEmpty()) key += u'_' + script;
        if (!territory.isEmpty()) key += u'_' + territory;
        const QString point = DecimalPoint(key);
        if (lookUp(language, script, territory) != point) table[key] = point;
    };

    const QStringList languages = LanguageCodes();
    const QStringList territories = TerritoryCodes();
    for (const QString& language : languages) add(language, {}, {});
    for (const QString& language : languages) {
        for (const QString& territory : territories) add(language, {}, territory);
    }
    // Scripts matter only for the locales Qt has data for.
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const bool withTerritory : {false, true}) {
        for (const QLocale& locale : all) {
            const QString language = QLocale::languageToCode(locale.language());
            const QString script = QLocale::scriptToCode(locale.script());
            if (language.isEmpty() || script.isEmpty()) continue;
            add(language, script,
                withTerritory ? QLocale::territoryToCode(locale.territory()) : QString());
        }
    }

    QTextStream out(stdout);
    out << "// Generated by decimal_point_table from the locale data of Qt " << qVersion()
        << "; do not edit.\n"
        << "// Sorted by key; a key not listed takes the decimal point of the next shorter one.\n"
        << "{\n";
    for (const auto& [key, point] : table) {
        out << "    {\"" << key << "\", " << Literal(point) << "},\n";
    }
    out << "}\n";
    return 0;
}
