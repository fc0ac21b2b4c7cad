// Addresses that the panel links to, as shipped.
export const settings = {
  helpUrl: "https://help.tesmar.com/dam/plugin",
  releaseNotesUrl: "https://help.tesmar.com/dam/plugin/release-notes",
  tesmarSyncDownloadUrl: "https://www.tesmar.com/dam/tesmar-sync/download",
};
