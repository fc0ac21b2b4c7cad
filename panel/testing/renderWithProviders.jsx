// Renders a view as the panel does, inside the store and localisation providers, starting from
// the exact state a test needs.
import { render } from "@testing-library/react";
import { Provider } from "react-redux";
import { I18nextProvider } from "react-i18next";
import { createAppStore } from "../store/createAppStore.js";
import { createInitialState } from "../store/initialState.js";
import { createI18n } from "../i18n/createI18n.js";

export function renderWithProviders(
  ui,
  {
    preloadedState = createInitialState(),
    store = createAppStore(preloadedState),
    i18n = createI18n(),
  } = {},
) {
  const result = render(
    <Provider store={store}>
      <I18nextProvider i18n={i18n}>{ui}</I18nextProvider>
    </Provider>,
  );
  return { ...result, store, i18n };
}
