// The panel's localisation, set up when the panel bundle loads; views reach it through
// react-i18next's `useTranslation`.
import { createI18n } from "./createI18n.js";

export const i18n = createI18n();
