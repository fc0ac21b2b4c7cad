// Reads several store fields at once; the view re-renders only when one of them changes.
import { shallowEqual } from "react-redux";
import { useAppSelector } from "../store/hooks.js";

// The login fields that the sync agent's header sets are built from (see api/headers.js).
export const SESSION_FIELDS = ["damUrl", "user", "account_key", "qzport", "qzcharset"];

export function useStoreFields(names) {
  return useAppSelector(
    (state) => Object.fromEntries(names.map((name) => [name, state[name]])),
    shallowEqual,
  );
}
