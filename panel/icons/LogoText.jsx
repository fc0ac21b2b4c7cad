// The Tesmar DAM word mark.
export function LogoText({ height = 26 }) {
  return (
    <svg
      height={height}
      viewBox="0 0 150 26"
      width={(height * 150) / 26}
      role="img"
      aria-label="Tesmar DAM"
    >
      <text
        x="0"
        y="20"
        fill="var(--uxp-host-text-color, #fff)"
        fontFamily="Helvetica, Arial, sans-serif"
        fontSize="21"
        fontWeight="700"
        letterSpacing=".5"
      >
        Tesmar
        <tspan fontWeight="300" fill="#8fb4ff" dx="6">
          DAM
        </tspan>
      </text>
    </svg>
  );
}
