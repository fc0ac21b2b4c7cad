// One row of the version list: its number and description with a link to the version in the DAM
// web interface, and under it who made it and how long ago.
import styled from "styled-components";
import { Avatar } from "../shared/Avatar.jsx";
import { timeAgo } from "../shared/timeAgo.js";
import { ExternalLink } from "./ExternalLink.jsx";
import { isDateTime } from "../../shared/isDateTime.js";
import { asText } from "../../shared/asText.js";

const Row = styled.div`
  border: 1px solid #3e3e3e;
  border-radius: 4px;
  margin: 10px 0;
  padding: 10px;
  background-color: var(--uxp-host-border-color);
`;

const Line = styled.div`
  display: flex;
  flex-direction: row;
  align-items: center;
  gap: 8px;

  > sp-body {
    margin: 0;
  }
`;

const Title = styled(Line)`
  justify-content: space-between;
  overflow-wrap: anywhere;
`;

const Author = styled(Line)`
  margin-top: 6px;

  > sp-heading {
    margin: 0;
  }
`;

// `name` is the row's number in the list, the newest version having the highest.
export function Commit({ id, name, description, author, date, url }) {
  const authorName = asText(author);
  return (
    <Row id={asText(id)} data-version-row="">
      <Title>
        <sp-body size="S">{`${name} - ${asText(description)}`}</sp-body>
        <ExternalLink href={url} inRow />
      </Title>
      <Author>
        <Avatar initials={authorName.charAt(0)} />
        <sp-heading size="XXS" id="version-author">
          {authorName}
        </sp-heading>
        <sp-body size="XS" id="version-time">
          {isDateTime(date) ? timeAgo(date) : ""}
        </sp-body>
      </Author>
    </Row>
  );
}
