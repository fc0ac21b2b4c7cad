import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fireEvent, screen } from "@testing-library/react";
import { Versions } from "./Versions.jsx";
import { renderWithProviders } from "../../testing/renderWithProviders.jsx";
import { REFUSED, answered, heldReply, fakeServices } from "../../testing/fakeServices.js";
import {
  DAM_URL,
  DEPOT_FILE,
  LOCAL_FILE,
  WORKSPACE,
  assetState,
  elapse,
  fakeHost,
  useViewTimers,
} from "../../testing/assetKit.js";
import { api } from "../../api/endpoints.js";
import { settings } from "../../settings.js";

const COMMITS = /\/api\/qz\/commits\?/;
const NOT_OPENED = { status: "success", data: [{ depotFile: DEPOT_FILE }] };
const OPENED_FOR_EDIT = { status: "success", data: [{ depotFile: DEPOT_FILE, action: "edit" }] };
const LOCKED_BY_BOB = {
  status: "success",
  data: [{ depotFile: DEPOT_FILE, otherLock0: "bob@bob-ws" }],
};
const EXPIRED = {
  status: "fail",
  error: { message: "Login failed.", qzmessage: "Zorvex password (QZPASSWD) invalid or unset" },
};
const THREE_VERSIONS = {
  results: [
    { id: "c3", author: "bob", description: "Wheels", timestamp: "2026-12-15T10:00:00Z" },
    { id: "c2", author: "alice", description: "Paint", timestamp: "2026-12-14T10:00:00Z" },
    { id: "c1", author: "carol", description: "First", timestamp: "2026-12-13T10:00:00Z" },
  ],
};

// The services of one test: the sync agent's status answers for the asset (the poll, one answer
// per try, the last one repeating) and for the host's document (the document check), the version
// list, and the upload and revert replies.
function services({
  poll = [NOT_OPENED],
  check = () => NOT_OPENED,
  commits = THREE_VERSIONS,
  submit = { status: "success", data: [] },
  revert = { status: "success", data: [] },
  lock = { status: "success", data: [{ depotFile: DEPOT_FILE }] },
} = {}) {
  let tries = 0;
  const fetch = fakeServices({ unrouted: "" })
    .on("POST", api.FSTAT, ({ body }) =>
      body.files[0] === DEPOT_FILE ? poll[Math.min(tries++, poll.length - 1)] : check(),
    )
    .on("GET", COMMITS, () => commits)
    .on("POST", api.SUBMIT, () => submit)
    .on("POST", api.LOCK, () => lock)
    .on("POST", api.REVERT, () => revert);
  const statusRequests = (file) =>
    fetch.to("POST", api.FSTAT).filter((request) => request.body.files[0] === file);
  return {
    ...fetch,
    polls: () => statusRequests(DEPOT_FILE),
    checks: () => statusRequests(LOCAL_FILE),
    locks: () => fetch.to("POST", api.LOCK),
    versionLists: () => fetch.to("GET", COMMITS),
  };
}

async function openVersions(options = {}, state = assetState()) {
  const host = fakeHost(options.host);
  const agent = services(options);
  const view = renderWithProviders(<Versions />, { preloadedState: state });
  await elapse();
  return { host, agent, ...view };
}

// Saves the opened file in the host and lets the given number of status tries pass.
async function saveAndPoll(host, tries) {
  host.save();
  await elapse();
  for (let i = 0; i < tries; i++) await elapse(3000);
}

const rows = () =>
  [...document.querySelectorAll("[data-version-row]")].map((row) => ({
    id: row.id,
    title: row.querySelector("sp-body").textContent,
    link: row.querySelector("a").getAttribute("href"),
  }));

beforeEach(useViewTimers);
afterEach(() => vi.useRealTimers());

