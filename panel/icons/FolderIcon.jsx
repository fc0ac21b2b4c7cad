// The folder icon of folder rows and of collections without a cover picture: a folder with a tab,
// in the host theme's text colour.
export function FolderIcon({ size = 24 }) {
  return (
    <svg
      width={size}
      height={size}
      viewBox="0 0 48 48"
      role="img"
      aria-label="folder"
      style={{ fill: "var(--uxp-host-text-color)", flex: "none" }}
    >
      <path
        fillRule="evenodd"
        d="M4 11a3 3 0 0 1 3-3h11.2l4.4 5H41a3 3 0 0 1 3 3v21a3 3 0 0 1-3 3H7a3 3 0 0 1-3-3zm3 0v5h34v-1H21.3l-4.4-4zm0 8v18h34V19z"
      />
    </svg>
  );
}
