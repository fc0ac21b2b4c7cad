// A file's picture: its thumbnail once fetched, the file-type icon until then or when there is
// none. 36 px square in the recent-assets form, else 24 px.
import { useLayoutEffect, useRef } from "react";
import styled from "styled-components";
import { getExt, getFileIcon } from "./getFileIcon.js";
import { useThumbnail } from "./useThumbnail.js";

const RECENT_SIZE = 36;
const LISTING_SIZE = 24;

const Canvas = styled.canvas`
  flex: none;
  border-radius: 2px;
`;

// The bitmap drawn into a square of `size` px at the screen's resolution, its middle square
// scaled to cover it; the canvas keeps only the pixels shown.
function Picture({ bitmap, size, top }) {
  const canvas = useRef(null);
  useLayoutEffect(() => {
    const pixels = Math.round(size * window.devicePixelRatio);
    const side = Math.min(bitmap.width, bitmap.height);
    canvas.current.width = pixels;
    canvas.current.height = pixels;
    const context = canvas.current.getContext("2d");
    context.imageSmoothingQuality = "high";
    context.drawImage(
      bitmap,
      (bitmap.width - side) / 2,
      (bitmap.height - side) / 2,
      side,
      side,
      0,
      0,
      pixels,
      pixels,
    );
  }, [bitmap, size]);
  return <Canvas ref={canvas} style={{ width: size, height: size, marginTop: top }} />;
}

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
    return <Picture bitmap={picture} size={size} top={top} />;
  }
  const Icon = getFileIcon(getExt(name));
  // The icons are drawings without state: called rather than mounted, they all yield the same
  // kind of element, so a row element handed to a file of another type redraws its icon in place
  // instead of dropping it and building a new one.
  return (
    <IconBox style={{ width: size, minHeight: LISTING_SIZE, paddingTop: top }}>{Icon()}</IconBox>
  );
}
