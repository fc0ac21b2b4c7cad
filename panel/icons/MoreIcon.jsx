// The "more" sign that opens a view's menu: three dots stacked upright.
export function MoreIcon({ size = 18 }) {
  return (
    <svg width={size} height={size} viewBox="0 0 18 18" role="img" aria-label="more">
      <circle cx="9" cy="3.5" r="1.6" fill="currentColor" />
      <circle cx="9" cy="9" r="1.6" fill="currentColor" />
      <circle cx="9" cy="14.5" r="1.6" fill="currentColor" />
    </svg>
  );
}
