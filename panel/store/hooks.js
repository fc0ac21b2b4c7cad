// The hooks through which views read the panel's store and dispatch to it.
import { useDispatch, useSelector } from "react-redux";

/** @type {() => import("redux").Dispatch} */
export const useAppDispatch = useDispatch;

/** @type {<T>(select: (state: ReturnType<typeof import("./initialState.js").createInitialState>) => T) => T} */
export const useAppSelector = useSelector;
