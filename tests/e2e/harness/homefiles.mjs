// Searches through what the program left in a home folder: the files that hold a text, in the forms
// the web engine and the program store text (one byte or two per character).
import { existsSync, readdirSync, readFileSync } from "node:fs";
import path from "node:path";

// Every file below a folder (none when the folder does not exist).
export function filesBelow(folder) {
  if (!existsSync(folder)) return [];
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) return filesBelow(full);
    return entry.isFile() ? [full] : [];
  });
}

export function filesHolding(folder, text) {
  const forms = [Buffer.from(text, "latin1"), Buffer.from(text, "utf16le")];
  return filesBelow(folder).filter((file) => {
    const bytes = readFileSync(file);
    return forms.some((form) => bytes.includes(form));
  });
}
