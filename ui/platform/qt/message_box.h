// The modal message box.
#pragma once

#include <QString>
#include <string_view>

// Shows the text in a modal box with the application's title as caption, no icon and a single OK
// button, centred on the screen; returns once the user has closed it. The rest of the program
// takes no input meanwhile.
void ShowMessage(const QString& text);
void ShowMessage(std::string_view utf8);

// The same with the error icon, for an error that no handler caught.
void ShowErrorMessage(const QString& text);
