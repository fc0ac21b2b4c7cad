// A small tip shown while the pointer is over some content, or the keyboard focus is in it: above
// and right of it with `top`, otherwise to its left.
import { useState } from "react";
import styled from "styled-components";

const Anchor = styled.span`
  position: relative;
  display: inline-flex;
`;

const Tip = styled.span`
  position: absolute;
  z-index: 100;
  box-sizing: border-box;
  height: 14px;
  padding: 0 3px;
  font: 10px/14px sans-serif;
  white-space: nowrap;
  color: black;
  background-color: lightyellow;
  text-decoration: none;
  pointer-events: none;
  transform: translateY(-50%);
  ${({ $top }) =>
    $top
      ? `right: -10px; top: -5px;` // right edge 10 px past the content, centred 5 px above it
      : `right: calc(100% + 3px); top: 50%;`}
`;

export function Tooltip({ tip, top = false, content }) {
  const [shown, setShown] = useState(false);
  return (
    <Anchor
      onMouseEnter={() => setShown(true)}
      onMouseLeave={() => setShown(false)}
      onFocus={() => setShown(true)}
      onBlur={() => setShown(false)}
    >
      {content}
      {shown ? (
        <Tip role="tooltip" $top={top}>
          {tip}
        </Tip>
      ) : null}
    </Anchor>
  );
}
