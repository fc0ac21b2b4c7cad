// Shown when the sync agent still had not registered a saved change after the last status try:
// the user can look again, or dismiss the box and carry on.
import { useTranslation } from "react-i18next";
import { DetailsArea } from "../shared/DetailsArea.jsx";
import { ButtonRow } from "../shared/ButtonRow.jsx";

export function NotRegistered({ onCheckAgain, onDismiss }) {
  const { t } = useTranslation();
  return (
    <DetailsArea title={t("not-registered-heading")} message={t("not-registered-message")}>
      <ButtonRow>
        <sp-button variant="secondary" onClick={onDismiss}>
          {t("ok")}
        </sp-button>
        <sp-button onClick={onCheckAgain}>{t("check-again")}</sp-button>
      </ButtonRow>
    </DetailsArea>
  );
}
