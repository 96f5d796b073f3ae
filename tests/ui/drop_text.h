// A text dragged from another program and dropped on a widget, as the window system delivers it.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QString>
#include <QWidget>

// The drag enters the widget before it drops there, on the widget's centre, as a copy.
inline void DropText(QWidget* widget, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at = widget->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
}
