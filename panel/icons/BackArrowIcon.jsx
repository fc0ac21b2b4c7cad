// The back sign of a view's header: an arrow pointing left.
export function BackArrowIcon({ size = 18, slot }) {
  return (
    <svg slot={slot} width={size} height={size} viewBox="0 0 18 18" role="img" aria-label="back">
      <path
        d="M15 9H3.5M8 4 3 9l5 5"
        fill="none"
        stroke="currentColor"
        strokeWidth="1.8"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}
