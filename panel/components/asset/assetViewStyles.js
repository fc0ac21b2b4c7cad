// The asset view's layout pieces: the header with the file name, the facts (creator, project,
// collection), the tag row and the tab bar.
import styled from "styled-components";
import { focusRing } from "../shared/focusRing.js";

export const Header = styled.div`
  display: flex;
  flex-direction: row;
  align-items: center;
  justify-content: space-between;
  gap: 8px;
`;

export const Title = styled.div`
  display: flex;
  flex-direction: row;
  align-items: center;
  gap: 6px;
  min-width: 0;

  > sp-action-button {
    flex: none;
    max-width: 32px;
    max-height: 32px;
  }
`;

export const FileName = styled.span`
  outline: none;
  font-size: 18px;
  font-weight: 500;
  color: var(--uxp-host-text-color);
  overflow-wrap: anywhere;
`;

export const Facts = styled.div`
  display: flex;
  flex-direction: row;
  gap: 150px;
  margin-top: 8px;
`;

export const Fact = styled.div`
  display: flex;
  flex-direction: column;
  margin-top: 8px;
  min-width: 0;
  color: var(--uxp-host-text-color);
  font-size: var(--uxp-host-font-size);

  > .label {
    color: rgb(202, 202, 202);
    font-size: var(--uxp-host-font-size-smaller);
    margin-bottom: 2px;
  }
  > .value {
    display: flex;
    align-items: center;
    gap: 4px;
    overflow-wrap: anywhere;
  }
`;

export const TagRow = styled.div`
  margin: 10px 0;
`;

export const TabBar = styled.div`
  display: flex;
  flex-direction: row;
  gap: 15px;
  margin-top: 16px;
  border-bottom: 2px solid gray;
`;

export const Tab = styled.div`
  padding: 6px 0;
  cursor: pointer;
  font-size: var(--uxp-host-font-size);
  color: ${({ $active }) => ($active ? "var(--uxp-host-text-color)" : "rgb(202, 202, 202)")};
  border-bottom: 2px solid
    ${({ $active }) => ($active ? "var(--uxp-host-text-color)" : "transparent")};
  margin-bottom: -2px;

  &:hover {
    color: white;
  }
  ${focusRing}
`;
