// A top-level window, laid out in pixels and painted in the colour of a button's face. Its font
// is set in pixels, in a family the desktop has (see form.cpp).
#pragma once

#include <QFont>
#include <QWidget>

class TForm : public QWidget {
    Q_OBJECT
    // The designed position of the window's outer top-left corner on the screen.
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    // A resource folder holding one image per icon size.
    Q_PROPERTY(QString Icon READ Icon WRITE setIcon)

public:
    explicit TForm(QWidget* parent = nullptr);

    // The font forms are designed in, "MS Sans Serif" of 8 points, as this desktop draws it.
    static QFont DesignFont();

    int Left() const { return pos().x(); }
    void setLeft(int left) { move(left, pos().y()); }
    int Top() const { return pos().y(); }
    void setTop(int top) { move(pos().x(), top); }
    QString Icon() const { return icon_; }
    void setIcon(const QString& folder);

    // Paints the whole form and its controls now, not when the loop next gets to it.
    void Repaint() { repaint(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    QString icon_;
};
