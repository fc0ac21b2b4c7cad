// Content of the demo depot's files: real Blender scenes from the fixtures, real PNG and SVG
// pictures, and for the other kinds a short text behind the format's signature bytes.
import { readFileSync } from "node:fs";

import { pictureFor } from "./png.mjs";

const BLEND_SCENES = ["cube", "sphere", "monkey", "torus"];
const blendCache = new Map();

export function blendScene(scene) {
  if (!blendCache.has(scene)) {
    blendCache.set(scene, readFileSync(new URL(`../fixtures/${scene}.blend`, import.meta.url)));
  }
  return blendCache.get(scene);
}

const SIGNATURES = {
  psd: "8BPS",
  gif: "GIF89a",
  bmp: "BM",
  tiff: "II*\0",
  tif: "II*\0",
  jpg: "\xff\xd8\xff\xe0",
  jpeg: "\xff\xd8\xff\xe0",
  pdf: "%PDF-1.4\n",
  ai: "%PDF-1.5\n%AI",
};

function extensionOf(name) {
  const dot = name.lastIndexOf(".");
  return dot < 0 ? name.toLowerCase() : name.slice(dot + 1).toLowerCase();
}

/** Bytes for revision `rev` of a file; each revision differs from the one before. */
export function contentFor(depotPath, rev, { scene } = {}) {
  const name = depotPath.slice(depotPath.lastIndexOf("/") + 1);
  const extension = extensionOf(name);
  if (extension === "blend")
    return blendScene(scene ?? BLEND_SCENES[(rev - 1) % BLEND_SCENES.length]);
  if (extension === "png") return pictureFor(`${depotPath}#${rev}`, 128);
  if (extension === "svg") {
    const hue = (rev * 97 + name.length * 31) % 360;
    return Buffer.from(
      `<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">` +
        `<rect width="64" height="64" rx="8" fill="hsl(${hue},60%,45%)"/>` +
        `<text x="32" y="38" font-size="12" text-anchor="middle" fill="white">r${rev}</text></svg>\n`,
    );
  }
  const signature = SIGNATURES[extension] ?? "";
  return Buffer.from(`${signature}Tesmar demo asset ${name}, revision ${rev}\n`, "latin1");
}
