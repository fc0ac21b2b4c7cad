import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fireEvent, screen } from "@testing-library/react";
import { REFUSED, answered, fakeServices, heldReply } from "../../testing/fakeServices.js";
import { Projects } from "./Projects.jsx";
import {
  AGENT,
  DAM,
  loggedIn,
  renderInPanel,
  settle,
  stubLayout,
  stubPictures,
} from "../../testing/browserKit.jsx";

const MY = `${AGENT}/dam/projects`;
const ALL = `${DAM}/api/projects?limit=0&offset=0&order=asc&sort=name`;
const SEARCH = `${DAM}/api/projects?limit=10&offset=0&order=asc&search_term=`;

const myProjects = [{ project_id: "aurora", project_name: "Aurora Racing" }];
const allProjects = [
  { id: "aurora", name: "Aurora Racing" },
  { id: "harbor", name: "Harbor Lights" },
  { id: "nimbus", name: "Nimbus Toys" },
];

function projectServices() {
  return fakeServices({ unrouted: REFUSED })
    .on("POST", `${DAM}/api/search`, { results: { files: { results: [] } } })
    .on("GET", `${AGENT}/info/version`, { status: "success", data: { version: "2022.2.1" } })
    .on("GET", MY, { status: "success", data: myProjects })
    .on("GET", ALL, { count: 3, results: allProjects })
    .on("GET", `${SEARCH}*`, (request) => {
      const text = new URL(request.url).searchParams.get("search_term");
      return { results: [{ id: `found-${text}`, name: `Found ${text}` }] };
    });
}

function cardNames() {
  const cards = document.querySelectorAll('[data-section="projects"] [data-index]');
  return [...cards].map((card) => card.textContent);
}

function type(text) {
  const field = document.querySelector("sp-textfield");
  field.value = text;
  fireEvent(field, new Event("input", { bubbles: true }));
}

function pick(value) {
  const picker = document.querySelector("sp-picker");
  picker.value = value;
  fireEvent(picker, new Event("change", { bubbles: true }));
}

const searches = (services) =>
  services.to("GET", `${SEARCH}*`).map((r) => r.url.slice(SEARCH.length));

