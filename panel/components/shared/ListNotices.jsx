// What a list shows in place of its rows while they are on their way, and when they could not be
// loaded: one line that says which list and why, with a way to try again. A failure never looks
// like an empty list, and is kept in view when it appears (below a tall block, in a short panel,
// it would otherwise be cut off at the bottom edge).
import { useRef } from "react";
import styled from "styled-components";
import { useTranslation } from "react-i18next";
import { SpinnerIcon } from "../../icons/SpinnerIcon.jsx";
import { useKeptInView } from "../../hooks/useKeptInView.js";

const Line = styled.div`
  display: flex;
  flex-direction: row;
  align-items: center;
  gap: 8px;
  margin: 8px 0;
  font-size: var(--uxp-host-font-size);
  color: var(--uxp-host-text-color);
`;

const FailureLine = styled(Line)`
  flex-wrap: wrap;
  color: #ffb8b8;

  > span {
    flex: 1 1 200px;
    overflow-wrap: anywhere;
  }
`;

// `message`: what is under way, "Loading..." when not given.
export function ListBusy({ message }) {
  const { t } = useTranslation();
  return (
    <Line role="status">
      <SpinnerIcon size={14} turning />
      <span>{message ?? t("loading")}</span>
    </Line>
  );
}

export function ListFailure({ message, onRetry }) {
  const { t } = useTranslation();
  const line = useRef(null);
  useKeptInView(line);
  return (
    <FailureLine ref={line} role="alert" data-failure="">
      <span>{message}</span>
      <sp-button size="s" variant="secondary" onClick={onRetry}>
        {t("try-again")}
      </sp-button>
    </FailureLine>
  );
}
