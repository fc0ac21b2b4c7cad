// The expand and collapse arrows of a list that shows only its first entries: a chevron pointing
// down (more to see) or up (fold away).
export function ChevronIcon({ direction = "down", size = 12 }) {
  const points = direction === "up" ? "2.5 8 6 4.5 9.5 8" : "2.5 4.5 6 8 9.5 4.5";
  return (
    <svg
      width={size}
      height={size}
      viewBox="0 0 12 12"
      role="img"
      aria-label={direction === "up" ? "collapse" : "expand"}
    >
      <polyline
        points={points}
        fill="none"
        stroke="currentColor"
        strokeWidth="1.6"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}
