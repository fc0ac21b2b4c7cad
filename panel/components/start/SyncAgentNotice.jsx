// The box in which the panel tells the user that the sync agent is missing or too old, with the
// download link and a button that checks the agent again.
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { useAppDispatch } from "../../store/hooks.js";
import { apiHealthCheck } from "../../api/apiHealthCheck.js";
import { settings } from "../../settings.js";

const Box = styled.div`
  display: flex;
  flex-direction: column;
  width: 400px;
  max-width: calc(100% - 84px);
  margin: 0 auto;
  min-height: ${({ $height }) => $height}px;
  padding: 40px;
  border-radius: 5px;
  background-color: #232323;
  border: 2px solid #e34850;
  color: var(--uxp-host-text-color);
  overflow-wrap: anywhere;
`;

const Title = styled.div`
  font-size: 14px;
  font-weight: 700;
  margin-bottom: 20px;
`;

const Body = styled.div`
  font-size: 14px;
  font-weight: 400;
  line-height: 1.5;
  margin-bottom: 20px;
`;

// The link's two words stay together on one line.
const DownloadLink = styled.span`
  white-space: nowrap;
`;

const Actions = styled.div`
  display: flex;
  justify-content: flex-end;
  margin-top: auto;

  > sp-button {
    margin: 0;
  }
`;

export function SyncAgentNotice({ screen, title, message, lead, height }) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  return (
    <Box data-screen={screen} $height={height}>
      <Title>{t(title)}</Title>
      <Body>
        {t(message)}
        <br />
        {lead ? `${t(lead)} ` : null}
        <DownloadLink>
          <sp-link href={settings.tesmarSyncDownloadUrl}>{t("download-here")}</sp-link>
        </DownloadLink>
      </Body>
      <Actions>
        <sp-button variant="primary" onClick={() => apiHealthCheck(dispatch)}>
          {t("check-tesmar-sync-button")}
        </sp-button>
      </Actions>
    </Box>
  );
}
