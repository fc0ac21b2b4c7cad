// The red warning sign of the error box: a triangle with an exclamation mark.
export function WarningIcon({ size = 18 }) {
  return (
    <svg width={size} height={size} viewBox="0 0 18 18" role="img" aria-label="warning">
      <path d="M9 1.5 17 16H1Z" fill="#E34850" stroke="#E34850" strokeLinejoin="round" />
      <rect x="8" y="6" width="2" height="5.5" rx="1" fill="#fff" />
      <circle cx="9" cy="13.5" r="1.1" fill="#fff" />
    </svg>
  );
}
