import { describe, expect, it } from "vitest";
import { JsonReader } from "./jsonReader.js";

function read(chunks) {
  const reader = new JsonReader();
  for (const chunk of chunks) reader.add(chunk);
  return reader;
}

// Every way of cutting `text` in two, in three around its middle, and into single characters.
function splits(text) {
  const ways = [[text], [...text]];
  for (let cut = 1; cut < text.length; cut += 1) ways.push([text.slice(0, cut), text.slice(cut)]);
  const middle = Math.floor(text.length / 2);
  for (let cut = 1; cut < middle; cut += 1) {
    ways.push([text.slice(0, cut), text.slice(cut, middle), text.slice(middle)]);
  }
  return ways;
}

function outcome(parse) {
  try {
    const value = parse();
    return {
      value,
      text: JSON.stringify(value),
      names: value && typeof value === "object" ? Object.getOwnPropertyNames(value) : null,
      prototype: value && typeof value === "object" ? Object.getPrototypeOf(value) : null,
    };
  } catch (error) {
    return { error: `${error.name}: ${error.message}` };
  }
}

const entry = (n) => `{"id":"${n}","type":"file","name":"a_${n}.psd","tags":["x,]"],"ref":${n}}`;

// Texts with lists to read early, in which every list's entries can be told as they come.
const READABLE_LISTS = [
  ["a listing", `{"path":"f","children":[${entry(1)},${entry(2)},${entry(3)}],"count":3}`],
  ["two lists and a nested one", '{"a":[1,[2,[3]],{"b":[4]}],"c":{"d":[5,6]},"e":[]}'],
  ["strings holding brackets, quotes and backslashes", '{"a":["]\\"[,{","\\\\",",\\\\\\""]}'],
  ["escaped names", '{"\\u0063hildren":[1,2],"x\\"y":[3]}'],
];

describe("reading JSON as it arrives", () => {
  it.each([
    ...READABLE_LISTS,
    ["an empty list", '{"children":[ ],"path":""}'],
    ["a name that is the prototype's", '{"__proto__":[1,2],"toString":[3]}'],
    ["names that are numbers", '{"b":[1],"2":[2],"1":"x"}'],
    ["white space everywhere", ' \n{ "a" :\t[ 1 ,\r\n 2 ] , "b" : [ ] }\n '],
    ["unicode", '{"a":["café ✓ 😀","\\ud83d\\ude00"]}'],
    ["a name given twice", '{"a":[1,2],"b":0,"a":[3]}'],
    ["a name given twice, a list then a number", '{"a":[1,2],"a":7}'],
    ["a top level list", '[1,[2],{"a":[3]}]'],
    ["a top level string", '"{\\"a\\":[1]}"'],
    ["a number", " 42 "],
    ["a word", "true"],
    ["an empty object", "{}"],
    ["a list cut short", `{"children":[${entry(1)},{"id"`],
    ["a text cut short inside a string", '{"children":["abc'],
    ["an entry missing", '{"a":[1,,2]}'],
    ["a comma after the last entry", '{"a":[1,2,]}'],
    ["a comma alone", '{"a":[,]}'],
    ["a list closed by a brace", '{"a":[1,2}]'],
    ["a list with no name", '{"a":1,[2,3]}'],
    ["a bad entry", '{"a":[1,nope,3]}'],
    ["a bad escape in a name", '{"\\x":[1]}'],
    ["a control character in a string", '{"a":["x\ty"]}'],
    ["text after the object", '{"a":[1]} x'],
    ["a second object", '{"a":[1]}{"b":[2]}'],
    ["an object closed twice", '{"a":[1]}}'],
    ["no break between entries", '{"a":[1 2]}'],
    ["an HTML page", "<html><body>Bad Gateway</body></html>"],
    ["white space only", " \n "],
  ])("%s gives what JSON.parse gives, however it is cut", (_, text) => {
    const expected = outcome(() => JSON.parse(text));
    for (const chunks of splits(text)) {
      const reader = read(chunks);
      expect(
        outcome(() => reader.value()),
        JSON.stringify(chunks),
      ).toEqual(expected);
      expect(reader.text()).toBe(text);
    }
  });

  it("has read each complete entry by the time the next chunk has arrived", () => {
    // Names with escaped quotes and backslashes, so that chunks end inside escapes too.
    const entries = Array.from({ length: 120 }, (_, n) =>
      entry(n).replace(".psd", '\\" \\\\.psd\\\\'),
    );
    const text = `{"path":"generated","children":[${entries.join(",")}],"count":120}`;
    const longestEntry = Math.max(...entries.map((e) => e.length));
    for (const chunkSize of [1, 2, 3, 5, 7, 11, 64, 997]) {
      const reader = new JsonReader();
      for (let from = 0; from < text.length; from += chunkSize) {
        reader.add(text.slice(from, from + chunkSize));
        // At most the unfinished entry, the text around the list and one chunk are left.
        expect(reader.unreadLength).toBeLessThan(longestEntry + chunkSize + 60);
      }
      expect(reader.value()).toEqual(JSON.parse(text));
      expect(reader.unreadLength).toBeLessThan(60);
    }
  });

  it("reads the whole text at the end when it cannot read entries early", () => {
    const text = '{"a":[1,2],"a":[3,4]}';
    const reader = read([text.slice(0, 12), text.slice(12)]);
    expect(reader.unreadLength).toBe(text.length);
    expect(reader.value()).toEqual({ a: [3, 4] });
  });

  it.each(READABLE_LISTS)(
    "tells of the entries of %s as they are read, up to the whole list",
    (_, text) => {
      const whole = JSON.parse(text);
      for (const chunks of splits(text)) {
        const told = [];
        const reader = new JsonReader({
          onEntriesSoFar: (name, entries) => told.push({ name, entries }),
        });
        for (const chunk of chunks) reader.add(chunk);
        const value = reader.value();
        const where = JSON.stringify(chunks);
        const lastTold = new Map();
        for (const { name, entries } of told) {
          const list = value[name];
          expect(entries.length, where).toBeGreaterThan(lastTold.get(name) ?? 0);
          expect(entries, where).toEqual(list.slice(0, entries.length));
          // A list of its own: the caller may keep it while more entries come.
          expect(entries, where).not.toBe(list);
          lastTold.set(name, entries.length);
        }
        const lists = Object.keys(whole).filter(
          (name) => Array.isArray(whole[name]) && whole[name].length,
        );
        expect([...lastTold.keys()].sort(), where).toEqual(lists.sort());
        for (const name of lists) expect(lastTold.get(name), where).toBe(whole[name].length);
      }
    },
  );

  it("tells of entries read before the text turns out to be no JSON, which only its value shows", () => {
    const told = [];
    const reader = new JsonReader({
      onEntriesSoFar: (name, entries) => told.push([name, entries]),
    });
    for (const chunk of [`{"children":[${entry(1)},`, `${entry(2)},{"id"`]) reader.add(chunk);
    expect(told.map(([name, entries]) => [name, entries.length])).toEqual([
      ["children", 1],
      ["children", 2],
    ]);
    expect(() => reader.value()).toThrow(SyntaxError);
  });

  it("knows an answer with no text", () => {
    expect(read([]).isEmpty()).toBe(true);
    expect(read([""]).isEmpty()).toBe(true);
    expect(read([" "]).isEmpty()).toBe(false);
  });
});
