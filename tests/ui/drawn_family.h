// The family Qt itself draws a designed font in, by its own substitution of a missing family:
// the yardstick for the family a form sets.
#pragma once

#include <QFont>
#include <QFontInfo>
#include <QString>

inline QString FamilyQtDrawsFor(const QString& designedFamily) {
    QFont font(designedFamily);
    font.setPixelSize(11);
    return QFontInfo(font).family();
}
