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

export const storage = {
  localFileSystem: {
    async getFolder() {
      return null;
    },
  },
};
