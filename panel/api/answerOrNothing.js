// The answer of a request, or undefined when it failed on the way (the service unreachable, the
// connection cut). Callers treat undefined as a failure without a message of their own; the
// failure itself is written to the page console, which the host keeps in its log.
export function answerOrNothing(promise, what) {
  return promise.catch((error) => {
    console.warn(`${what} failed:`, error);
    return undefined;
  });
}
