import { describe, expect, it } from "vitest";
import { createI18n } from "./createI18n.js";
import { en } from "./en.js";

const SPANISH = {
  home: "Casa",
  comments: "Comentarios",
  "no-comments": "No Hay Comentarios Disponibles",
};

describe("localisation", () => {
  it("shows the English texts at start, ready without waiting", () => {
    const i18n = createI18n();
    expect(i18n.language).toBe("en");
    expect(i18n.t("home")).toBe("Home");
    expect(i18n.t("checkedout-by-other-message")).toBe(
      " is working on this file. Your changes may be overwritten.",
    );
  });

  it.each(["no-such-key", "open-in-nowhere"])(
    "shows a key missing from both tables (%s) as itself",
    (key) => {
      const i18n = createI18n();
      expect(i18n.t(key)).toBe(key);
      i18n.changeLanguage("es");
      expect(i18n.t(key)).toBe(key);
    },
  );

  it("after a switch to Spanish changes only home, comments and no-comments", async () => {
    const i18n = createI18n();
    await i18n.changeLanguage("es");
    const changed = Object.keys(en).filter((key) => i18n.t(key) !== en[key]);
    expect(changed).toEqual(Object.keys(SPANISH));
    for (const key of changed) expect(i18n.t(key)).toBe(SPANISH[key]);
  });
});
