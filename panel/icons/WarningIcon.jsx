// The warning sign: a triangle with an exclamation mark, red in the error box and orange where
// another user is changing the file.
export function WarningIcon({ size = 18, color = "#E34850" }) {
  return (
    <svg width={size} height={size} viewBox="0 0 18 18" role="img" aria-label="warning">
      <path d="M9 1.5 17 16H1Z" fill={color} stroke={color} strokeLinejoin="round" />
      <rect x="8" y="6" width="2" height="5.5" rx="1" fill="#fff" />
      <circle cx="9" cy="13.5" r="1.1" fill="#fff" />
    </svg>
  );
}
