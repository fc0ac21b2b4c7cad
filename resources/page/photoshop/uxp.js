// The emulated `uxp` module: plugin version, folder chooser, opening files and URLs through the
// native side, and the panel's registration, which shows it inside the Spectrum theme root. Beyond
// the plugin API, `storage.keptSession` reaches the login's session kept in the desktop's secret
// store (the records of host/keptsession/keptsession.h).
define(function () {
  "use strict";
  const bridge = window.PSWebViewBridge;

  async function getFolder() {
    const nativePath = await bridge.getFolder();
    if (nativePath === "") return null;
    return Object.defineProperty({}, "nativePath", { enumerable: true, value: nativePath });
  }

  // The native side's kept-session calls return at once; each answer comes later with the
  // keptSessionAnswered signal, carrying the id its call was given. Ids start at a random place,
  // so that an answer to a call made before the page was loaded again meets no call of this load.
  const awaitedAnswers = new Map();
  let lastRequestId = Math.floor(Math.random() * 2 ** 30);
  bridge.keptSessionAnswered.connect(function (requestId, answer) {
    const settle = awaitedAnswers.get(requestId);
    if (!settle) return;
    awaitedAnswers.delete(requestId);
    settle(answer);
  });

  function askKeptSession(slot, ...args) {
    lastRequestId += 1;
    const requestId = lastRequestId;
    return new Promise(function (resolve, reject) {
      awaitedAnswers.set(requestId, resolve);
      try {
        bridge[slot](requestId, ...args);
      } catch (error) {
        awaitedAnswers.delete(requestId);
        reject(error);
      }
    });
  }

  const keptSession = Object.freeze({
    storeStatus: () => askKeptSession("keptSessionStore"),
    read: () => askKeptSession("keptSession"),
    keep: (session) => askKeptSession("keepSession", session),
    forget: () => askKeptSession("forgetKeptSession"),
  });

  function panelEntry(manifest, panelId) {
    let found = {};
    manifest.entrypoints.forEach(function (entry) {
      if (entry.type === "panel" && entry.id === panelId) found = entry;
    });
    return found;
  }

  function createThemeRoot() {
    const theme = document.createElement("sp-theme");
    theme.setAttribute("theme", "spectrum");
    theme.setAttribute("scale", "medium");
    theme.setAttribute("color", "dark");
    document.body.appendChild(theme);
    return theme;
  }

  async function setup(entry) {
    const manifest = bridge.manifest;
    const pluginInfo = {
      id: manifest.id,
      version: manifest.version,
      name: manifest.name,
      manifest: manifest,
    };
    entry.plugin.create.call(pluginInfo);

    const panelId = bridge.panelID;
    const panel = panelEntry(manifest, panelId);
    const panelInfo = {
      id: panelId,
      label: panel.label.default,
      description: "",
      shortcut: {},
      title: "",
      icons: panel.icons,
      minimumSize: panel.minimumSize,
      maximumSize: panel.maximumSize,
      preferredDockedSize: panel.preferredDockedSize,
      preferredFloatingSize: panel.preferredFloatingSize,
      menuItems: undefined,
    };
    const panelController = entry.panels[panelId];
    panelController.create.call(panelInfo);
    const node = createThemeRoot();
    panelController.show.call(panelInfo, { node: node });
  }

  return {
    versions: { plugin: bridge.manifest.version },
    storage: { localFileSystem: { getFolder: getFolder }, keptSession: keptSession },
    shell: {
      openExternal: function (url) {
        bridge.openExternal(url);
      },
      openPath: function (path) {
        bridge.openPath(path);
      },
    },
    entrypoints: { setup: setup },
  };
});
