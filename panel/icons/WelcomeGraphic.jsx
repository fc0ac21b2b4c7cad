// The welcome picture: a library of asset cards around an opened 3D asset, kept in sync.
export function WelcomeGraphic() {
  return (
    <svg width="245" height="240" viewBox="0 0 245 240" role="img" aria-label="Tesmar DAM">
      <circle cx="122" cy="120" r="108" fill="#2c59c3" fillOpacity=".18" />
      <g fill="#3a3a3a" stroke="#5c5c5c">
        <rect x="22" y="38" width="62" height="52" rx="6" />
        <rect x="22" y="100" width="62" height="52" rx="6" />
        <rect x="162" y="60" width="62" height="52" rx="6" />
        <rect x="162" y="122" width="62" height="52" rx="6" />
      </g>
      <g fill="#6e6e6e">
        <rect x="30" y="76" width="34" height="5" rx="2" />
        <rect x="30" y="138" width="26" height="5" rx="2" />
        <rect x="170" y="98" width="30" height="5" rx="2" />
        <rect x="170" y="160" width="38" height="5" rx="2" />
      </g>
      <path d="M32 68 44 52 54 64 60 58 74 68Z" fill="#359e7d" />
      <circle cx="66" cy="51" r="5" fill="#e68619" />
      <circle cx="43" cy="122" r="10" fill="#e34850" />
      <path d="M172 88 182 72 192 84 214 88Z" fill="#0469e3" />
      <rect x="176" y="130" width="16" height="16" rx="3" fill="#e68619" />
      <rect
        x="72"
        y="58"
        width="100"
        height="130"
        rx="10"
        fill="#232323"
        stroke="#8fb4ff"
        strokeWidth="2"
      />
      <path d="M122 84 150 100 122 116 94 100Z" fill="#8fb4ff" />
      <path d="M94 100 122 116V148L94 132Z" fill="#4f7fe8" />
      <path d="M150 100 122 116V148L150 132Z" fill="#1b3f94" />
      <rect x="90" y="160" width="64" height="6" rx="3" fill="#5c5c5c" />
      <rect x="90" y="160" width="40" height="6" rx="3" fill="#359e7d" />
      <g fill="none" stroke="#fff" strokeWidth="3" strokeLinecap="round">
        <path d="M104 208a22 22 0 0 1 36 0" />
        <path d="M140 222a22 22 0 0 1-36 0" />
      </g>
      <path d="M136 200l8 8-10 3Z" fill="#fff" />
      <path d="M108 230l-8-8 10-3Z" fill="#fff" />
    </svg>
  );
}
