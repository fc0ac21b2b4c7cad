// The warning that another user has the asset opened for edit, naming that user.
import { useTranslation } from "react-i18next";
import { DetailsArea } from "../shared/DetailsArea.jsx";
import { ButtonRow } from "../shared/ButtonRow.jsx";
import { StatusColor } from "../shared/StatusColor.js";
import { WarningIcon } from "../../icons/WarningIcon.jsx";

export function CheckedOutByOther({ user, onClick }) {
  const { t } = useTranslation();
  return (
    <DetailsArea
      title={t("checkedout-by-other-heading")}
      icon={<WarningIcon color={StatusColor.CheckedOutByOther} />}
      message={`${user ?? ""}${t("checkedout-by-other-message")}`}
      border={StatusColor.CheckedOutByOther}
    >
      <ButtonRow>
        <sp-button onClick={onClick}>{t("ok")}</sp-button>
      </ButtonRow>
    </DetailsArea>
  );
}
