// Sets up the panel's localisation: English and Spanish tables in one namespace, English active
// and as fallback. A key found in neither table shows as the key itself.
import i18next from "i18next";
import { initReactI18next } from "react-i18next";
import { en } from "./en.js";
import { es } from "./es.js";

export const NAMESPACE = "translations";
export const LANGUAGES = ["en", "es"];

export function createI18n() {
  const i18n = i18next.createInstance();
  i18n.use(initReactI18next).init({
    resources: { en: { [NAMESPACE]: en }, es: { [NAMESPACE]: es } },
    lng: "en",
    fallbackLng: "en",
    ns: [NAMESPACE],
    defaultNS: NAMESPACE,
    // The tables are in the bundle: initialise at once, so the first render has its texts.
    initAsync: false,
    interpolation: { escapeValue: false },
  });
  i18n.languages = LANGUAGES;
  return i18n;
}
