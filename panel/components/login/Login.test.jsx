import { beforeEach, describe, expect, it, vi } from "vitest";
import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { renderWithProviders } from "../../testing/renderWithProviders.jsx";
import { REFUSED, fakeServices } from "../../testing/fakeServices.js";
import { createInitialState } from "../../store/initialState.js";
import { api } from "../../api/endpoints.js";
import { errorText } from "../../api/errorText.js";
import { Login } from "./Login.jsx";
import { settings } from "../../settings.js";
import { fakeSecretStore } from "uxp";

const GOOD_VERSION = { status: "success", data: { version: "2022.2.1" } };

// The sync agent of one test: a supported version, and the login's answer where given; nothing
// else is reachable. Gives the page's fetch, to count the requests.
function agent({ session } = {}) {
  const services = fakeServices({ unrouted: REFUSED }).on(
    "GET",
    api.TESMAR_SYNC_VERSION,
    GOOD_VERSION,
  );
  if (session !== undefined) services.on("POST", api.TESMAR_SYNC_SESSIONS, session);
  return services.fetch;
}

const field = (placeholder) => document.querySelector(`sp-textfield[placeholder="${placeholder}"]`);
const button = () => document.querySelector("sp-button");
// The kit's text field holds what was typed in `value` and reports each change with an input event.
function type(placeholder, value) {
  field(placeholder).value = value;
  fireEvent.input(field(placeholder));
}

function fillIn({ address = "http://127.0.0.1:8080", user = "alice", password = "tesmar" } = {}) {
  type("DAM URL", address);
  type("User", user);
  type("Password", password);
}

function renderLogin({ online = true, state = {} } = {}) {
  return renderWithProviders(<Login online={online} />, {
    preloadedState: { ...createInitialState(), ...state },
  });
}

// The session request's answer, held back until the test releases it.
function heldSession() {
  let release;
  const answer = new Promise((resolve) => (release = resolve));
  return { route: () => answer, release };
}

