// The asset's tags as outlined chips. A long list starts folded to its first entries, with a
// toggle to show all of them or fewer again.
import { useState } from "react";
import styled from "styled-components";
import { ChevronIcon } from "../../icons/ChevronIcon.jsx";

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
  color: #b9b9b9;
  font-size: var(--uxp-host-font-size-smaller);
  overflow-wrap: anywhere;
`;

const Toggle = styled.span`
  display: inline-flex;
  align-items: center;
  gap: 4px;
  cursor: pointer;
  color: var(--uxp-host-text-color);
  font-size: var(--uxp-host-font-size-smaller);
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
        <Toggle role="button" onClick={() => setExpanded(!expanded)}>
          <ChevronIcon direction={expanded ? "up" : "down"} />
          {`Show ${expanded ? "less" : "all"} tags`}
        </Toggle>
      ) : null}
    </Chips>
  );
}