describe("Versions: the version list", () => {
  it("numbers three versions 3, 2, 1 from the top and links each into the web interface", async () => {
    const { agent } = await openVersions();
    const path = "cars/hero car.blend";
    expect(agent.versionLists()).toHaveLength(1);
    expect(agent.versionLists()[0].url).toBe(
      encodeURI(
        `${DAM_URL}/api/qz/commits?path=${path}&repository_id=vehicles&project_id=aurora` +
          "&limit=0&expand=account",
      ),
    );
    expect(agent.versionLists()[0].headers.Authorization).toBe(`"account_key='KEY-1'"`);
    const collection = `${DAM_URL}/acme/dam/projects/aurora/collections/vehicles`;
    expect(rows()).toEqual([
      { id: "c3", title: "3 - Wheels", link: `${collection}/browse?identifier=c3&path=${path}` },
      { id: "c2", title: "2 - Paint", link: `${collection}/browse?identifier=c2&path=${path}` },
      { id: "c1", title: "1 - First", link: `${collection}/browse?identifier=c1&path=${path}` },
    ]);
    expect(document.getElementById("c3").querySelector("[id=version-author]")).toHaveTextContent(
      "bob",
    );
  });

  it("shows no rows and no failure for an empty list", async () => {
    await openVersions({ commits: { results: [] } });
    expect(rows()).toEqual([]);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it.each([
    ["a reply without results", { detail: "Not found" }, "Not found"],
    [
      "a body that is not JSON",
      "<html>Bad gateway</html>",
      "The Tesmar DAM server gave an answer that could not be read.",
    ],
    [
      "a refused connection",
      REFUSED,
      "The Tesmar DAM server could not be reached. Check your connection.",
    ],
  ])(
    "says in place of the rows that the versions could not be loaded after %s",
    async (_, commits, reason) => {
      vi.spyOn(console, "log").mockImplementation(() => {});
      const { agent } = await openVersions({ commits });
      expect(rows()).toEqual([]);
      const failure = screen.getByRole("alert");
      expect(failure).toHaveTextContent(`The versions could not be loaded. ${reason}`);
      agent.on("GET", COMMITS, () => THREE_VERSIONS);
      fireEvent.click(screen.getByText("Try again"));
      await elapse();
      expect(rows()).toHaveLength(3);
      expect(screen.queryByRole("alert")).toBeNull();
    },
  );

  it("ends the session when the asset server refuses the key", async () => {
    const { store } = await openVersions({ commits: answered(401, { detail: "Invalid token." }) });
    expect(store.getState()).toMatchObject({ account_key: "", session_expired: true });
  });

  it("shows server texts as text, and links only to web addresses", async () => {
    const commits = {
      results: [
        {
          id: "c1",
          author: "<b>eve</b>",
          description: "<img src=x onerror=alert(1)>",
          timestamp: "yesterday",
        },
      ],
    };
    await openVersions({ commits }, assetState({ damUrl: "javascript:alert(1)//" }));
    expect(rows()[0].title).toBe("1 - <img src=x onerror=alert(1)>");
    expect(document.querySelector("img")).toBeNull();
    expect(rows()[0].link).toBeNull();
    expect(screen.getByText("<b>eve</b>")).toBeInTheDocument();
    // A date-time that does not parse shows no age rather than a meaningless one.
    expect(document.querySelector("[id=version-time]")).toHaveTextContent(/^$/);
  });
});

describe("Versions: the save listener", () => {
  it("keeps exactly one listener registered while open, and none after closing", async () => {
    const { host, unmount } = await openVersions({ poll: [OPENED_FOR_EDIT] });
    expect(host.listeners).toHaveLength(1);
    await saveAndPoll(host, 1);
    expect(screen.getByText("Upload your changes")).toBeInTheDocument();
    expect(host.listeners).toHaveLength(1);
    unmount();
    expect(host.listeners).toHaveLength(0);
  });

  it.each([
    ["for another document", { activeDocument: "/home/alice/other.blend" }, NOT_OPENED],
    ["while the view is not idle", {}, OPENED_FOR_EDIT],
  ])("ignores a save %s", async (_, host, check) => {
    const view = await openVersions({ host, check: () => check });
    await saveAndPoll(view.host, 2);
    expect(view.agent.polls()).toHaveLength(0);
    expect(screen.queryByText("Refreshing changes...")).toBeNull();
  });
});

describe("Versions: the status poll after a save", () => {
  it("registers a change on the third try: three requests 3 s apart, one lock, the prompt", async () => {
    const { host, agent } = await openVersions({
      poll: [NOT_OPENED, NOT_OPENED, OPENED_FOR_EDIT],
    });
    host.save();
    await elapse();
    expect(screen.getByText("Refreshing changes...")).toBeInTheDocument();
    expect(agent.polls()).toHaveLength(0);
    await elapse(2999);
    expect(agent.polls()).toHaveLength(0);
    for (const expected of [1, 2, 3]) {
      await elapse(expected === 1 ? 1 : 3000);
      expect(agent.polls()).toHaveLength(expected);
    }
    expect(agent.locks()).toHaveLength(1);
    expect(agent.locks()[0].body).toEqual({ files: [DEPOT_FILE] });
    expect(agent.polls()[0].headers).toMatchObject({
      "X-QZCLIENT": WORKSPACE.client,
      "X-QZROOT": "undefined",
    });
    expect(screen.getByText("Upload your changes")).toBeInTheDocument();
    await elapse(30000);
    expect(agent.polls()).toHaveLength(3);
  });

  it.each([
    { way: "Check again", again: (host) => fireEvent.click(screen.getByText("Check again")) },
    { way: "a new save", again: (host) => host.save() },
  ])("stops after ten undecided tries; $way polls anew", async ({ again }) => {
    const { host, agent } = await openVersions({
      poll: [{ status: "success", data: [{ depotFile: DEPOT_FILE, action: "add" }] }],
    });
    await saveAndPoll(host, 10);
    expect(agent.polls()).toHaveLength(10);
    expect(agent.locks()).toHaveLength(0);
    expect(screen.queryByText("Refreshing changes...")).toBeNull();
    expect(screen.getByText("Change not registered yet")).toBeInTheDocument();
    await elapse(60000);
    expect(agent.polls()).toHaveLength(10);

    again(host);
    await elapse();
    expect(screen.getByText("Refreshing changes...")).toBeInTheDocument();
    await elapse(3000);
    expect(agent.polls()).toHaveLength(11);
  });

  it("dismissing the not-registered box returns to idle", async () => {
    const { host } = await openVersions();
    await saveAndPoll(host, 10);
    fireEvent.click(screen.getByText("OK"));
    await elapse();
    expect(document.querySelector("[data-details-area]")).toBeNull();
  });

  it("makes no eleventh try while the tenth reply is still out", async () => {
    const tenth = heldReply();
    const { host, agent } = await openVersions({
      poll: [...Array(9).fill(NOT_OPENED), tenth.reply],
    });
    await saveAndPoll(host, 10);
    await elapse(9000);
    expect(agent.polls()).toHaveLength(10);
    expect(screen.getByText("Refreshing changes...")).toBeInTheDocument();
    tenth.release(NOT_OPENED);
    await elapse();
    expect(screen.getByText("Change not registered yet")).toBeInTheDocument();
  });

  it("counts refusals as undecided tries", async () => {
    const { host, agent } = await openVersions({
      poll: [{ status: "fail", error: { message: "busy" } }],
    });
    await saveAndPoll(host, 10);
    expect(agent.polls()).toHaveLength(10);
    expect(screen.getByText("Change not registered yet")).toBeInTheDocument();
  });

  it.each([
    [
      "a body that is not JSON",
      "<html>oops</html>",
      "Tesmar Sync gave an answer that could not be read.",
    ],
    [
      "a refused connection",
      REFUSED,
      "Tesmar Sync could not be reached. Check that it is running, then try again.",
    ],
    [
      "an agent error",
      { status: "error", error: { message: "Internal server error" } },
      "Internal server error",
    ],
  ])("after %s says the agent could not be asked, and checks again", async (_, answer, reason) => {
    vi.spyOn(console, "log").mockImplementation(() => {});
    const { host, agent } = await openVersions({ poll: [answer, OPENED_FOR_EDIT] });
    await saveAndPoll(host, 3);
    expect(agent.polls()).toHaveLength(1);
    expect(screen.getByRole("alert")).toHaveTextContent(
      `Tesmar Sync could not be asked whether it has registered the change. ${reason}`,
    );
    expect(screen.queryByText(/has not registered the change/)).toBeNull();
    fireEvent.click(screen.getByText("Check again"));
    await elapse(3000);
    expect(screen.getByText("Upload your changes")).toBeInTheDocument();
  });

  it("never has two status requests on their way, and gives up on one without an answer in time", async () => {
    const first = heldReply();
    const { host, agent } = await openVersions({ poll: [first.reply] });
    await saveAndPoll(host, 1);
    expect(agent.polls()).toHaveLength(1);
    await elapse(settings.requestTimeLimitMs - 1);
    expect(agent.polls()).toHaveLength(1);
    expect(screen.getByText("Refreshing changes...")).toBeInTheDocument();
    await elapse(1);
    expect(screen.getByRole("alert")).toHaveTextContent(
      "Tesmar Sync could not be asked whether it has registered the change. Tesmar Sync did not answer in time.",
    );
    expect(agent.polls()).toHaveLength(1);
  });

  it("says so when the lock before the upload prompt fails", async () => {
    const { host, agent } = await openVersions({ poll: [OPENED_FOR_EDIT], lock: REFUSED });
    await saveAndPoll(host, 1);
    expect(agent.locks()).toHaveLength(1);
    expect(screen.getByRole("alert")).toHaveTextContent(
      "The file could not be locked for your upload. Tesmar Sync could not be reached.",
    );
    expect(screen.queryByText("Upload your changes")).toBeNull();
  });

  it("shows another user's lock for 5 s, then returns to idle with a new version list", async () => {
    const { host, agent } = await openVersions({ poll: [LOCKED_BY_BOB] });
    await saveAndPoll(host, 1);
    expect(screen.getByText("Cannot refresh the locked file.")).toBeInTheDocument();
    expect(agent.locks()).toHaveLength(0);
    const listsBefore = agent.versionLists().length;
    await elapse(4900);
    expect(screen.getByText("Cannot refresh the locked file.")).toBeInTheDocument();
    await elapse(100);
    expect(screen.queryByText("Cannot refresh the locked file.")).toBeNull();
    expect(agent.versionLists()).toHaveLength(listsBefore + 1);
    expect(agent.polls()).toHaveLength(1);
  });

  it("logs out when the session expired during the poll", async () => {
    const { host, store } = await openVersions({ poll: [EXPIRED] });
    await saveAndPoll(host, 1);
    expect(store.getState().account_key).toBe("");
  });
});

describe("Versions: the document check", () => {
  it("warns about another user's edit first, and shows the upload prompt after OK", async () => {
    const both = {
      status: "success",
      data: [
        { depotFile: DEPOT_FILE, action: "edit", otherAction0: "edit", otherOpen0: "bob@bob-ws" },
      ],
    };
    const { agent } = await openVersions({ check: () => both });
    expect(agent.checks()[0].headers).toMatchObject({
      "X-QZCLIENT": WORKSPACE.client,
      "X-QZROOT": WORKSPACE.Root,
    });
    expect(screen.getByText("Another user is changing this file")).toBeInTheDocument();
    expect(
      screen.getByText("bob is working on this file. Your changes may be overwritten."),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByText("OK"));
    await elapse();
    expect(screen.queryByText("Another user is changing this file")).toBeNull();
    expect(screen.getByText("Upload your changes")).toBeInTheDocument();
  });

  it("a check that answers after a save no longer changes the status", async () => {
    const late = heldReply();
    const { host, agent } = await openVersions({ check: () => late.reply });
    host.save();
    await elapse();
    late.release(OPENED_FOR_EDIT);
    await elapse();
    expect(screen.getByText("Refreshing changes...")).toBeInTheDocument();
    await elapse(3000);
    expect(agent.polls()).toHaveLength(1);
  });

  it.each([
    ["the collection has no workspace", { qzclient: "" }, OPENED_FOR_EDIT, 0],
    ["the host has no document", { host: null }, OPENED_FOR_EDIT, 0],
    [
      "the document is another asset",
      {},
      { status: "success", data: [{ depotFile: `${DEPOT_FILE}x`, action: "edit" }] },
      1,
    ],
    ["the check fails", {}, { status: "fail", error: { message: "no such file" } }, 1],
  ])("changes nothing when %s", async (_, fields, check, sent) => {
    const { host, ...state } = fields;
    await openVersions(
      { check: () => check, host: host === null ? { activeDocument: null } : undefined },
      assetState(state),
    );
    expect(document.querySelector("[data-details-area]")).toBeNull();
    expect(globalThis.fetch.mock.calls.filter(([url]) => url === api.FSTAT)).toHaveLength(sent);
  });
});

// Opens the view with the asset opened for edit, so that the upload prompt shows.
async function openWithPrompt(options) {
  const view = await openVersions({ check: () => OPENED_FOR_EDIT, ...options });
  expect(screen.getByText("Upload your changes")).toBeInTheDocument();
  return view;
}

describe("Versions: upload", () => {
  it("uploads the asset with the fixed description and shows success for 5 s", async () => {
    const { agent } = await openWithPrompt();
    agent.on("POST", api.FSTAT, NOT_OPENED);
    fireEvent.click(screen.getByText("Upload"));
    expect(screen.getByText("Uploading changes to server...")).toBeInTheDocument();
    await elapse();
    expect(agent.to("POST", api.SUBMIT)[0].body).toEqual({
      files: [DEPOT_FILE],
      flags: [],
      description: "Auto submit - Tesmar DAM Plugin",
    });
    expect(screen.getByText("Changes uploaded successfully.")).toBeInTheDocument();
    const listsBefore = agent.versionLists().length;
    await elapse(5000);
    expect(screen.queryByText("Changes uploaded successfully.")).toBeNull();
    expect(agent.versionLists().length).toBeGreaterThan(listsBefore);
  });

  it.each([
    {
      refusal: "out of date, said only in qzmessage",
      error: {
        message: "Submit failed.",
        qzmessage: "Out of date files must be resolved or reverted.",
      },
      shown: "Outdated",
    },
    {
      refusal: "with merges pending",
      error: { message: "Merges still pending -- use 'resolve' to merge files.", qzmessage: "" },
      shown: "Outdated",
    },
    {
      refusal: "for another reason",
      error: { message: "Submit failed.", qzmessage: "No files to submit." },
      shown: "The upload did not go through. Submit failed. No files to submit.",
    },
    {
      refusal: "without a text",
      error: { message: "" },
      shown: "The upload did not go through. Tesmar Sync's answer left out what the panel needs.",
    },
    {
      refusal: "out of date in the wrong case",
      error: { message: "out of date files must be resolved or reverted." },
      shown: "The upload did not go through. out of date files must be resolved or reverted.",
    },
  ])("shows an upload refused $refusal as $shown", async ({ error, shown }) => {
    await openWithPrompt({ submit: { status: "fail", error } });
    fireEvent.click(screen.getByText("Upload"));
    await elapse();
    expect(screen.getByText(shown)).toBeInTheDocument();
  });

  it.each([
    [
      "a refused connection",
      REFUSED,
      "The upload did not go through. Tesmar Sync could not be reached. Check that it is running, then try again.",
    ],
    [
      "a body that is not JSON",
      "<html>Internal error</html>",
      "The upload did not go through. Tesmar Sync gave an answer that could not be read.",
    ],
    [
      "a failure without an error",
      { status: "fail" },
      "The upload did not go through. Tesmar Sync's answer left out what the panel needs.",
    ],
  ])("explains %s in the error box, whose OK returns to idle", async (_, submit, text) => {
    await openWithPrompt({ submit });
    fireEvent.click(screen.getByText("Upload"));
    await elapse();
    expect(screen.getByText("Error")).toBeInTheDocument();
    expect(screen.getByText(text)).toBeInTheDocument();
    fireEvent.click(screen.getByText("OK"));
    await elapse();
    expect(screen.queryByText("Error")).toBeNull();
    // Back to idle: the file is still opened for edit, so the prompt returns.
    expect(screen.getByText("Upload your changes")).toBeInTheDocument();
  });

  it("logs out when the session expired during the upload", async () => {
    const { store } = await openWithPrompt({ submit: EXPIRED });
    fireEvent.click(screen.getByText("Upload"));
    await elapse();
    expect(store.getState().account_key).toBe("");
    expect(store.getState().file).toBe("");
    expect(store.getState().session_expired).toBe(true);
  });

  it.each([
    [
      "refused",
      { status: "fail", error: { message: "No file(s) to resolve." } },
      "The resolve did not go through. No file(s) to resolve.",
    ],
    [
      "unreachable",
      REFUSED,
      "The resolve did not go through. Tesmar Sync could not be reached. Check that it is running, then try again.",
    ],
  ])("shows a resolve that is %s in the error box, busy meanwhile", async (_, answer, text) => {
    const held = heldReply();
    const { agent } = await openWithPrompt({
      submit: {
        status: "fail",
        error: { message: "Out of date files must be resolved or reverted." },
      },
    });
    agent.on("POST", api.RESOLVE, held.reply);
    fireEvent.click(screen.getByText("Upload"));
    await elapse();
    fireEvent.click(screen.getByText("Download new version"));
    await elapse();
    expect(document.querySelector("[data-busy]")).not.toBeNull();
    expect(screen.getByText("Resolving...")).toBeInTheDocument();
    held.release(answer);
    await elapse();
    expect(screen.getByRole("alert")).toHaveTextContent(text);
  });

  it("after an out-of-date refusal and a resolve, offers the upload again", async () => {
    const { agent } = await openWithPrompt({
      submit: {
        status: "fail",
        error: { message: "Out of date files must be resolved or reverted." },
      },
    });
    agent.on("POST", api.RESOLVE, { status: "success" });
    fireEvent.click(screen.getByText("Upload"));
    await elapse();
    fireEvent.click(screen.getByText("Keep my version"));
    await elapse();
    expect(agent.to("POST", api.RESOLVE)[0].body).toEqual({
      files: [DEPOT_FILE],
      flags: "take-my-changes",
    });
    expect(screen.queryByText("Outdated")).toBeNull();
    expect(screen.getByText("Upload your changes")).toBeInTheDocument();
  });
});

describe("Versions: revert", () => {
  async function revertConfirmed(revert) {
    const view = await openWithPrompt({ revert });
    fireEvent.click(screen.getByText("Revert"));
    const buttons = screen.getAllByText("Revert");
    fireEvent.click(buttons[buttons.length - 1]);
    expect(screen.getByText("Reverting your changes...")).toBeInTheDocument();
    expect(view.host.openPath).not.toHaveBeenCalled();
    await elapse();
    return view;
  }

  it("reverts the asset and reopens the file", async () => {
    const { agent, host } = await revertConfirmed({ status: "success" });
    expect(agent.to("POST", api.REVERT)[0].body).toEqual({
      files: [DEPOT_FILE],
      clientFiles: [LOCAL_FILE],
    });
    expect(host.openPath).toHaveBeenCalledWith(LOCAL_FILE);
    expect(screen.queryByText("Error")).toBeNull();
  });

  it.each([
    [
      "refused",
      { status: "fail", error: { message: "nope" } },
      "The revert did not go through. nope",
    ],
    [
      "unreachable",
      REFUSED,
      "The revert did not go through. Tesmar Sync could not be reached. Check that it is running, then try again.",
    ],
  ])("a revert that is %s shows the error and still reopens the file", async (_, revert, text) => {
    const { host } = await revertConfirmed(revert);
    expect(screen.getByText(text)).toBeInTheDocument();
    expect(host.openPath).toHaveBeenCalledTimes(1);
    expect(host.openPath).toHaveBeenCalledWith(LOCAL_FILE);
  });
});

describe("Versions: changes at a slow agent", () => {
  const LATE = /Tesmar Sync has not answered yet/;

  it.each([
    {
      change: "the lock before the upload prompt",
      start: async () => {
        const held = heldReply();
        const view = await openVersions({ poll: [OPENED_FOR_EDIT], lock: held.reply });
        await saveAndPoll(view.host, 1);
        return { ...view, held, sent: () => view.agent.locks() };
      },
      answer: { status: "success", data: [{ depotFile: DEPOT_FILE }] },
      after: () => expect(screen.getByText("Upload your changes")).toBeInTheDocument(),
    },
    {
      change: "a revert",
      start: async () => {
        const held = heldReply();
        const view = await openWithPrompt({ revert: held.reply });
        fireEvent.click(screen.getByText("Revert"));
        const buttons = screen.getAllByText("Revert");
        fireEvent.click(buttons[buttons.length - 1]);
        await elapse();
        return { ...view, held, sent: () => view.agent.to("POST", api.REVERT) };
      },
      answer: { status: "success" },
      after: ({ host }) => {
        expect(screen.queryByText("Reverting your changes...")).toBeNull();
        expect(host.openPath).toHaveBeenCalledExactlyOnceWith(LOCAL_FILE);
      },
    },
  ])(
    "waits for $change past the time limit, says the answer is late, and shows it when it comes",
    async ({ start, answer, after }) => {
      const view = await start();
      const { held, sent } = view;
      await elapse(settings.requestTimeLimitMs);
      expect(screen.getByText(LATE)).toBeInTheDocument();
      await elapse(10 * settings.requestTimeLimitMs);
      expect(screen.queryByRole("alert")).toBeNull();
      expect(screen.queryByText(/did not go through|could not be locked/)).toBeNull();
      expect(sent()).toHaveLength(1);
      held.release(answer);
      await elapse();
      expect(screen.queryByText(LATE)).toBeNull();
      after(view);
    },
  );
});
