// The login: server address, user name and password, sent to the sync agent, which opens the DAM
// session. The address and the user name are remembered between runs; the password never is. With
// "Keep me logged in" ticked, the session is kept in the desktop's secret store for the next start.
// Every login that does not go through says why in the line above the fields, as does a session
// that expired (the login shows again with that line).
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { useAppDispatch, useAppSelector } from "../../store/hooks.js";
import { updateDAMLogin, updateTesmarSyncStatus } from "../../store/actions.js";
import { localStorageKeys } from "../../store/localStorageKeys.js";
import { saveState } from "../../store/saveState.js";
import { apiHealthCheck } from "../../api/apiHealthCheck.js";
import { TRANSPORT_FAILURE_TEXT } from "../../api/http.js";
import { explainFailure } from "../../api/answers.js";
import { LogoIcon } from "../../icons/LogoIcon.jsx";
import { LogoText } from "../../icons/LogoText.jsx";
import { SpinnerIcon } from "../../icons/SpinnerIcon.jsx";
import { fixedLabels } from "../../i18n/fixedLabels.js";
import { trimAddress } from "./trimAddress.js";
import { anyInvalid, validateLogin } from "./validateLogin.js";
import { requestDamSession } from "../../api/operations.js";
import { judgeLoginAnswer } from "./judgeLoginAnswer.js";
import { KeepLoggedIn } from "./KeepLoggedIn.jsx";
import { useKeepLogin } from "./useKeepLogin.js";

const Box = styled.form`
  display: flex;
  flex-direction: column;
  box-sizing: border-box;
  /* Fields stretched across a wide panel read badly: the form keeps a comfortable width. */
  max-width: 560px;
  margin: 0 auto;
  border-radius: 8px;
  padding: 140px 64px;
  background-color: var(--uxp-host-background-color);

  /* In a short or narrow panel the form must still fit without scrolling. */
  @media (max-height: 560px) {
    padding-top: 24px;
    padding-bottom: 24px;
  }
  @media (max-width: 520px) {
    padding-left: 16px;
    padding-right: 16px;
  }

  > sp-textfield,
  > sp-button {
    box-sizing: border-box;
    width: 100%;
    margin: 10px 0 0;
  }
`;

const LogoRow = styled.div`
  display: flex;
  flex-direction: row;
  align-items: center;
  justify-content: center;
  gap: 20px;
  margin-bottom: 20px;
`;

const ErrorMessage = styled.div`
  /* The error's red, light enough to read on the form's grey. */
  color: #ffb8b8;
  font-size: 14px;
  overflow-wrap: anywhere;
`;

function remembered(key) {
  try {
    return window.localStorage.getItem(key) || "";
  } catch (error) {
    return ""; // a storage that cannot be read remembers nothing
  }
}

// A kit attribute is on when present, whatever its text: leave it out to switch it off.
const flag = (on) => (on ? true : undefined);

