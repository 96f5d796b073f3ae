#include "icon.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

QIcon IconFromResourceFolder(const QString& folder) {
    QIcon icon;
    const QDir directory(folder);
    for (const QString& name : directory.entryList(QDir::Files, QDir::Name)) {
        // Each image is read by Qt's own reader of the format its name ends in. Left to guess,
        // Qt would first load every image format plugin installed to ask whether it reads that
        // format, which costs the window's start-up memory and time (docs/performance.md).
        QImageReader reader(directory.filePath(name), QFileInfo(name).suffix().toLatin1());
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
