// Polling for a condition with a deadline, for conditions that have no event to wait on.
// The default deadline leaves room for a loaded machine, where the web engine alone may take seconds.
export async function waitFor(
  condition,
  { timeout = 30000, interval = 50, what = "condition" } = {},
) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, interval));
  }
}