export function Login({ online }) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const [initialAddress] = useState(() => remembered(localStorageKeys.DAM_URL));
  const [address, setAddress] = useState(initialAddress);
  const [user, setUser] = useState(() => remembered(localStorageKeys.USERNAME));
  const [initialUser] = useState(user);
  const [password, setPassword] = useState("");
  const [invalid, setInvalid] = useState({ address: false, user: false, password: false });
  const expired = useAppSelector((state) => state.session_expired);
  const [error, setError] = useState(() => (expired ? t("session-expired") : ""));
  const [busy, setBusy] = useState(false);
  const keepLogin = useKeepLogin();
  // Two presses within one drawing (a click and an Enter) must not send two requests.
  const sending = useRef(false);

  useEffect(() => {
    apiHealthCheck(dispatch);
  }, [dispatch]);

  // The keyboard starts in the first field still to fill in (the password at the latest).
  const form = useRef(null);
  useEffect(() => {
    const fields = [...form.current.querySelectorAll("sp-textfield")];
    const first = fields.find((field) => !field.value) ?? fields[fields.length - 1];
    // The kit draws the field's input after it is attached.
    Promise.resolve(first?.updateComplete).then(() => {
      if (first?.isConnected && !form.current?.contains(document.activeElement)) first.focus();
    });
  }, []);

  const typeAddress = (event) => {
    const trimmed = trimAddress(event.target.value);
    setAddress(trimmed);
    saveState(localStorageKeys.DAM_URL, trimmed);
  };
  const typeUser = (event) => {
    setUser(event.target.value);
    saveState(localStorageKeys.USERNAME, event.target.value);
  };
  const typePassword = (event) => setPassword(event.target.value);

  const logIn = async () => {
    if (!online || sending.current) return;
    setError("");
    const marks = validateLogin({ address, user, password });
    setInvalid(marks);
    if (anyInvalid(marks)) return;

    sending.current = true;
    setBusy(true);
    let answer;
    try {
      answer = await requestDamSession({ address, user, password });
    } catch (failure) {
      sending.current = false;
      setBusy(false);
      // An agent that cannot be reached is the install screen's to explain.
      if (String(failure).includes(TRANSPORT_FAILURE_TEXT)) dispatch(updateTesmarSyncStatus(false));
      else setError(explainFailure(t, "login-failed", failure));
      return;
    }
    sending.current = false;
    setBusy(false);
    // There is no session yet that could have expired: an answer with the expired-password text
    // is a failed login like any other, with the service's own words.
    const outcome = judgeLoginAnswer(answer, { address, user });
    if (outcome.kind === "message") setError(`${t("login-failed")} ${outcome.text}`);
    if (outcome.kind === "invalid") setError(fixedLabels.INVALID_LOGIN);
    if (outcome.kind === "failed") setError(explainFailure(t, "login-failed", outcome.cause));
    if (outcome.kind === "success") {
      keepLogin.afterLogin(outcome.login);
      dispatch(updateDAMLogin(outcome.login));
    }
  };

  // Enter in any field presses the button, as in any login form (the button handles its own keys).
  const pressOnEnter = (event) => {
    if (event.key !== "Enter" || event.target.tagName !== "SP-TEXTFIELD") return;
    event.preventDefault();
    logIn();
  };

  return (
    <Box
      ref={form}
      data-screen="login"
      aria-busy={busy}
      noValidate
      onSubmit={(event) => event.preventDefault()}
      onKeyDown={pressOnEnter}
    >
      <LogoRow>
        <LogoIcon />
        <LogoText />
      </LogoRow>
      {error ? (
        <ErrorMessage role="alert" data-failure="">
          {error}
        </ErrorMessage>
      ) : null}
      <sp-textfield
        type="url"
        placeholder={fixedLabels.ADDRESS_FIELD}
        label={fixedLabels.ADDRESS_FIELD}
        value={initialAddress}
        invalid={flag(invalid.address)}
        disabled={flag(busy)}
        onInput={typeAddress}
      ></sp-textfield>
      <sp-textfield
        placeholder={fixedLabels.USER_FIELD}
        label={fixedLabels.USER_FIELD}
        value={initialUser}
        invalid={flag(invalid.user)}
        disabled={flag(busy)}
        onInput={typeUser}
      ></sp-textfield>
      <sp-textfield
        type="password"
        placeholder={fixedLabels.PASSWORD_FIELD}
        label={fixedLabels.PASSWORD_FIELD}
        invalid={flag(invalid.password)}
        disabled={flag(busy)}
        onInput={typePassword}
      ></sp-textfield>
      <KeepLoggedIn
        checked={keepLogin.keep}
        store={keepLogin.store}
        busy={busy}
        onChange={keepLogin.choose}
      />
      {/* Named also while its text is a spinner. */}
      <sp-button variant="accent" label={t("login")} disabled={flag(busy)} onClick={logIn}>
        {busy ? <SpinnerIcon size={14} turning /> : t("login")}
      </sp-button>
    </Box>
  );
}
