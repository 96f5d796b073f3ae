// The modal message box.
#pragma once

#include <string_view>

// Shows the text in a modal box with the application's title as caption, no icon and a single OK
// button, centred on the screen; returns once the user has closed it. The program's windows take
// no input meanwhile.
void ShowMessage(std::string_view text);

// The same with the error icon, for an error that no handler caught.
void ShowErrorMessage(std::string_view text);
