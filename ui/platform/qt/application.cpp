/*
 * Building the application object registers the font substitutes before anything asks for the
 * design font, then installs translations and accessibility support. Run shows the main form
 * recorded by CreateForm and enters Qt's loop. Events delivered from there pass through notify,
 * which turns an escaping exception into a message box.
 */
#include "application.h"

#include <QFileInfo>
#include <QFont>
#include <exception>

#include "accessible_controls.h"
#include "form.h"
#include "icon.h"
#include "message_box.h"
#include "translations.h"

QString TitleFromExecutablePath(const QString& path) {
    // Only the last extension goes: "/opt/newton.root.bin" gives "newton.root", then
    // "Newton.root". An empty name stays empty.
    const QString name = QFileInfo(path).completeBaseName();
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString ApplicationTitle() {
    return TitleFromExecutablePath(QCoreApplication::applicationFilePath());
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
         QStringLiteral("Arimo"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
         QStringLiteral("Helvetica")});
    InstallQtTranslations(QLocale::system());
    InstallAccessibleControls();
}

void TApplication::Initialize() {
    const QIcon icon = IconFromResourceFolder(QStringLiteral(":/MAINICON"));
    if (!icon.isNull()) setWindowIcon(icon);
}

// QGuiApplication's setFont, not QApplication's: the latter also drops the fonts a desktop theme
// gives classes of widgets (menus, message boxes) and sends every widget a font change.
TApplication::DesignFontWhileBuilding::DesignFontWhileBuilding()
    : desktop_(QGuiApplication::font()) {
    // Needs the substitutes registered by the constructor, since DesignFont looks them up.
    QGuiApplication::setFont(TForm::DesignFont());
}

TApplication::DesignFontWhileBuilding::~DesignFontWhileBuilding() {
    // Runs also when a form's constructor throws, so the desktop's font comes back either way.
    QGuiApplication::setFont(desktop_);
}

int TApplication::Run() {
    if (mainForm_) mainForm_->show();
    return exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorMessage(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorMessage(QStringLiteral("Unknown error"));
    }
    // Reached only after an exception; false reports the event as unhandled.
    return false;
}
