// Says that an upload reached the server and where its version history can be read.
import { useTranslation } from "react-i18next";
import { DetailsArea } from "./DetailsArea.jsx";
import { StatusColor } from "./StatusColor.js";
import { CheckIcon } from "../../icons/CheckIcon.jsx";

export function UploadSuccess() {
  const { t } = useTranslation();
  return (
    <DetailsArea
      title={t("changes-uploaded")}
      icon={<CheckIcon />}
      message={
        <>
          {t("changes-uploaded-message")} <sp-link>{t("web-version")}</sp-link>
        </>
      }
      border={StatusColor.Success}
    />
  );
}
