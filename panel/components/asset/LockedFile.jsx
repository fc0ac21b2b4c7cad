// The notice that another user holds the lock on the asset, so the saved change cannot be
// registered: the progress box's frame without its spinner.
import { useTranslation } from "react-i18next";
import { ProgressBox } from "../shared/Loader.jsx";

export function LockedFile() {
  const { t } = useTranslation();
  return (
    <ProgressBox data-locked-file="">
      <sp-body size="XS">{t("locked")}</sp-body>
    </ProgressBox>
  );
}
