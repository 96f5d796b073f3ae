// Qt's own texts, such as the commands of an edit box's context menu, in the user's language.
#pragma once

#include <QLibraryInfo>
#include <QLocale>
#include <QString>

// Installs Qt's translations for the languages of the locale, from the folder Qt's translations
// are installed in (Debian's qt6-translations-l10n puts them there). False when the folder holds
// none for those languages: Qt's texts then stay in English, and nothing else changes.
bool InstallQtTranslations(const QLocale& locale, const QString& folder = QLibraryInfo::path(
                                                      QLibraryInfo::TranslationsPath));
