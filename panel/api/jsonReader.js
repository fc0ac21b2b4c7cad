// Reads a JSON answer while its text arrives, so that little is left to do after the last byte.
// A folder listing is one object holding a list of thousands of entries: the entries of every list
// that is a value of the top-level object are parsed in batches as soon as they are complete, and
// only the rest of the object (the names, other values, the last unfinished entry) is parsed at
// the end.
//
// The value is always exactly what JSON.parse gives for the whole text, and so is the error. Each
// batch and the rest are parsed by JSON.parse itself: where they all parse, the whole text does
// and means the same. Anything else (a top level that is no object, a name given twice, a batch
// or a rest that does not parse, a text cut short) is parsed whole at the end instead.
//
// `onEntriesSoFar(name, entries)` hears of a list's entries each time more of them have been read,
// so that a caller can show them before the answer is complete. They are a preview: the text may
// still turn out not to be JSON, or to give that name a second value, and only `value()` says what
// the answer is.

const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const COMMA = 0x2c;
const COLON = 0x3a;
const OPEN_BRACE = 0x7b;
const CLOSE_BRACE = 0x7d;
const OPEN_BRACKET = 0x5b;
const CLOSE_BRACKET = 0x5d;

// Depth of the top-level object's values: a list opened at this depth has its entries one deeper.
const VALUE_DEPTH = 1;
const ENTRY_DEPTH = 2;

export class JsonReader {
  constructor({ onEntriesSoFar } = {}) {
    this.onEntriesSoFar = onEntriesSoFar;
    this.chunks = [];
    this.length = 0;
    // Set once the text is found not to be one the entries can be read from early.
    this.whole = false;
    this.started = false;
    this.depth = 0;
    this.inString = false;
    this.escaped = false;
    // Text of the top-level object outside its lists, with each list left empty: `[]`.
    this.rest = [];
    // Whether the text being scanned belongs to a list's entries, and that list.
    this.inList = false;
    this.list = null;
    this.lists = [];
    // Unparsed entry text of the open list, carried from earlier chunks.
    this.entryParts = [];
    // The latest string at the top level's depth, and the name its values are given under.
    this.stringParts = [];
    this.latestString = null;
    this.name = null;
    this.names = new Set();
    // Characters of entries parsed so far, with the commas between batches.
    this.parsed = 0;
  }

  // Characters received and not yet parsed into entries: what would be left after the last byte.
  get unreadLength() {
    return this.whole ? this.length : this.length - this.parsed;
  }

  add(chunk) {
    if (chunk === "") return;
    this.chunks.push(chunk);
    this.length += chunk.length;
    if (!this.whole) this.scan(chunk);
  }

  isEmpty() {
    return this.length === 0;
  }

  text() {
    if (this.chunks.length > 1) this.chunks = [this.chunks.join("")];
    return this.chunks[0] ?? "";
  }

  // The parsed value; throws what JSON.parse throws for the whole text.
  value() {
    if (this.inString || this.depth !== 0 || !this.started) this.giveUp();
    if (this.whole) return JSON.parse(this.text());
    let top;
    try {
      top = JSON.parse(this.rest.join(""));
    } catch {
      this.giveUp();
      return JSON.parse(this.text());
    }
    for (const { name, entries } of this.lists) {
      // Redefined in place, so the object keeps its order of names; a name such as "__proto__"
      // stays an ordinary property, as JSON.parse makes it.
      Object.defineProperty(top, name, {
        value: entries,
        writable: true,
        enumerable: true,
        configurable: true,
      });
    }
    return top;
  }

  giveUp() {
    this.whole = true;
    this.rest = [];
    this.lists = [];
    this.entryParts = [];
    this.stringParts = [];
  }

