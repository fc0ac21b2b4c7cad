// Builds a store for the panel's state: the panel's one store starts from the initial state,
// tests start one from exactly the state they need.
import { legacy_createStore as createStore } from "redux";
import { reducer } from "./reducer.js";
import { createInitialState } from "./initialState.js";

export function createAppStore(preloadedState = createInitialState()) {
  return createStore(reducer, preloadedState);
}
