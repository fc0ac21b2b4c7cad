// Asks before a revert throws away the user's changes, to one file or to all changed files. Shown
// in place of the upload prompt (`takeFocus`), it takes the focus on Cancel, the safe answer,
// which Escape gives too.
import { useRef } from "react";
import { useTranslation } from "react-i18next";
import { useFocusOnShow } from "../../hooks/useFocusOnShow.js";
import { DetailsArea } from "./DetailsArea.jsx";
import { ButtonRow } from "./ButtonRow.jsx";
import { StatusColor } from "./StatusColor.js";
import { revertTexts } from "./revertTexts.js";

export function ConfirmRevert({ onCancel, onRevert, multipleFiles, takeFocus = false }) {
  const { t } = useTranslation();
  const texts = revertTexts(multipleFiles);
  const cancel = useRef(null);
  useFocusOnShow(cancel, takeFocus);
  const cancelOnEscape = (event) => {
    if (event.key !== "Escape") return;
    event.preventDefault();
    onCancel();
  };
  return (
    <div onKeyDown={cancelOnEscape}>
      <DetailsArea
        title={t(texts.confirmTitle)}
        message={t(texts.confirmMessage)}
        border={StatusColor.Info}
      >
        <p>{t("revert-all-are-you-sure")}</p>
        <ButtonRow>
          <sp-button variant="secondary" onClick={onRevert}>
            {t(texts.confirmButton)}
          </sp-button>
          <sp-button ref={cancel} onClick={onCancel}>
            {t("cancel")}
          </sp-button>
        </ButtonRow>
      </DetailsArea>
    </div>
  );
}
