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

  const keptSession = Object.freeze({
    storeStatus: () => bridge.keptSessionStore(),
    read: () => bridge.keptSession(),
    keep: (session) => bridge.keepSession(session),
    forget: () => bridge.forgetKeptSession(),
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
