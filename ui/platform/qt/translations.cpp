#include "translations.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

bool InstallQtTranslations(const QLocale& locale, const QString& folder) {
    // The widgets' texts are all in qtbase; the application object owns the translator.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        return false;
    }
    return QCoreApplication::installTranslator(translator.release());
}
