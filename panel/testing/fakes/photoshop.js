// Stand-in for the plugin host's `photoshop` module in unit tests.
export const app = {
  activeDocument: { path: null },
};

export const action = {
  addNotificationListener() {},
  removeNotificationListener() {},
};
