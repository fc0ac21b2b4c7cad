#pragma once

// What the desktop's screen readers are given of the panel: the page's accessibility tree, and the
// panel's window as a window. Called once, before the application object exists.
void openToScreenReaders();
