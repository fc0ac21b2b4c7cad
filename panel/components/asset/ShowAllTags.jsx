// The asset's tags as outlined chips. A long list starts folded to its first entries, with a
// toggle to show all of them or fewer again.
import { useState } from "react";
import styled from "styled-components";
import { ChevronIcon } from "../../icons/ChevronIcon.jsx";
import { focusRing } from "../shared/focusRing.js";

// More tags than this are folded; exactly this many are all shown.
export const TAG_THRESHOLD = 6;

const Chips = styled.div`
  display: flex;
  flex-direction: row;
  flex-wrap: wrap;
  align-items: center;
  gap: 6px;
`;

const Chip = styled.span`
  padding: 2px 8px;
  border: 1px solid #b9b9b9;
  border-radius: 4px;
  color: #cacaca;
  font-size: var(--uxp-host-font-size-smaller);
  overflow-wrap: anywhere;
`;

const Toggle = styled.button`
  display: inline-flex;
  align-items: center;
  gap: 4px;
  margin: 0;
  padding: 0;
  border: none;
  background: none;
  font-family: inherit;
  line-height: inherit;
  cursor: pointer;
  color: var(--uxp-host-text-color);
  font-size: var(--uxp-host-font-size-smaller);
  ${focusRing}
`;

export function ShowAllTags({ tags, initial }) {
  const [expanded, setExpanded] = useState(false);
  const list = Array.isArray(tags) ? tags : [];
  const folding = list.length > TAG_THRESHOLD;
  const shown = folding && !expanded ? list.slice(0, initial) : list;
  return (
    <Chips data-tags="">
      {shown.map((tag, index) => (
        <Chip key={index}>{String(tag)}</Chip>
      ))}
      {folding ? (
        <Toggle
          type="button"
          role="button"
          aria-expanded={expanded}
          onClick={() => setExpanded(!expanded)}
        >
          <ChevronIcon direction={expanded ? "up" : "down"} />
          {`Show ${expanded ? "less" : "all"} tags`}
        </Toggle>
      ) : null}
    </Chips>
  );
}
