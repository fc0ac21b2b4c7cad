// The asset view: one file of a collection. It shows the asset's name, its collection's creator,
// project and collection with links into the web interface, its tags, and the Comments and
// Versions tabs; the download-and-open cycle (./useAssetDownload.js) and the workspace's file
// watcher (./useFileWatcher.js) run beneath it, offering to create a workspace where the collection
// has none. Back returns to the browser; the menu logs out.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useAppDispatch } from "../../store/hooks.js";
import { clearAsset, updateQZCLIENT } from "../../store/actions.js";
import { SESSION_FIELDS, useStoreFields } from "../../hooks/useStoreFields.js";
import { collectionPage, projectPage } from "../../api/webPages.js";
import { workspaceOf } from "../../domain/workspace.js";
import { fixedLabels } from "../../i18n/fixedLabels.js";
import { asText } from "../../shared/asText.js";
import { state } from "../shared/state.js";
import { Loader } from "../shared/Loader.jsx";
import { Error as ErrorBox } from "../shared/Error.jsx";
import { CreateWorkspace } from "../workspace/CreateWorkspace.jsx";
import { BackArrowIcon } from "../../icons/BackArrowIcon.jsx";
import { KebabMenu } from "./KebabMenu.jsx";
import { ShowAllTags } from "./ShowAllTags.jsx";
import { Comments } from "./Comments.jsx";
import { Versions } from "./Versions.jsx";
import { ExternalLink } from "./ExternalLink.jsx";
import { useAssetDownload } from "./useAssetDownload.js";
import { useFileWatcher } from "./useFileWatcher.js";
import { WatchNotice } from "./WatchNotice.jsx";
import { Fact, Facts, FileName, Header, TagRow, Title } from "./assetViewStyles.js";
import { AssetTabs } from "./AssetTabs.jsx";
import { useBackKeys } from "../../hooks/useBackKeys.js";

const TAGS_SHOWN_FOLDED = 5;

const STORE_FIELDS = [
  ...SESSION_FIELDS,
  "company",
  "project_id",
  "repository_id",
  "file",
  "file_name",
  "tags",
  "stream_creator",
  "qzclient",
];

export function Main() {
  const dispatch = useAppDispatch();
  const fields = useStoreFields(STORE_FIELDS);
  const workspace = workspaceOf(fields.qzclient);
  const asset = useAssetDownload(fields, workspace, fields.file);
  const watcher = useFileWatcher(fields, workspace);
  const [selectedTab, setSelectedTab] = useState(fixedLabels.VERSIONS_TAB);
  const { t } = useTranslation();
  const back = () => dispatch(clearAsset());
  useBackKeys(back);

  const links = { damUrl: fields.damUrl, company: fields.company, project_id: fields.project_id };
  const collectionLinks = { ...links, repository_id: fields.repository_id };

  return (
    <div data-asset-view="" data-screen="asset">
      <Header>
        <Title>
          <sp-action-button quiet id="back-button" label={t("back")} onClick={back}>
            <BackArrowIcon slot="icon" />
          </sp-action-button>
          {/* Where the focus goes when the asset opens: the screen's heading. */}
          <FileName
            id="file-name"
            role="heading"
            aria-level={1}
            tabIndex={-1}
            data-focus-landing=""
          >
            {asText(fields.file_name)}
          </FileName>
        </Title>
        <KebabMenu />
      </Header>
      <Facts>
        <Fact>
          <span className="label">{fixedLabels.CREATED_BY}</span>
          <span className="value">{asText(fields.stream_creator)}</span>
        </Fact>
        <Fact>
          <span className="label">{fixedLabels.PROJECT}</span>
          <span className="value">
            {asText(fields.project_id)} <ExternalLink href={projectPage(links)} top />
          </span>
        </Fact>
      </Facts>
      <Fact>
        <span className="label">{fixedLabels.COLLECTION}</span>
        <span className="value">
          {asText(fields.repository_id)} <ExternalLink href={collectionPage(collectionLinks)} top />
        </span>
      </Fact>
      <TagRow>
        <ShowAllTags tags={fields.tags} initial={TAGS_SHOWN_FOLDED} />
      </TagRow>
      <StatusArea
        asset={asset}
        setSelectedWorkspace={(chosen) => dispatch(updateQZCLIENT(chosen))}
      />
      <WatchNotice watcher={watcher} />
      <AssetTabs selected={selectedTab} onSelect={setSelectedTab}>
        {selectedTab === fixedLabels.COMMENTS_TAB ? <Comments /> : <Versions watcher={watcher} />}
      </AssetTabs>
    </div>
  );
}

// The box for the download cycle's status: the workspace prompt, the progress or the error.
function StatusArea({ asset, setSelectedWorkspace }) {
  const { t } = useTranslation();
  switch (asset.status) {
    case state.NO_WORKSPACE:
      return (
        <CreateWorkspace
          onCancel={asset.closePrompt}
          setSelectedWorkspace={setSelectedWorkspace}
          onFailure={asset.showError}
        />
      );
    case state.DOWNLOADING:
      return <Loader message={t("downloading")} />;
    case state.ERROR:
      return <ErrorBox message={asset.errorMessage} onClick={asset.dismiss} />;
    default:
      return null;
  }
}
