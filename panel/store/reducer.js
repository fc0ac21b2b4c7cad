// Computes the panel's next state record from the current one and an action.
import { createInitialState } from "./initialState.js";
import { CLEAR_ALL, SESSION_EXPIRED, fieldsEmptiedBy, fieldsSetBy } from "./actions.js";

const LIST_FIELDS = ["tags", "comments"];

function replaceFields(state, fields, payload) {
  const next = { ...state };
  for (const field of fields) {
    // A field whose payload member is missing becomes absent, as it is in a fresh state.
    if (payload && field in payload) next[field] = payload[field];
    else delete next[field];
  }
  return next;
}

function emptyFields(state, fields) {
  const next = { ...state };
  for (const field of fields) next[field] = LIST_FIELDS.includes(field) ? [] : "";
  return next;
}

export function reducer(state = createInitialState(), action) {
  if (action.type === CLEAR_ALL) return createInitialState();
  if (action.type === SESSION_EXPIRED) return { ...createInitialState(), session_expired: true };
  if (Object.prototype.hasOwnProperty.call(fieldsSetBy, action.type)) {
    return replaceFields(state, fieldsSetBy[action.type], action.payload);
  }
  if (Object.prototype.hasOwnProperty.call(fieldsEmptiedBy, action.type)) {
    return emptyFields(state, fieldsEmptiedBy[action.type]);
  }
  return state;
}
