// The Tesmar DAM logo mark: a stacked cube (an asset) on a rounded tile.
export function LogoIcon({ size = 40 }) {
  return (
    <svg width={size} height={size} viewBox="0 0 40 40" role="img" aria-label="Tesmar DAM logo">
      <rect width="40" height="40" rx="9" fill="#2c59c3" />
      <path d="M20 7 32 13.5 20 20 8 13.5Z" fill="#8fb4ff" />
      <path d="M8 13.5 20 20V33L8 26.5Z" fill="#4f7fe8" />
      <path d="M32 13.5 20 20V33L32 26.5Z" fill="#1b3f94" />
      <path d="M20 7 32 13.5 20 20 8 13.5Z" fill="none" stroke="#fff" strokeOpacity=".35" />
    </svg>
  );
}
