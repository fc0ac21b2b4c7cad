// The names that native code and page script must agree on. Their page-side twins stand in
// resources/page/pswebview/nativenames.js: change both together.
#pragma once

// Plain character arrays: a constexpr QLatin1String made from a literal needs strlen at compile
// time, which GCC allows and Clang and MSVC refuse.
namespace PageNames {

// The bridge's name on the web channel; page script asks for it by this name.
constexpr char kBridgeObject[] = "PSWebViewBridge";

// The remembered login's name on the web channel; the bootstrap hands it to the page's local
// storage.
constexpr char kRememberedLoginObject[] = "PSWebViewRememberedLogin";

// The bootstrap page. Only native code loads it by address; the page's own references are relative
// to it.
constexpr char kBootstrapPage[] = "qrc:/pswebview/custom-index.html";

// The web channel addresses signals by method index: activeDocumentWasSaved comes after QObject's
// five methods and activeDocumentPathChanged, as declared in pswebviewbridge.h.
constexpr int kSaveSignalIndex = 6;

} // namespace PageNames
