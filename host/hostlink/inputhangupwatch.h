// Notices at once that the host has closed our standard input (a host that dies closes its end of
// the pipe), from the process's start on. No host line is read before the page has loaded and the
// GUI thread is busy starting the web engine until then, so without this watch a host killed
// during the panel's start would leave the panel and its helpers running for seconds.
#pragma once

#include <memory>

class Platform;

// Starts a thread that ends the process with all its descendants once every writer of standard
// input is gone. Lines waiting to be read neither count nor get consumed. Not on Windows, where the
// reader thread sees the end of input.
void watchInputHangup(std::shared_ptr<const Platform> platform);
