// The back arrow of the browser's headers: an arrow pointing left. It takes the colour of the
// button it sits in.
export function BackArrowIcon({ size = 18 }) {
  return (
    <svg width={size} height={size} viewBox="0 0 18 18" role="img" aria-label="back">
      <path
        d="M15 9H3.8M8.5 4 3.5 9l5 5"
        fill="none"
        stroke="currentColor"
        strokeWidth="2"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}
