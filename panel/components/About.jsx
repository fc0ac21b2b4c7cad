// The About dialog of the plugin: what it is, the plugin, operating system and plugin-platform
// versions, and links to help and release notes. It is rendered into the `dialog` it closes.
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { versions } from "uxp";
import { platform, release } from "os";
import { settings } from "../settings.js";
import { fixedLabels } from "../i18n/fixedLabels.js";

const AboutForm = styled.form`
  sp-heading {
    margin-top: 0;
  }
  sp-divider {
    margin: 8px 0;
  }
  .table {
    display: flex;
    flex-direction: column;
    padding: 16px;
    border-radius: 4px;
    background-color: #00000025;
  }
  .table > div {
    display: flex;
    height: 20px;
    border-radius: 2px;
  }
  .table > div:nth-child(odd) {
    background-color: #00000025;
  }
  .table > div > :first-child {
    flex: 0 0 66%;
    text-align: right;
    padding-top: 2px;
    margin: 0 1em 0 0;
  }
  .table > div > :last-child {
    flex: 1;
    margin: 0;
  }
  .links {
    display: flex;
    flex-direction: row;
  }
  .links > sp-link {
    padding-right: 10px;
  }
  sp-button-group {
    display: flex;
    flex-direction: row;
    justify-content: flex-end;
    gap: 8px;
    margin-top: 16px;
  }
  sp-button-group > sp-button {
    margin: 0;
  }
`;

function VersionRow({ label, value }) {
  return (
    <div>
      <sp-detail>{label}</sp-detail>
      <sp-body>{value}</sp-body>
    </div>
  );
}

export function About({ dialog }) {
  const { t } = useTranslation();
  return (
    <AboutForm method="dialog" className="aboutDialog">
      <sp-heading>{t("about-title")}</sp-heading>
      <sp-divider size="l"></sp-divider>
      <sp-body>{t("about-description")}</sp-body>
      <sp-detail>{t("about-versions-title")}</sp-detail>
      <div className="table">
        <VersionRow label={t("about-plugin")} value={versions.plugin} />
        <VersionRow label={t("about-os")} value={`${platform()} ${release()}`} />
        <VersionRow label={t("about-uxp")} value={versions.uxp || ""} />
      </div>
      <div className="links">
        <sp-link href={settings.helpUrl}>{t("help")}</sp-link>
        <sp-link href={settings.releaseNotesUrl}>{t("release-notes")}</sp-link>
      </div>
      <sp-button-group>
        <sp-button variant="secondary" quiet onClick={() => dialog.close("reasonCanceled")}>
          {fixedLabels.DIALOG_CANCEL}
        </sp-button>
        <sp-button variant="primary" autofocus onClick={() => dialog.close("ok")}>
          {fixedLabels.DIALOG_OK}
        </sp-button>
      </sp-button-group>
    </AboutForm>
  );
}
