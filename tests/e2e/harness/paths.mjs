// Where the end-to-end tests find the built program and keep what they produce.
import path from "node:path";
import { fileURLToPath } from "node:url";

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
export const distFolder = path.join(repoRoot, "dist");
export const artifactsFolder = path.join(repoRoot, "tests", "artifacts");
