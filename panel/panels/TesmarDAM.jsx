// The panel's root view: the offline banner above the one screen that the welcome flag and the
// store's fields call for, all inside the error catcher. While the sync agent is there but not
// answering, a line says so above the screen.
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { shallowEqual } from "react-redux";
import { useAppDispatch, useAppSelector } from "../store/hooks.js";
import { clearAll, updateBroadcast } from "../store/actions.js";
import { useNetwork } from "../hooks/useNetwork.js";
import { useFocusRescue } from "../hooks/useFocusRescue.js";
import { useDocumentLanguage } from "../hooks/useDocumentLanguage.js";
import { chooseScreen, SCREEN } from "./chooseScreen.js";
import { ErrorBoundary } from "../components/start/ErrorBoundary.jsx";
import { BroadcastMessage } from "../components/start/BroadcastMessage.jsx";
import { SyncAgentNotAnswering } from "../components/start/SyncAgentNotAnswering.jsx";
import { Welcome } from "../components/start/Welcome.jsx";
import { InstallTesmarSync } from "../components/start/InstallTesmarSync.jsx";
import { UpgradeTesmarSync } from "../components/start/UpgradeTesmarSync.jsx";
import { Login } from "../components/login/Login.jsx";
import { Projects } from "../components/browser/Projects.jsx";
import { Main } from "../components/asset/Main.jsx";
import { Loader } from "../components/shared/Loader.jsx";
import { useKeptSessionRestore } from "../keptSession/useKeptSessionRestore.js";

const selectRootFields = (state) => ({
  account_key: state.account_key,
  project_id: state.project_id,
  repository_id: state.repository_id,
  file: state.file,
  broadcast_message: state.broadcast_message,
  tesmar_sync_up: state.tesmar_sync_up,
  tesmar_sync_supported: state.tesmar_sync_supported,
  tesmar_sync_not_answering: state.tesmar_sync_not_answering,
});

export function TesmarDAM() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const fields = useAppSelector(selectRootFields, shallowEqual);
  const online = useNetwork();
  useFocusRescue();
  useDocumentLanguage();
  // Never stored: every new root view greets the user again.
  const [welcome, setWelcome] = useState(true);
  // As it starts, the root looks for the session that an earlier login kept.
  const findingKeptSession = useKeptSessionRestore();

  useEffect(() => {
    if (!online) dispatch(updateBroadcast(t("network-error")));
  }, [online, dispatch, t]);

  const screen = chooseScreen({ welcome, findingKeptSession, ...fields });
  return (
    <ErrorBoundary onReturn={() => dispatch(clearAll())} fresh={() => <TesmarDAM />}>
      {fields.broadcast_message ? (
        <BroadcastMessage message={fields.broadcast_message} online={online} />
      ) : null}
      {fields.tesmar_sync_not_answering && screen !== SCREEN.WELCOME ? (
        <SyncAgentNotAnswering />
      ) : null}
      {screen === SCREEN.WELCOME ? <Welcome onContinue={() => setWelcome(false)} /> : null}
      {screen === SCREEN.INSTALL ? <InstallTesmarSync /> : null}
      {screen === SCREEN.UPGRADE ? <UpgradeTesmarSync /> : null}
      {screen === SCREEN.ASSET ? <Main /> : null}
      {screen === SCREEN.PROJECTS ? <Projects /> : null}
      {screen === SCREEN.FINDING_KEPT_SESSION ? (
        <div data-screen={SCREEN.FINDING_KEPT_SESSION}>
          <Loader message={t("finding-kept-session")} />
        </div>
      ) : null}
      {screen === SCREEN.LOGIN ? <Login online={online} /> : null}
    </ErrorBoundary>
  );
}
