// The controls as screen readers meet them, through Qt's accessibility interfaces.
#pragma once

// Makes the window a frame titled by its caption, the degree box named by its caption, and the
// edit boxes, the degree box's text part among them, answer every query of their text. Call once,
// after the application object is made.
void InstallAccessibleControls();
