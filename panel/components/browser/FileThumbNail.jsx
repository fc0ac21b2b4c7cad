// A file's picture: its thumbnail once fetched, the file-type icon until then or when there is
// none. 36 px square in the recent-assets form, else 24 px.
import styled from "styled-components";
import { getExt, getFileIcon } from "./getFileIcon.js";
import { useThumbnail } from "./useThumbnail.js";

const RECENT_SIZE = 36;
const LISTING_SIZE = 24;

const Picture = styled.img`
  flex: none;
  object-fit: cover;
  border-radius: 2px;
`;

const IconBox = styled.div`
  flex: none;
  display: flex;
  justify-content: center;
`;

export function FileThumbNail({ name, thumbnail, recent = false }) {
  const picture = useThumbnail(thumbnail);
  const size = recent ? RECENT_SIZE : LISTING_SIZE;
  const top = recent ? 5 : 0;
  if (picture) {
    return <Picture src={picture} alt="" width={size} height={size} style={{ marginTop: top }} />;
  }
  const Icon = getFileIcon(getExt(name));
  // The icons are drawings without state: called rather than mounted, they all yield the same
  // kind of element, so a row element handed to a file of another type redraws its icon in place
  // instead of dropping it and building a new one.
  return (
    <IconBox style={{ width: size, minHeight: LISTING_SIZE, paddingTop: top }}>{Icon()}</IconBox>
  );
}
