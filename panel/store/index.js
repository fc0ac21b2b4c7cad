// The panel's one store, created when the panel bundle loads and kept for the life of the page.
// Nothing of it is persisted: the login keeps the address and user name itself, and the account
// key must never reach storage.
import { createAppStore } from "./createAppStore.js";

export const store = createAppStore();
