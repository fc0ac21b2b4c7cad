// Registration of the resource collections that the web view's pages are served from.
#pragma once

// Registers the panel bundle, the page bootstrap and the UI kit under qrc:/pswebview. Call it
// before the application object exists; the collections stay registered for the life of the
// process.
void registerResourceCollections();
