#include "form.h"

#include <QEvent>
#include <QFontDatabase>

#include "colors.h"
#include "icon.h"

TForm::TForm(QWidget* parent) : QWidget(parent) { setBackgroundRole(clBtnFace); }

void TForm::setIcon(const QString& folder) {
    icon_ = folder;
    setWindowIcon(IconFromResourceFolder(folder));
}

namespace {

// The name of the family as the font database spells it, which may add a foundry ("Family
// [foundry]"); empty when the desktop lacks it. (QFont::substitutes gives names in lower case,
// and QFontDatabase::hasFamily asks fontconfig for aliases of a missing name, as costly as the
// fallbacks it is meant to spare: see DrawnFont.)
QString InstalledName(const QStringList& families, const QString& family) {
    for (const QString& installed : families) {
        if (installed.compare(family, Qt::CaseInsensitive) == 0 ||
            installed.startsWith(family + QStringLiteral(" ["), Qt::CaseInsensitive)) {
            return installed;
        }
    }
    return {};
}

// The form's font as it is drawn on this desktop.
// - In pixels: forms are laid out in pixels at 96 pixels per inch. A font given in points gets
//   the pixel size it has there (8 points: 11 pixels), so that its text keeps its proportion to
//   the controls whatever the screen's density; Qt scales pixels and fonts alike on dense
//   screens.
// - In an installed family: a family the desktop lacks gives way to the first of its
//   substitutes (QFont::substitutes, see TApplication) that it has. Qt would draw that one too,
//   but only after asking fontconfig, for each script of the text, what might stand in for the
//   missing family: 10 million instructions, a tenth of the window's start-up.
QFont DrawnFont(QFont font) {
    if (font.pixelSize() == -1) {
        constexpr double kDesignPixelsPerPoint = 96.0 / 72.0;
        font.setPixelSize(qRound(font.pointSizeF() * kDesignPixelsPerPoint));
    }
    const QStringList families = QFontDatabase::families();
    if (InstalledName(families, font.family()).isEmpty()) {
        for (const QString& substitute : QFont::substitutes(font.family())) {
            if (const QString installed = InstalledName(families, substitute);
                !installed.isEmpty()) {
                font.setFamily(installed);
                break;
            }
        }
    }
    return font;
}

}  // namespace

QFont TForm::DesignFont() { return DrawnFont(QFont(QStringLiteral("MS Sans Serif"), 8)); }

void TForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        const QFont drawn = DrawnFont(font());
        if (drawn != font()) setFont(drawn);  // back here once, with nothing left to change
    }
    QWidget::changeEvent(event);
}
