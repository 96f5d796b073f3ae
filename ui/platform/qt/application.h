// The application object: it starts the program, owns its forms and runs the message loop.
#pragma once

#include <QApplication>
#include <QFont>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

// The title of a program that sets none: its executable's file name without folder and
// extension, the first letter in upper case and every later one in lower case
// ("/usr/bin/newtonroot" gives "Newtonroot").
QString TitleFromExecutablePath(const QString& path);

// The title of this program, by the rule above.
QString ApplicationTitle();

class TApplication : public QApplication {
public:
    // Forms designed in "MS Sans Serif" get a sans-serif font of nearly the same widths when
    // the desktop has one (Liberation Sans, Arimo, Arial, Nimbus Sans, Helvetica), so that
    // captions keep their designed room. Qt's own texts, such as the edit boxes' context menu,
    // come in the language of the regional settings where Qt has a translation for it.
    TApplication(int& argc, char** argv);

    // Gives the program the icon stored at :/MAINICON, when there is one.
    void Initialize();

    // Creates a form owned by the application; the first one created is the main form.
    template <class Form>
    void CreateForm(Form*& reference) {
        std::unique_ptr<Form> form;
        {
            const DesignFontWhileBuilding designFont;
            form = std::make_unique<Form>();
        }
        reference = form.get();
        if (!mainForm_) mainForm_ = reference;
        forms_.push_back(std::move(form));
    }

    // Shows the main form and runs the message loop until that form is closed.
    int Run();

    // An error that escapes an event handler is shown in a message box with its text, and the
    // loop goes on with the next event.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    // Makes forms' design font the application's for its lifetime, then puts the desktop's
    // back. Qt's line edits lay out their empty text in the application's font while they are
    // built, before they take their form's: built under the desktop's font, the window loaded
    // that font only for this, a good part of its start-up (docs/performance.md). Menus and message
    // boxes keep the desktop's font, though Qt then holds it as the program's choice and no longer
    // follows a change of the desktop's font while the program runs.
    class DesignFontWhileBuilding {
    public:
        DesignFontWhileBuilding();
        ~DesignFontWhileBuilding();
        DesignFontWhileBuilding(const DesignFontWhileBuilding&) = delete;
        DesignFontWhileBuilding& operator=(const DesignFontWhileBuilding&) = delete;

    private:
        QFont desktop_;
    };

    // Members go before the base class, so the forms are gone before the application object
    // they need.
    std::vector<std::unique_ptr<QWidget>> forms_;
    QWidget* mainForm_ = nullptr;
};
