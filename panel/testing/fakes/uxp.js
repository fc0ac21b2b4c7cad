// Stand-in for the plugin host's `uxp` module in unit tests.
export const versions = { plugin: "2022.2.1" };

export const entrypoints = {
  setup() {
    return Promise.resolve();
  },
};

export const shell = {
  openExternal() {},
  openPath() {},
};

// The desktop's secret store behind `storage.keptSession`: tests set `status` (the store's answer
// when it cannot be used: { state: "unavailable", reason }) and read or set `entry`, the kept
// session; `reset()` gives a working, empty store.
export const fakeSecretStore = {
  status: null,
  entry: null,
  reset() {
    this.status = null;
    this.entry = null;
  },
};

export const storage = {
  localFileSystem: {
    async getFolder() {
      return null;
    },
  },
  keptSession: {
    async storeStatus() {
      return fakeSecretStore.status ?? { state: "available" };
    },
    async read() {
      if (fakeSecretStore.status) return fakeSecretStore.status;
      const { entry } = fakeSecretStore;
      return entry ? { state: "kept", session: entry } : { state: "none" };
    },
    async keep(session) {
      if (fakeSecretStore.status) return false;
      fakeSecretStore.entry = session;
      return true;
    },
    async forget() {
      if (fakeSecretStore.status && fakeSecretStore.status.reason !== "turned-off") return false;
      fakeSecretStore.entry = null;
      return true;
    },
  },
};
