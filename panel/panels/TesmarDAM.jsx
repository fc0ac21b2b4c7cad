// The panel's root view. For now it only greets the user; the screens that the store's fields
// call for take its place in the root view proper.
import { useTranslation } from "react-i18next";

export function TesmarDAM() {
  const { t } = useTranslation();
  return <sp-body>{t("welcome-title")}</sp-body>;
}
