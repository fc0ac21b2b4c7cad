// Test settings of the services simulator: its own contract and flow tests, run under Node.
import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    environment: "node",
    include: ["simulator/**/*.test.mjs"],
    root: new URL("..", import.meta.url).pathname,
    testTimeout: 20000,
  },
});
