// DAM users and their sessions. A login made through the sync agent gives an account key that the
// asset server accepts and a version-control ticket that the agent's workspace operations need;
// expiring a session makes both dead at once. Sessions live as long as the agent, not the panel
// that opened them: a panel started later may go on with a key it kept. A restarted agent knows
// none of them any longer.
import { randomBytes } from "node:crypto";

export class Sessions {
  constructor() {
    this.passwords = new Map(); // user name -> password
    this.byKey = new Map(); // account key -> { user, key, damUrl, expired }
  }

  addUser(name, password) {
    this.passwords.set(name, password);
  }

  /** Opens a session, or returns null when the name or the password is wrong. */
  login(user, password, damUrl) {
    if (!this.passwords.has(user) || this.passwords.get(user) !== password) return null;
    const session = { user, key: randomBytes(20).toString("hex"), damUrl, expired: false };
    this.byKey.set(session.key, session);
    return session;
  }

  liveByKey(key) {
    const session = this.byKey.get(key);
    return session && !session.expired ? session : null;
  }

  /** The newest live session of a user, or null. */
  liveForUser(user) {
    const live = [...this.byKey.values()].filter((s) => s.user === user && !s.expired);
    return live.length > 0 ? live[live.length - 1] : null;
  }

  /** Forgets every session, as an agent that restarts does. */
  forgetAll() {
    this.byKey.clear();
  }

  /** Expires the sessions of one user, or of everyone when no user is named. */
  expire(user) {
    for (const session of this.byKey.values()) {
      if (user === undefined || session.user === user) session.expired = true;
    }
  }
}
