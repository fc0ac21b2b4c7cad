// The external-link sign beside links that open a page of the DAM web interface: a box with an
// arrow leaving it at the top right.
export function ExternalLinkIcon({ size = 14 }) {
  return (
    <svg width={size} height={size} viewBox="0 0 14 14" role="img" aria-label="external link">
      <path
        d="M6 2.5H3A1.5 1.5 0 0 0 1.5 4v7A1.5 1.5 0 0 0 3 12.5h7a1.5 1.5 0 0 0 1.5-1.5V8"
        fill="none"
        stroke="currentColor"
        strokeWidth="1.4"
        strokeLinecap="round"
      />
      <path
        d="M8.5 1.5h4v4M12.5 1.5 6.5 7.5"
        fill="none"
        stroke="currentColor"
        strokeWidth="1.4"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}
