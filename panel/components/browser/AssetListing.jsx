// The entries of the current folder, in the order the asset server gives them: folder rows and
// file rows, windowed so that a folder of thousands of entries stays quick.
import { useCallback, useRef } from "react";
import { useTranslation } from "react-i18next";
import { File } from "./File.jsx";
import { Folder } from "./Folder.jsx";
import { VirtualRows } from "./VirtualRows.jsx";
import { Listing } from "./useCollectionBrowser.js";
import { ListBusy, ListFailure } from "../shared/ListNotices.jsx";
import { useListKeys } from "../../hooks/useListKeys.js";

// Height of a folder or file row with its margin, before it is measured.
const ROW_HEIGHT = 62;

// `failure`: why the listing failed, shown with `onRetry` as the way to ask again.
export function AssetListing({
  entries,
  noAssets,
  listing,
  failure,
  onRetry,
  onFileClick,
  onFolderClick,
}) {
  const { t } = useTranslation();
  const keyboard = useRef(null);
  const keys = useListKeys({
    name: t("folder-list"),
    count: entries.length,
    firstItem: entries[0],
    landing: true,
    page: () => keyboard.current?.rowsPerPage(),
    scrollToRow: (index) => keyboard.current?.scrollToRow(index),
  });
  // The same drawing while the handlers stay: a key press then draws only the rows it changed.
  const renderRow = useCallback(
    (entry) =>
      entry.type === "file" ? (
        <File
          name={entry.name}
          thumbnail={entry.thumbnail_url}
          onClick={() => onFileClick(entry)}
        />
      ) : (
        <Folder name={entry.name} onClick={() => onFolderClick(entry)} />
      ),
    [onFileClick, onFolderClick],
  );
  return (
    <div data-section="listing">
      <VirtualRows
        items={entries}
        estimateSize={ROW_HEIGHT}
        listProps={keys.listProps}
        rowProps={keys.rowAttributes}
        activeIndex={keys.activeIndex}
        keyboard={keyboard}
        renderRow={renderRow}
      />
      {/* Texts shown in place of rows come after the list (empty then), so that the list keeps
          its place when rows arrive and need not work out its rows' offsets twice. */}
      {noAssets ? <sp-body>{t("no-assets")}</sp-body> : null}
      {listing === Listing.FAILED ? <ListFailure message={failure} onRetry={onRetry} /> : null}
      {listing === Listing.LOADING ? <ListBusy /> : null}
    </div>
  );
}
