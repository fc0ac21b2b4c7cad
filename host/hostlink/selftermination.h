// Ending the panel process for good: every descendant first (the web engine's helpers above all),
// found by walking the process tree, then the process itself. There is no orderly shutdown.
#pragma once

class Platform;

void killDescendantsAndSelf(const Platform &platform);