  scan(chunk) {
    const end = chunk.length;
    // Start of the text not yet handed to the rest or to the open list's entries.
    let from = 0;
    // Start of the latest string at the top level's depth, when it began in this chunk.
    let stringStart = 0;
    // The open list's last entry boundary in this chunk.
    let lastComma = -1;
    let i = 0;
    while (i < end) {
      if (this.inString) {
        if (this.escaped) {
          this.escaped = false;
          i += 1;
          continue;
        }
        const quote = chunk.indexOf('"', i);
        const stop = quote < 0 ? end : quote;
        let backslashes = 0;
        while (
          stop - backslashes - 1 >= i &&
          chunk.charCodeAt(stop - backslashes - 1) === BACKSLASH
        )
          backslashes += 1;
        if (quote < 0) {
          this.escaped = backslashes % 2 === 1;
          i = end;
        } else if (backslashes % 2 === 1) {
          i = quote + 1;
        } else {
          this.inString = false;
          i = quote + 1;
          if (this.depth === VALUE_DEPTH) {
            this.latestString = this.stringParts.join("") + chunk.slice(stringStart, i);
            this.stringParts = [];
          }
        }
        continue;
      }
      const code = chunk.charCodeAt(i);
      if (!this.started && code > 0x20) {
        // A top level that is a list, a string, a number or a word holds no lists to read early.
        if (code !== OPEN_BRACE) {
          this.giveUp();
          return;
        }
        this.started = true;
      }
      if (code === QUOTE) {
        this.inString = true;
        stringStart = i;
      } else if (code === OPEN_BRACE || code === OPEN_BRACKET) {
        if (code === OPEN_BRACKET && this.depth === VALUE_DEPTH && !this.inList) {
          this.rest.push(chunk.slice(from, i + 1));
          from = i + 1;
          lastComma = -1;
          this.inList = true;
          this.list = { name: this.name, entries: [], batches: 0 };
          this.lists.push(this.list);
        }
        this.depth += 1;
      } else if (code === CLOSE_BRACE || code === CLOSE_BRACKET) {
        this.depth -= 1;
        if (this.inList && this.depth === VALUE_DEPTH) {
          const last = this.entryParts.join("") + chunk.slice(from, i);
          this.entryParts = [];
          this.inList = false;
          // `[ ]` is an empty list; `[1, ]` is not JSON.
          if (!this.readEntries(last, this.list.batches === 0)) return;
          from = i;
        }
      } else if (code === COMMA) {
        if (this.inList && this.depth === ENTRY_DEPTH) lastComma = i;
        else if (this.depth === VALUE_DEPTH) this.name = null;
      } else if (code === COLON && this.depth === VALUE_DEPTH && !this.inList) {
        if (!this.takeName()) return;
      }
      i += 1;
    }
    if (this.inList) {
      if (lastComma >= from) {
        const batch = this.entryParts.join("") + chunk.slice(from, lastComma);
        this.entryParts = [];
        if (!this.readEntries(batch, false)) return;
        this.parsed += 1;
        from = lastComma + 1;
      }
      this.entryParts.push(chunk.slice(from));
    } else {
      this.rest.push(chunk.slice(from));
    }
    if (this.inString && this.depth === VALUE_DEPTH)
      this.stringParts.push(chunk.slice(stringStart));
  }

  // The entries in `text` (between two entry boundaries of the open list) added to it; false,
  // having given up, when they are no JSON. Only a list's only batch may hold no entry.
  readEntries(text, mayBeEmpty) {
    let entries;
    try {
      entries = JSON.parse(`[${text}]`);
    } catch {
      this.giveUp();
      return false;
    }
    if (entries.length === 0 && !mayBeEmpty) {
      this.giveUp();
      return false;
    }
    const list = this.list.entries;
    for (const entry of entries) list.push(entry);
    this.list.batches += 1;
    this.parsed += text.length;
    if (this.onEntriesSoFar && entries.length > 0) this.onEntriesSoFar(this.list.name, [...list]);
    return true;
  }

  // The latest string becomes the name of the value that follows; a name given twice would make
  // the later value win, which the lists read early cannot follow.
  takeName() {
    let name;
    try {
      name = JSON.parse(this.latestString);
    } catch {
      this.giveUp();
      return false;
    }
    if (typeof name !== "string" || this.names.has(name)) {
      this.giveUp();
      return false;
    }
    this.names.add(name);
    this.name = name;
    return true;
  }
}
