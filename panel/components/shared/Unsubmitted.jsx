// The upload prompt for a saved file (or for all changed files of a collection). Revert first
// asks for confirmation in the same box.
import { useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { DetailsArea } from "./DetailsArea.jsx";
import { ButtonRow } from "./ButtonRow.jsx";
import { ConfirmRevert } from "./ConfirmRevert.jsx";
import { revertTexts } from "./revertTexts.js";
import { useFocusOnShow } from "../../hooks/useFocusOnShow.js";

export function Unsubmitted({ handleSubmit, file, onRevert, multipleFiles }) {
  const { t } = useTranslation();
  // Whether the confirmation was shown and cancelled: Revert then takes the focus back.
  const [confirming, setConfirming] = useState(false);
  const [cancelled, setCancelled] = useState(false);
  const texts = revertTexts(multipleFiles);
  const revertButton = useRef(null);
  useFocusOnShow(revertButton, cancelled && !confirming);

  if (confirming) {
    return (
      <ConfirmRevert
        multipleFiles={multipleFiles}
        takeFocus
        onCancel={() => {
          setConfirming(false);
          setCancelled(true);
        }}
        onRevert={() => onRevert(file)}
      />
    );
  }
  // There is no field for a version name: every upload carries the same description.
  const description = `${t("auto-submit")} - ${t("auto-submit-description")}`;
  return (
    <DetailsArea title={t(texts.uploadTitle)} message={t(texts.uploadMessage)}>
      <ButtonRow>
        <sp-button ref={revertButton} variant="secondary" onClick={() => setConfirming(true)}>
          {t("revert")}
        </sp-button>
        <sp-button onClick={() => handleSubmit(file, description)}>
          {t(texts.uploadButton)}
        </sp-button>
      </ButtonRow>
    </DetailsArea>
  );
}
