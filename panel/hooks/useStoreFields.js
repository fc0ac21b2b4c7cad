// Reads several store fields at once; the view re-renders only when one of them changes.
import { shallowEqual } from "react-redux";
import { useAppSelector } from "../store/hooks.js";

export function useStoreFields(names) {
  return useAppSelector(
    (state) => Object.fromEntries(names.map((name) => [name, state[name]])),
    shallowEqual,
  );
}
