// The green check mark of the success box: a tick in a filled circle.
export function CheckIcon({ size = 18 }) {
  return (
    <svg width={size} height={size} viewBox="0 0 18 18" role="img" aria-label="success">
      <circle cx="9" cy="9" r="8" fill="rgb(53,158,125)" />
      <path
        d="M5 9.3 7.8 12 13 6.3"
        fill="none"
        stroke="#fff"
        strokeWidth="2"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}
