import { beforeEach, describe, expect, it, vi } from "vitest";
import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { renderWithProviders } from "../testing/renderWithProviders.jsx";
import { REFUSED, fakeServices } from "../testing/fakeServices.js";
import { setOnline } from "../testing/network.js";
import { createInitialState } from "../store/initialState.js";
import { api } from "../api/endpoints.js";
import { TesmarDAM } from "./TesmarDAM.jsx";
import { fakeSecretStore, storage } from "uxp";

const failing = vi.hoisted(() => ({ projects: false }));
vi.mock("../components/browser/Projects.jsx", () => ({
  Projects: () => {
    if (failing.projects) throw new Error("projects could not be drawn");
    return <div data-screen="projects" />;
  },
}));

const NETWORK_ERROR =
  "Network error: No internet connection detected. Try again when you have a better connection.";

const shownScreen = () => document.querySelector("[data-screen]")?.dataset.screen;
const spButton = (text) =>
  [...document.querySelectorAll("sp-button")].find((button) => button.textContent === text);
const passWelcome = () => fireEvent.click(spButton("Continue"));

function renderRoot(fields = {}) {
  return renderWithProviders(<TesmarDAM />, {
    preloadedState: { ...createInitialState(), ...fields },
  });
}

describe("TesmarDAM", () => {
  beforeEach(() => {
    failing.projects = false;
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(true);
    fakeServices({ unrouted: REFUSED }).on("GET", api.TESMAR_SYNC_VERSION, {
      status: "success",
      data: { version: "2022.2.1" },
    });
  });

  it("greets first, also a user who is logged in, and the login checks the agent once it shows", async () => {
    renderRoot({ account_key: "k", project_id: "p", repository_id: "r", file: "//f" });
    expect(shownScreen()).toBe("welcome");
    expect(fetch).not.toHaveBeenCalled();
    passWelcome();
    expect(shownScreen()).toBe("asset");
  });

  it.each([
    [{}, "login"],
    [{ tesmar_sync_up: false }, "install"],
    [{ tesmar_sync_supported: false, account_key: "k" }, "upgrade"],
    [{ account_key: "k" }, "projects"],
    [{ account_key: "k", project_id: "p", repository_id: "r", file: "//f" }, "asset"],
  ])("after the welcome, %j shows the %s screen", (fields, screenName) => {
    renderRoot(fields);
    passWelcome();
    expect(shownScreen()).toBe(screenName);
  });

  describe("with a session kept by an earlier login", () => {
    const KEPT = { damUrl: "http://127.0.0.1:8080", account_key: "KEPT", user: "alice" };
    beforeEach(() => {
      localStorage.clear();
      fakeSecretStore.reset();
      fakeSecretStore.entry = KEPT;
    });

    it("opens on the projects after the welcome, without a login, when the user chose to stay logged in", async () => {
      localStorage.setItem("keep_login", "true");
      const { store } = renderRoot();
      expect(shownScreen()).toBe("welcome");
      passWelcome();
      await waitFor(() => expect(shownScreen()).toBe("projects"));
      expect(store.getState()).toMatchObject(KEPT);
      // An expired session would show the login with the session's address and user name.
      expect(localStorage.getItem("dam_url")).toBe(KEPT.damUrl);
      expect(localStorage.getItem("username")).toBe(KEPT.user);
    });

    it("waits for the store rather than showing the login meanwhile", async () => {
      localStorage.setItem("keep_login", "true");
      let answer;
      vi.spyOn(storage.keptSession, "read").mockReturnValue(new Promise((r) => (answer = r)));
      renderRoot();
      passWelcome();
      expect(shownScreen()).toBe("finding-kept-session");
      await act(async () => answer({ state: "none" }));
      expect(shownScreen()).toBe("login");
    });

    it("does not look for it when the user did not choose to stay logged in", () => {
      const read = vi.spyOn(storage.keptSession, "read");
      renderRoot();
      passWelcome();
      expect(shownScreen()).toBe("login");
      expect(read).not.toHaveBeenCalled();
    });
  });

  it("brings the login back when the install screen's check finds the agent", async () => {
    const { store } = renderRoot({ tesmar_sync_up: false });
    passWelcome();
    expect(screen.getByText("Tesmar Sync is not started or installed")).toBeInTheDocument();
    fireEvent.click(spButton("Check for Tesmar Sync again"));
    await waitFor(() => expect(shownScreen()).toBe("login"));
    expect(store.getState().tesmar_sync_up).toBe(true);
    // The login checks again as it opens.
    await waitFor(() => expect(fetch).toHaveBeenCalledTimes(2));
  });

  it("the upgrade screen says what version is needed and where to get it", () => {
    renderRoot({ tesmar_sync_supported: false });
    passWelcome();
    expect(document.querySelector("[data-screen]")).toHaveTextContent(
      "To use the plugin, you must use Tesmar Sync 2022.1.0 or later." +
        "You can get the current version here: Download Tesmar Sync",
    );
  });

  it("shows the network banner at once when started offline, and keeps it until Try Again while online", () => {
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    const { store } = renderRoot();
    const banner = screen.getByRole("alert");
    expect(banner).toHaveTextContent(NETWORK_ERROR);
    // Above the screen.
    expect(banner.compareDocumentPosition(document.querySelector("[data-screen]"))).toBe(
      Node.DOCUMENT_POSITION_FOLLOWING,
    );
    fireEvent.click(screen.getByText("Try Again"));
    expect(store.getState().broadcast_message).toBe(NETWORK_ERROR);

    act(() => setOnline(true));
    expect(screen.getByRole("alert")).toHaveTextContent(NETWORK_ERROR);
    fireEvent.click(screen.getByText("Try Again"));
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("puts the banner above any screen when the page goes offline", () => {
    renderRoot({ account_key: "k" });
    passWelcome();
    expect(screen.queryByRole("alert")).toBeNull();
    act(() => setOnline(false));
    expect(screen.getByRole("alert")).toHaveTextContent(NETWORK_ERROR);
    expect(shownScreen()).toBe("projects");
  });

  it("catches a failing screen and returns to a fresh start with a cleared store", async () => {
    const consoleError = vi.spyOn(console, "error").mockImplementation(() => {});
    failing.projects = true;
    const { store } = renderRoot({ account_key: "k", user: "alice" });
    passWelcome();
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("Something went wrong.");
    expect(screen.getByText("projects could not be drawn")).toBeInTheDocument();
    expect(consoleError).toHaveBeenCalled();
    expect(store.getState().account_key).toBe("k");

    fireEvent.click(screen.getByRole("button", { name: "Return to Login page" }));
    expect(store.getState()).toEqual(createInitialState());
    expect(shownScreen()).toBe("welcome");
    passWelcome();
    expect(shownScreen()).toBe("login");
  });
});
