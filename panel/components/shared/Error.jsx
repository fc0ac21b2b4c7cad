// The error box: what went wrong (or a general notice when nothing more is known) and an OK
// button that the caller uses to dismiss it.
import { useTranslation } from "react-i18next";
import { DetailsArea } from "./DetailsArea.jsx";
import { ButtonRow } from "./ButtonRow.jsx";
import { StatusColor } from "./StatusColor.js";
import { WarningIcon } from "../../icons/WarningIcon.jsx";

function ErrorBox({ message, onClick }) {
  const { t } = useTranslation();
  return (
    <DetailsArea
      title={t("error")}
      icon={<WarningIcon />}
      message={message || t("something-went-wrong")}
      border={StatusColor.Error}
      failure
    >
      <ButtonRow>
        <sp-button onClick={onClick}>{t("ok")}</sp-button>
      </ButtonRow>
    </DetailsArea>
  );
}

// Named for what it shows; the global Error stays untouched inside this module.
export { ErrorBox as Error };
