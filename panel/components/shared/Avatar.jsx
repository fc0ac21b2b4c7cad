// A round badge with a person's initial. Everyone gets the same grey: there is no colour per person.
import styled from "styled-components";

const Badge = styled.div`
  display: flex;
  flex: none;
  align-items: center;
  justify-content: center;
  box-sizing: content-box;
  border-radius: 50%;
  background-color: #757575;
  border: 1px solid #757575;
  color: white;
  font-size: 20px;
  line-height: 1;
`;

export function Avatar({ initials }) {
  return <Badge id="avatar">{initials}</Badge>;
}