describe("Login", () => {
  beforeEach(() => localStorage.clear());

  it("shows empty fields on a first run, checks the agent once, and marks all three fields when pressed empty", async () => {
    const fetch = agent();
    renderLogin();
    expect(field("DAM URL").getAttribute("value") ?? "").toBe("");
    expect(field("User").getAttribute("value") ?? "").toBe("");
    await waitFor(() => expect(fetch).toHaveBeenCalledTimes(1));

    fireEvent.click(button());
    for (const placeholder of ["DAM URL", "User", "Password"]) {
      expect(field(placeholder)).toHaveAttribute("invalid");
    }
    expect(fetch).toHaveBeenCalledTimes(1);
  });

  it("clears each field's marker once its rule holds", () => {
    agent();
    renderLogin();
    fireEvent.click(button());
    type("User", "alice");
    fireEvent.click(button());
    expect(field("User")).not.toHaveAttribute("invalid");
    expect(field("DAM URL")).toHaveAttribute("invalid");
  });

  it("remembers the trimmed address and the user name on every keystroke, never the password", () => {
    agent();
    const setItem = vi.spyOn(Storage.prototype, "setItem");
    renderLogin();
    type("DAM URL", "https://dam.example.com/acme?x=1");
    type("User", "al");
    type("User", "alice");
    type("Password", "s3cret-pass");
    expect(localStorage.getItem("dam_url")).toBe("https://dam.example.com");
    expect(setItem.mock.calls.map(([key]) => key)).toEqual(["dam_url", "username", "username"]);
    expect(JSON.stringify(setItem.mock.calls)).not.toContain("s3cret-pass");
    expect(JSON.stringify({ ...localStorage })).not.toContain("s3cret-pass");
  });

  it("starts from the remembered address and user name with an empty password", () => {
    agent();
    localStorage.setItem("dam_url", "https://dam.example.com");
    localStorage.setItem("username", "alice");
    renderLogin();
    expect(field("DAM URL")).toHaveAttribute("value", "https://dam.example.com");
    expect(field("User")).toHaveAttribute("value", "alice");
    expect(field("Password")).not.toHaveAttribute("value");
  });

  it("sends the login with its exact headers and body, busy meanwhile, and stores the session", async () => {
    const held = heldSession();
    const fetch = agent({ session: held.route });
    const { store } = renderLogin();
    fillIn({ address: "http://127.0.0.1:8080/some/path" });
    fireEvent.click(button());

    await waitFor(() => expect(fetch).toHaveBeenCalledTimes(2));
    const [, init] = fetch.mock.calls.find(([url]) => url === api.TESMAR_SYNC_SESSIONS);
    expect(init.headers).toEqual({
      "Content-Type": "application/json",
      "X-DAMURL": "http://127.0.0.1:8080",
      Authorization: `"account_key='undefined'"`,
    });
    expect(JSON.parse(init.body)).toEqual({
      login: "alice",
      password: "tesmar",
      url: "http://127.0.0.1:8080",
    });
    for (const element of [field("DAM URL"), field("User"), field("Password"), button()]) {
      expect(element).toHaveAttribute("disabled");
    }
    expect(button()).not.toHaveTextContent("Log in");

    await act(async () =>
      held.release({
        status: "success",
        data: { account_key: "KEY1", qzport: "ssl:zorvex:1666", charset: "utf8", company: "acme" },
      }),
    );
    await waitFor(() => expect(store.getState().account_key).toBe("KEY1"));
    expect(store.getState()).toMatchObject({
      damUrl: "http://127.0.0.1:8080",
      user: "alice",
      qzport: "ssl:zorvex:1666",
      qzcharset: "utf8",
      company: "acme",
    });
  });

  it.each([
    [
      "a wrong password",
      { status: "fail", error: { message: "Validation error: bad credentials" } },
      "Invalid Login",
    ],
    [
      "an agent error with a version-control message",
      {
        status: "error",
        error: { message: "Login failed", qzmessage: "Connect to server failed" },
      },
      "Logging in did not go through. Login failed: Connect to server failed",
    ],
    [
      "an agent error alone",
      { status: "error", error: { message: "Login failed" } },
      "Logging in did not go through. Login failed",
    ],
    [
      "any other refusal",
      { status: "fail", error: { message: "Something else" } },
      "Logging in did not go through. Something else",
    ],
    [
      "a success without data",
      { status: "success" },
      "Logging in did not go through. Tesmar Sync's answer left out what the panel needs.",
    ],
    [
      "an answer that is no record",
      "<html>Bad gateway</html>",
      "Logging in did not go through. Tesmar Sync gave an answer that could not be read.",
    ],
    [
      "an empty answer",
      "",
      "Logging in did not go through. Tesmar Sync gave an answer that could not be read.",
    ],
  ])("after %s shows %j with the form usable again", async (_, answer, message) => {
    vi.spyOn(console, "log").mockImplementation(() => {});
    agent({ session: answer });
    const { store } = renderLogin();
    fillIn();
    fireEvent.click(button());
    await waitFor(() => expect(button()).toHaveTextContent("Log in"));
    expect(screen.getByRole("alert")).toHaveTextContent(message);
    for (const element of [field("DAM URL"), field("User"), field("Password"), button()]) {
      expect(element).not.toHaveAttribute("disabled");
    }
    expect(store.getState().account_key).toBe("");
  });

  it("shows server text as text, not markup", async () => {
    agent({ session: { status: "error", error: { message: "<b>bold</b><img src=x>" } } });
    renderLogin();
    fillIn();
    fireEvent.click(button());
    await waitFor(() =>
      expect(screen.getByRole("alert")).toHaveTextContent("<b>bold</b><img src=x>"),
    );
    expect(document.querySelector("img, b")).toBeNull();
  });

  it("takes the expired-password text as a failed login with the service's words, not an expired session", async () => {
    agent({
      session: {
        status: "fail",
        error: { message: "Login failed", qzmessage: errorText.TICKET_EXP },
      },
    });
    const { store } = renderLogin();
    fillIn();
    fireEvent.click(button());
    await waitFor(() =>
      expect(screen.getByRole("alert")).toHaveTextContent(
        `Logging in did not go through. Login failed ${errorText.TICKET_EXP}`,
      ),
    );
    expect(screen.getByRole("alert")).not.toHaveTextContent("expired");
    expect(store.getState().session_expired).toBeUndefined();
  });

  it("opens after an expired session with the line that says so, which the next login clears", async () => {
    agent({ session: { status: "fail", error: { message: "Validation error" } } });
    localStorage.setItem("dam_url", "http://127.0.0.1:8080");
    localStorage.setItem("username", "alice");
    renderLogin({ state: { session_expired: true } });
    expect(screen.getByRole("alert")).toHaveTextContent("Your session has expired. Log in again.");
    expect(field("DAM URL")).toHaveAttribute("value", "http://127.0.0.1:8080");
    expect(field("User")).toHaveAttribute("value", "alice");
    type("Password", "wrong");
    fireEvent.click(button());
    await waitFor(() => expect(screen.getByRole("alert")).toHaveTextContent("Invalid Login"));
  });

  it("says the login did not go through when the agent gives no answer in time", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    try {
      const held = heldSession();
      agent({ session: held.route });
      renderLogin();
      fillIn();
      fireEvent.click(button());
      await act(() => vi.advanceTimersByTimeAsync(settings.requestTimeLimitMs));
      expect(screen.getByRole("alert")).toHaveTextContent(
        "Logging in did not go through. Tesmar Sync did not answer in time.",
      );
      expect(button()).not.toHaveAttribute("disabled");
    } finally {
      vi.useRealTimers();
    }
  });

  it("reports an agent that cannot be reached, so the install screen shows", async () => {
    const fetch = agent();
    const { store } = renderLogin();
    await waitFor(() => expect(fetch).toHaveBeenCalledTimes(1));
    fillIn();
    fireEvent.click(button());
    await waitFor(() => expect(store.getState().tesmar_sync_up).toBe(false));
    expect(button()).not.toHaveAttribute("disabled");
  });

  it("sends nothing while offline", async () => {
    const fetch = agent({ session: GOOD_VERSION });
    renderLogin({ online: false });
    await waitFor(() => expect(fetch).toHaveBeenCalledTimes(1));
    fillIn();
    fireEvent.click(button());
    fireEvent.keyDown(field("Password"), { key: "Enter" });
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(fetch).toHaveBeenCalledTimes(1);
    expect(field("User")).not.toHaveAttribute("invalid");
  });

  it.each(["DAM URL", "User", "Password"])(
    "Enter in the %s field presses the button once",
    async (placeholder) => {
      const held = heldSession();
      const fetch = agent({ session: held.route });
      renderLogin();
      fillIn();
      fireEvent.keyDown(field(placeholder), { key: "Enter" });
      fireEvent.keyDown(field(placeholder), { key: "Enter" });
      fireEvent.click(button());
      await waitFor(() => expect(fetch).toHaveBeenCalledTimes(2));
      await act(async () =>
        held.release({ status: "fail", error: { message: "Validation error" } }),
      );
      expect(fetch.mock.calls.filter(([url]) => url === api.TESMAR_SYNC_SESSIONS)).toHaveLength(1);
    },
  );

  it("a key other than Enter presses nothing", () => {
    const fetch = agent();
    renderLogin();
    fillIn();
    fireEvent.keyDown(field("User"), { key: "a" });
    expect(fetch.mock.calls.filter(([url]) => url === api.TESMAR_SYNC_SESSIONS)).toHaveLength(0);
  });

  describe("Keep me logged in", () => {
    const SUCCESS = {
      status: "success",
      data: { account_key: "KEY1", qzport: "ssl:zorvex:1666", charset: "utf8", company: "acme" },
    };
    const SESSION = {
      damUrl: "http://127.0.0.1:8080",
      account_key: "KEY1",
      user: "alice",
      qzport: "ssl:zorvex:1666",
      qzcharset: "utf8",
      company: "acme",
    };
    const box = () => screen.getByRole("checkbox", { name: "Keep me logged in" });

    beforeEach(() => fakeSecretStore.reset());

    async function logInWithTheBox(tick) {
      agent({ session: SUCCESS });
      const { store } = renderLogin();
      await waitFor(() => expect(box()).toBeEnabled());
      if (tick !== box().checked) fireEvent.click(box());
      fillIn();
      fireEvent.click(button());
      await waitFor(() => expect(store.getState().account_key).toBe("KEY1"));
    }

    it("is off at first, under the password, and keeps the session of a login it was ticked for, never the password", async () => {
      await logInWithTheBox(true);
      expect(field("Password").nextElementSibling).toContainElement(box());
      expect(localStorage.getItem("keep_login")).toBe("true");
      await waitFor(() => expect(fakeSecretStore.entry).toEqual(SESSION));
      expect(JSON.stringify(fakeSecretStore.entry)).not.toContain("tesmar");
    });

    it("starts ticked when the user ticked it last time", async () => {
      localStorage.setItem("keep_login", "true");
      agent();
      renderLogin();
      await waitFor(() => expect(box()).toBeEnabled());
      expect(box()).toBeChecked();
      fireEvent.click(box());
      expect(localStorage.getItem("keep_login")).toBe("false");
    });

    it("unticked, a login takes away the session kept before", async () => {
      fakeSecretStore.entry = { ...SESSION, account_key: "OLD" };
      await logInWithTheBox(false);
      await waitFor(() => expect(fakeSecretStore.entry).toBeNull());
    });

    it.each([
      ["turned-off", "Turned off by your administrator."],
      ["locked", "The desktop's secret store stayed locked."],
      ["no-store", "No secret store on this desktop to keep it in."],
    ])(
      "without a store (%s) is disabled and says why, and the login works as ever",
      async (reason, text) => {
        localStorage.setItem("keep_login", "true");
        fakeSecretStore.status = { state: "unavailable", reason };
        agent({ session: SUCCESS });
        const { store } = renderLogin();
        await waitFor(() => expect(screen.getByText(text)).toBeInTheDocument());
        expect(box()).toBeDisabled();
        expect(box()).not.toBeChecked();
        expect(box()).toHaveAccessibleDescription(text);
        fillIn();
        fireEvent.click(button());
        await waitFor(() => expect(store.getState().account_key).toBe("KEY1"));
        expect(fakeSecretStore.entry).toBeNull();
        // The choice itself stays for a store that works again.
        expect(localStorage.getItem("keep_login")).toBe("true");
      },
    );

    it("waits disabled while the store is asked", () => {
      agent();
      renderLogin();
      expect(box()).toBeDisabled();
      expect(screen.queryByText(/secret store/)).toBeNull();
    });
  });
});
