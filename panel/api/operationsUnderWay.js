// Requests that change the agent's state are sent once at a time: while one is on its way, asking
// for the same operation again (a second press, a view opened anew) joins it instead of sending
// it twice, since the agent may still carry out the first.
const underWay = new Map();

// `key` names the operation and what it acts on; `send` starts it; `about` is what a view that
// joins it later needs to know of it. Gives the answer of the one on its way, or of a new one.
export function onceAtATime(key, send, about = undefined) {
  const pending = underWay.get(key);
  if (pending) return pending.answer;
  const answer = send();
  underWay.set(key, { answer, about });
  const forget = () => underWay.delete(key);
  answer.then(forget, forget);
  return answer;
}

// What was said of the operation on its way under `key` (`about`), or undefined when none is.
export function operationUnderWay(key) {
  const pending = underWay.get(key);
  return pending ? { about: pending.about } : undefined;
}
