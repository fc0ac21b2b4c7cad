// Keeps the allocator from holding on to memory the web engine has freed. Each frame the engine
// draws and each listing it receives passes through large buffers; glibc's allocator raises its
// threshold for serving such buffers from separate mappings each time one is freed, after which
// they come from the heap, whose freed space it keeps. Over a day of browsing the program's
// memory then only grows. Fixing the threshold returns every large buffer to the system when it
// is freed. The number of the allocator's arenas is capped too: each of the engine's many threads
// would otherwise get one, and each keeps its own freed space. Elsewhere than with glibc this does
// nothing.
#pragma once

// Call first thing in main, before any thread or web engine helper process exists: it applies to
// this process and, through the environment, to the helper processes started later.
void limitHeapRetention();
