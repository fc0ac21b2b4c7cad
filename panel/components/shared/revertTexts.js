// The texts of the upload prompt and its revert confirmation, for one file or for all changed
// files of a collection (translation keys).
export function revertTexts(multipleFiles) {
  return multipleFiles
    ? {
        uploadTitle: "upload-all-heading",
        uploadMessage: "upload-all-message",
        uploadButton: "upload-all-button",
        confirmTitle: "revert-all-title",
        confirmMessage: "revert-all-message",
        confirmButton: "revert-all",
      }
    : {
        uploadTitle: "unsubmitted-changes-heading",
        uploadMessage: "unsubmitted-changes-message",
        uploadButton: "submit-changes",
        confirmTitle: "revert-title",
        confirmMessage: "revert-message",
        confirmButton: "revert",
      };
}
