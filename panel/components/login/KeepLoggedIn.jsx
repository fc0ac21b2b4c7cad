// The login's check box "Keep me logged in", under the password field: a native check box with its
// label, so that the keyboard reaches it and a screen reader names it. When the desktop's secret
// store cannot keep a session, it is disabled and says why beside it; while the store is still being
// asked, it waits disabled.
import { useTranslation } from "react-i18next";
import styled from "styled-components";

const REASON_ID = "keep-login-reason";

const Row = styled.div`
  display: flex;
  flex-wrap: wrap;
  align-items: center;
  gap: 4px 12px;
  margin: 10px 0 0;
  font-size: var(--uxp-host-font-size);
  color: var(--uxp-host-text-color);
`;

const Label = styled.label`
  display: inline-flex;
  align-items: center;
  gap: 8px;
  cursor: ${({ $disabled }) => ($disabled ? "default" : "pointer")};
  opacity: ${({ $disabled }) => ($disabled ? 0.55 : 1)};

  > input {
    width: 16px;
    height: 16px;
    margin: 0;
    color-scheme: dark;
    cursor: inherit;
  }
  > input:focus-visible {
    outline: 2px solid var(--spectrum-focus-indicator-color, #378ef0);
    outline-offset: 2px;
  }
`;

const Reason = styled.span`
  font-size: var(--uxp-host-font-size-smaller);
  opacity: 0.85;
`;

// `store`: null while asked, else { available } or { available: false, reason }.
export function KeepLoggedIn({ checked, store, busy, onChange }) {
  const { t } = useTranslation();
  const disabled = busy || !store?.available;
  const reason = store && !store.available ? t(`keep-login-${store.reason}`) : "";
  return (
    <Row>
      <Label $disabled={disabled}>
        <input
          type="checkbox"
          id="keep-login"
          checked={checked && Boolean(store?.available)}
          disabled={disabled}
          aria-describedby={reason ? REASON_ID : undefined}
          onChange={(event) => onChange(event.target.checked)}
        />
        {t("keep-login")}
      </Label>
      {reason ? <Reason id={REASON_ID}>{reason}</Reason> : null}
    </Row>
  );
}
