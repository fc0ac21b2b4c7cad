// The file-type icon shown for a file until (or instead of) its thumbnail, chosen by extension.
import {
  AIIcon,
  BMPIcon,
  FileIcon,
  GIFIcon,
  JPGIcon,
  MAIcon,
  MBIcon,
  PNGIcon,
  PSDIcon,
  RAWIcon,
  SVGIcon,
  TIFFIcon,
} from "../../icons/fileTypeIcons.jsx";

const ICON_BY_EXTENSION = {
  psd: PSDIcon,
  jpg: JPGIcon,
  jpeg: JPGIcon,
  svg: SVGIcon,
  png: PNGIcon,
  ai: AIIcon,
  gif: GIFIcon,
  tiff: TIFFIcon,
  bmp: BMPIcon,
  raw: RAWIcon,
  mb: MBIcon,
  ma: MAIcon,
};

// The text after the last dot; a name without a dot is its own extension.
export function getExt(name) {
  const text = String(name ?? "");
  return text.slice(text.lastIndexOf(".") + 1);
}

export function getFileIcon(extension) {
  const key = String(extension ?? "").toLowerCase();
  return Object.prototype.hasOwnProperty.call(ICON_BY_EXTENSION, key)
    ? ICON_BY_EXTENSION[key]
    : FileIcon;
}
