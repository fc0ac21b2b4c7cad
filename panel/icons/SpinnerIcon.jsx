// The busy sign: a dark grey ring with a blue arc. It stands still unless `turning` is set. Every
// wait of the panel shows it, so it carries the mark that tests look for.
import styled, { keyframes } from "styled-components";

const turn = keyframes`
  to {
    transform: rotate(360deg);
  }
`;

const Svg = styled.svg`
  flex: none;
  animation: ${({ $turning }) => ($turning ? turn : "none")} 0.9s linear infinite;
`;

export function SpinnerIcon({ size = 16, turning = false }) {
  return (
    <Svg
      $turning={turning}
      width={size}
      height={size}
      viewBox="0 0 16 16"
      role="img"
      aria-label="busy"
      data-busy=""
    >
      <circle cx="8" cy="8" r="6.5" fill="none" stroke="#4b4b4b" strokeWidth="3" />
      <path
        d="M8 1.5A6.5 6.5 0 0 1 14.5 8"
        fill="none"
        stroke="#378ef0"
        strokeWidth="3"
        strokeLinecap="round"
      />
    </Svg>
  );
}
