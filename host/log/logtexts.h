// The texts of the program log and of the default log channel that hosts, support staff and their
// scripts search for. They are fixed on purpose and must stay exactly as written here, odd blanks
// and misspellings included ("DAM seesion launched", "Event recieved"): do not correct them. A text
// that ends in a blank is followed by a value. Entries of our own, which nobody outside relies on,
// are written where they are logged.
#pragma once

namespace LogText {

// Start-up.
constexpr char kSessionLaunched[] = "DAM seesion launched";
constexpr char kLogLevel[] = "Log level ";
constexpr char kInBridgeClass[] = "In PSWebViewBridge Class";
constexpr char kInWindowClass[] = "In PSWebView Class";
constexpr char kMainAppThread[] = "Main app thread ";
// On the default log channel, at error level.
constexpr char kExceptionInMain[] = "Exception in main :\n";

// The window's construction and page loads.
constexpr char kCreatingBridge[] = "Creating bridge object";
constexpr char kSettingUpUi[] = "Setting up the UI";
constexpr char kLoadingSizePreferences[] = "Loading size preferences";
constexpr char kBootstrapPluginEnv[] = "Bootstrap plugin env";
constexpr char kInjectingScripts[] = "Injecting scripts";
constexpr char kLoadingIndexHtml[] = "Loading index.html";
// On the default log channel, at error level.
constexpr char kExceptionInLoading[] = "Exception in loading:\n";
constexpr char kLoadProgress[] = "URL load progress ";
constexpr char kLoadSuccessful[] = "URL load successful";

// The window's document operations and the rendering notice.
constexpr char kSettingPath[] = "Calling bridge object to set path";
constexpr char kReadingPath[] = "Notifying bridge object about path";
constexpr char kNotifyingSave[] = "Notifying bridge object about save";
constexpr char kActiveDocumentWhileRendering[] = "active docu while rendering ";

// Host lines.
constexpr char kEventReceived[] = "Event recieved";
constexpr char kInputType[] = "DAM input type ";
constexpr char kLineFromReader[] = "Output ";
constexpr char kHostPid[] = "Host PID ";
constexpr char kInitialPath[] = "Initial filepath ";
constexpr char kLoadedPath[] = "Loaded filepath ";
constexpr char kSavedPath[] = "Saved filepath ";
constexpr char kCurrentPath[] = "Current document path ";
constexpr char kNoPath[] = "None";

// The reader thread.
constexpr char kReaderThread[] = "Worker thread ";
constexpr char kMainThreadAfterReader[] = "Main app thread after setting worker ";
constexpr char kThreadException[] = "Thread exception ";
constexpr char kInReaderThread[] = "In worker thread";
constexpr char kWaitingForInput[] = "Waiting for input";

// The watchdog and the process's end.
constexpr char kHostActive[] = "Host app is active"; // debug level
constexpr char kKillingProcess[] = "Killing DAM pid";
constexpr char kReaderKillingProcess[] = "DAM pid to be killed, ";

// The bridge.
constexpr char kPathChanged[] = "Emitting path changed signal";
constexpr char kPathReadByPage[] = "Returns activeDocumentPath to JS";
constexpr char kOpenExternal[] = "Open external ";
constexpr char kOpenPath[] = "Open path ";
constexpr char kOpenRequestSent[] = "Open file command sent";
constexpr char kOpenPathError[] = "Open path error ";
constexpr char kNativePath[] = "Native path ";

} // namespace LogText
