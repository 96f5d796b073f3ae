// The context menu of a widget as the user opens it (the menu key, or a right click), read and
// closed again.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QWidget>

// The captions of the menu's commands, without their accelerator marks and shortcuts: "Copy"
// for "&Copy\tCtrl+C". Empty when no menu opens.
inline QStringList ContextMenuCaptions(QWidget* widget) {
    const QPoint centre = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return {};
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const QString text = action->text();
        captions << text.left(text.indexOf(u'\t')).remove(u'&');
    }
    menu->close();
    return captions;
}

// Opens the context menu as the user does and runs the command of that caption (without its
// accelerator mark); false when there is no such command.
inline bool TriggerContextMenuCommand(QWidget* widget, const QString& caption) {
    const QPoint centre = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    for (QAction* action : menu->actions()) {
        const QString text = action->text();
        if (text.left(text.indexOf(u'\t')).remove(u'&') == caption) {
            menu->close();
            action->trigger();
            return true;
        }
    }
    menu->close();
    return false;
}
