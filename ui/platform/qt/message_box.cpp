#include "message_box.h"

#include <QMessageBox>
#include <QScreen>

#include "application.h"

namespace {

// Qt would centre a box over the active window; this one goes to the middle of the screen,
// placed once its size is known and before it is mapped.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
};

void ShowModalBox(QMessageBox::Icon icon, const QString& text) {
    CentredMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void ShowMessage(const QString& text) { ShowModalBox(QMessageBox::NoIcon, text); }

void ShowMessage(std::string_view utf8) {
    ShowMessage(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void ShowErrorMessage(const QString& text) { ShowModalBox(QMessageBox::Critical, text); }
