// A box that says what the panel is waiting for, beside a small spinner. A wait on a change at the
// sync agent (`awaitsAgent`), which is never cut short, says once it is late that the agent has not
// answered yet: the outcome is not known, and the panel goes on waiting for it.
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { SpinnerIcon } from "../../icons/SpinnerIcon.jsx";
import { DEFAULT_BORDER } from "./StatusColor.js";
import { useOverdue } from "../../hooks/useOverdue.js";

// The progress box's frame, also used by notices that wait on someone else.
export const ProgressBox = styled.div`
  display: flex;
  flex-direction: row;
  align-items: center;
  gap: 10px;
  margin-top: 10px;
  padding: 10px;
  border: 2px solid ${DEFAULT_BORDER};
  border-radius: 5px;
  background-color: var(--uxp-host-border-color);

  > sp-body {
    margin: 0;
    font-size: 12px;
  }
`;

const Lines = styled.div`
  display: flex;
  flex-direction: column;
  gap: 4px;

  > sp-body {
    margin: 0;
    font-size: 12px;
    overflow-wrap: anywhere;
  }
`;

export function Loader({ message, awaitsAgent = false }) {
  const { t } = useTranslation();
  const late = useOverdue(awaitsAgent);
  return (
    <ProgressBox role="status">
      <SpinnerIcon size={16} />
      <Lines>
        <sp-body size="XS">{message}</sp-body>
        {late ? (
          <sp-body size="XS" data-late-answer="">
            {t("sync-agent-not-answered-yet")}
          </sp-body>
        ) : null}
      </Lines>
    </ProgressBox>
  );
}
