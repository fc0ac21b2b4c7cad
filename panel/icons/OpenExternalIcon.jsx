// The open-external icon of links to the DAM's web pages: a box with an arrow leaving it at the
// top right. It takes the colour of the link it sits in.
export function OpenExternalIcon({ size = 16 }) {
  return (
    <svg width={size} height={size} viewBox="0 0 18 18" role="img" aria-label="open in browser">
      <path
        d="M8 3H4a1 1 0 0 0-1 1v10a1 1 0 0 0 1 1h10a1 1 0 0 0 1-1v-4M11 3h4v4M15 3 8.5 9.5"
        fill="none"
        stroke="currentColor"
        strokeWidth="1.6"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}
