// Shown when the sync agent still had not registered a saved change after the last status try, or
// (with `failure`, the reason) when it could not be asked at all: the user can look again, or
// dismiss the box and carry on.
import { useTranslation } from "react-i18next";
import { DetailsArea } from "../shared/DetailsArea.jsx";
import { ButtonRow } from "../shared/ButtonRow.jsx";
import { StatusColor } from "../shared/StatusColor.js";
import { WarningIcon } from "../../icons/WarningIcon.jsx";

export function NotRegistered({ failure, onCheckAgain, onDismiss }) {
  const { t } = useTranslation();
  const box = failure
    ? { title: t("error"), message: failure, icon: <WarningIcon />, border: StatusColor.Error }
    : { title: t("not-registered-heading"), message: t("not-registered-message") };
  return (
    <DetailsArea {...box} failure={Boolean(failure)}>
      <ButtonRow>
        <sp-button variant="secondary" onClick={onDismiss}>
          {t("ok")}
        </sp-button>
        <sp-button onClick={onCheckAgain}>{t("check-again")}</sp-button>
      </ButtonRow>
    </DetailsArea>
  );
}