describe("the project list", () => {
  let services;
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    stubLayout();
    stubPictures();
    services = projectServices();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it("lists My Projects from the sync agent at first display, with the agent's headers", async () => {
    renderInPanel(<Projects />);
    await settle();
    expect(services.to("GET", MY)).toHaveLength(1);
    expect(services.to("GET", MY)[0].headers).toMatchObject({
      "X-DAMURL": DAM,
      "X-QZUSER": "alice",
      "X-QZPORT": loggedIn.qzport,
      "X-QZCHARSET": "utf8",
      Authorization: `"account_key='key-alice'"`,
    });
    expect(cardNames()).toEqual(["Aurora Racing"]);
    expect(document.querySelector("sp-picker")).toHaveAttribute("value", "my");
    expect([...document.querySelectorAll("sp-menu-item")].map((i) => i.textContent)).toEqual([
      "All Projects",
      "My Projects",
    ]);
  });

  it("lists All Projects from the asset server when the filter changes", async () => {
    renderInPanel(<Projects />);
    await settle();
    pick("all");
    await settle();
    expect(services.to("GET", ALL)).toHaveLength(1);
    expect(services.to("GET", ALL)[0].headers).toEqual({
      "Content-Type": "application/json",
      Authorization: `"account_key='key-alice'"`,
    });
    expect(cardNames()).toEqual(["Aurora Racing", "Harbor Lights", "Nimbus Toys"]);
  });

  it("sends one search for three quick letters, 300 ms after the last, to the asset server while My Projects is chosen", async () => {
    renderInPanel(<Projects />);
    await settle();
    for (const text of ["n", "ni", "nim"]) {
      type(text);
      await vi.advanceTimersByTimeAsync(100);
    }
    await vi.advanceTimersByTimeAsync(199);
    expect(searches(services)).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    await settle();
    expect(searches(services)).toEqual(["nim&sort=name"]);
    expect(services.to("GET", MY)).toHaveLength(1);
    expect(cardNames()).toEqual(["Found nim"]);
  });

  it("keeps a search text with blanks and an ampersand inside one search term", async () => {
    renderInPanel(<Projects />);
    await settle();
    type("cars & boats");
    await vi.advanceTimersByTimeAsync(300);
    await settle();
    expect(searches(services)).toEqual(["cars%20%26%20boats&sort=name"]);
    expect(cardNames()).toEqual(["Found cars & boats"]);
  });

  it("lists at once when the field is emptied, and drops a search still waiting", async () => {
    renderInPanel(<Projects />);
    await settle();
    type("ni");
    await vi.advanceTimersByTimeAsync(300);
    await settle();
    type("nim");
    type("");
    await settle();
    expect(services.to("GET", MY)).toHaveLength(2);
    expect(cardNames()).toEqual(["Aurora Racing"]);
    await vi.advanceTimersByTimeAsync(1000);
    await settle();
    expect(searches(services)).toEqual(["ni&sort=name"]);
    expect(cardNames()).toEqual(["Aurora Racing"]);
  });

  it("shows the full list of the new filter when it changes while the field holds text", async () => {
    renderInPanel(<Projects />);
    await settle();
    type("harb");
    await vi.advanceTimersByTimeAsync(300);
    await settle();
    pick("all");
    await settle();
    expect(cardNames()).toEqual(["Aurora Racing", "Harbor Lights", "Nimbus Toys"]);
    expect(document.querySelector("sp-textfield").value).toBe("harb");
  });

  it("never lets a late answer to an older request replace the newer list", async () => {
    const late = heldReply();
    services.on("GET", MY, late.reply);
    renderInPanel(<Projects />);
    await settle();
    pick("all");
    await settle();
    late.release({ status: "success", data: myProjects });
    await settle();
    expect(cardNames()).toEqual(["Aurora Racing", "Harbor Lights", "Nimbus Toys"]);
  });

  it.each([
    [
      "My Projects, a refused connection",
      "my",
      MY,
      REFUSED,
      "Tesmar Sync could not be reached. Check that it is running, then try again.",
    ],
    [
      "My Projects, an agent error",
      "my",
      MY,
      answered(500, { status: "error", error: { message: "Internal server error" } }),
      "Internal server error",
    ],
    [
      "All Projects, an answer without a list",
      "all",
      ALL,
      { count: 3 },
      "The Tesmar DAM server's answer left out what the panel needs.",
    ],
    [
      "All Projects, an empty answer",
      "all",
      ALL,
      "",
      "The Tesmar DAM server gave an answer that could not be read.",
    ],
  ])(
    "says in place of the list that %s left it unloaded, and tries again",
    async (_, filter, url, answer, reason) => {
      services.on("GET", url, answer);
      renderInPanel(<Projects />);
      await settle();
      pick(filter);
      await settle();
      expect(cardNames()).toEqual([]);
      const failure = screen.getByRole("alert");
      expect(failure).toHaveTextContent(`The projects could not be loaded. ${reason}`);
      services.on(
        "GET",
        url,
        filter === "my" ? { status: "success", data: myProjects } : { results: allProjects },
      );
      fireEvent.click(failure.querySelector("sp-button"));
      await settle();
      expect(cardNames().length).toBeGreaterThan(0);
      expect(screen.queryByRole("alert")).toBeNull();
    },
  );

  it("shows the busy sign, and no earlier list, while a list is on its way", async () => {
    renderInPanel(<Projects />);
    await settle();
    const held = heldReply();
    services.on("GET", ALL, held.reply);
    pick("all");
    await settle();
    expect(cardNames()).toEqual([]);
    expect(document.querySelector('[data-section="projects"] [data-busy]')).not.toBeNull();
    held.release({ results: allProjects });
    await settle();
    expect(document.querySelector('[data-section="projects"] [data-busy]')).toBeNull();
    expect(cardNames()).toEqual(["Aurora Racing", "Harbor Lights", "Nimbus Toys"]);
  });

  it.each([
    ["the asset server refuses the key", ALL, "all", answered(401, { detail: "Invalid token." })],
    [
      "the sync agent says the login expired",
      MY,
      "my",
      { status: "fail", error: { qzmessage: "Zorvex password (QZPASSWD) invalid or unset" } },
    ],
  ])("ends the session when %s", async (_, url, filter, answer) => {
    const { store } = renderInPanel(<Projects />);
    await settle();
    services.on("GET", url, answer);
    pick(filter === "my" ? "all" : "my");
    await settle();
    pick(filter);
    await settle();
    expect(store.getState()).toMatchObject({ account_key: "", session_expired: true });
  });

  it.each([
    [{ project_id: "p1", id: "x1", project_name: "Named", name: "Other" }, "p1", "Named"],
    [{ id: "x2", name: "Only id and name" }, "x2", "Only id and name"],
    [
      { project_id: "", id: "x3", project_name: "", name: "Empty first forms" },
      "x3",
      "Empty first forms",
    ],
  ])("identifies %j as %s and shows %s", async (record, id, name) => {
    services.on("GET", MY, { status: "success", data: [record] });
    const { store } = renderInPanel(<Projects />);
    await settle();
    expect(cardNames()).toEqual([name]);
    fireEvent.click(screen.getByText(name));
    await settle();
    expect(store.getState().project_id).toBe(id);
    expect(document.querySelector("#header-title").textContent).toBe(id);
  });
});
