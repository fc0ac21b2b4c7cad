import { describe, expect, it } from "vitest";
import { getExt, getFileIcon } from "./getFileIcon.js";
import * as icons from "../../icons/fileTypeIcons.jsx";

describe("getFileIcon", () => {
  it.each([
    ["scene.psd", "PSDIcon"],
    ["photo.JPEG", "JPGIcon"],
    ["photo.jpg", "JPGIcon"],
    ["logo.svg", "SVGIcon"],
    ["paint.PNG", "PNGIcon"],
    ["logo.ai", "AIIcon"],
    ["spin.gif", "GIFIcon"],
    ["carbon.tiff", "TIFFIcon"],
    ["carbon.tif", "FileIcon"],
    ["still.bmp", "BMPIcon"],
    ["shot.raw", "RAWIcon"],
    ["rig.mb", "MBIcon"],
    ["rig.ma", "MAIcon"],
    ["psd", "PSDIcon"],
    ["archive.tar.gz", "FileIcon"],
    ["notes.", "FileIcon"],
    ["hero.blend", "FileIcon"],
    ["toString", "FileIcon"],
  ])("%s gets %s", (name, icon) => {
    expect(getFileIcon(getExt(name))).toBe(icons[icon]);
  });

  it.each([
    ["archive.tar.gz", "gz"],
    ["psd", "psd"],
    ["notes.", ""],
    ["concept art/sketch 01.jpg", "jpg"],
  ])("the extension of %s is %j", (name, extension) => {
    expect(getExt(name)).toBe(extension);
  });
});
