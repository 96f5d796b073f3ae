// The application object: it starts the program, owns its forms and runs the message loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "form.h"

// The title of a program that sets none: its executable's file name without folder and
// extension, the first letter in upper case and every later one in lower case
// ("C:\Program Files\Newtonroot\newtonroot.exe" gives "Newtonroot").
std::string TitleFromExecutablePath(const std::wstring& path);

// The title of this program, by the rule above.
std::string ApplicationTitle();

class TApplication {
public:
    // The command line is not read.
    TApplication(int& argc, char** argv);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Readies the system's common controls in the styles the manifest asks for.
    void Initialize();

    // Creates a form owned by the application; the first one created is the main form.
    template <class Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        if (!mainForm_) {
            mainForm_ = reference;
            mainForm_->SetMain();
        }
        forms_.push_back(std::move(form));
    }

    // Shows the main form and runs the message loop until that form is closed.
    int Run();

private:
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};
