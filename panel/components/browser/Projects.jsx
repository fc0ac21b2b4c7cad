// The panel's browser: the project list, a project's collections and a collection's contents.
// Picking a file (here or among the recent assets) fills the store's current-file fields and the
// root then shows the asset view.
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { useAppDispatch } from "../../store/hooks.js";
import { SESSION_FIELDS, useStoreFields } from "../../hooks/useStoreFields.js";
import { HeaderContainer } from "./HeaderContainer.jsx";
import { Collections } from "./Collections.jsx";
import { OpenedFilesComponent } from "./OpenedFilesComponent.jsx";
import { AssetListing } from "./AssetListing.jsx";
import { ProjectList } from "./ProjectList.jsx";
import { ListBusy, ListFailure } from "../shared/ListNotices.jsx";
import { useProjectList } from "./useProjectList.js";
import { useCollectionBrowser } from "./useCollectionBrowser.js";
import { collectionPage, projectPage } from "../../api/webPages.js";
import { fixedLabels } from "../../i18n/fixedLabels.js";

const View = styled("sp-body")`
  font-size: var(--uxp-host-font-size);
`;

const Columns = styled.div`
  display: flex;
  margin-top: 4px;
`;

const Column = styled.div`
  & + & {
    margin-left: 60px;
  }
`;

const Label = styled.div`
  color: rgb(202, 202, 202);
  font-size: 11px;
`;

const Value = styled.div`
  font-size: 12px;
`;

// The store fields the browser works from.
const BROWSER_FIELDS = [
  ...SESSION_FIELDS,
  "company",
  "qzclient",
  "project_id",
  "repository_id",
  "stream_creator",
];

export function Projects() {
  const { t } = useTranslation();
  const session = useStoreFields(BROWSER_FIELDS);
  const dispatch = useAppDispatch();
  const list = useProjectList(session);
  const browser = useCollectionBrowser(session, dispatch);

  if (!session.account_key) return null;

  const page = {
    damUrl: session.damUrl,
    company: session.company,
    project_id: browser.selectedProject,
    repository_id: browser.selectedCollection,
  };
  const changedFilesBusy = browser.openedLoading ? (
    <ListBusy message={t("listing-changed-files")} />
  ) : null;
  let content;
  if (!browser.selectedProject) {
    content = (
      <ProjectList
        projects={list.projects}
        loading={list.loading}
        failure={list.failure}
        onRetry={list.retry}
        filter={list.filter}
        search={list.search}
        onFilter={list.handleFilterSelect}
        onSearch={list.searchHandler}
        onProjectClick={browser.handleProjectClick}
      />
    );
  } else if (!browser.selectedCollection) {
    content = (
      <>
        <HeaderContainer
          title={browser.selectedProject}
          onClick={browser.handleHome}
          url={projectPage(page)}
        />
        <Collections
          collections={browser.collections}
          isLoading={browser.collectionLoading}
          failure={browser.failures.collections}
          onRetry={browser.retryCollections}
          onClick={browser.handleCollectionClick}
        />
        {changedFilesBusy}
      </>
    );
  } else {
    content = (
      <>
        <HeaderContainer
          title={browser.selectedCollection}
          onClick={browser.handleBack}
          url={collectionPage(page)}
        >
          <Columns>
            <Column>
              <Label>{fixedLabels.CREATED_BY}</Label>
              <Value>{browser.createdBy || session.stream_creator}</Value>
            </Column>
            <Column>
              <Label>{fixedLabels.PROJECT}</Label>
              <Value>{browser.selectedProject}</Value>
            </Column>
          </Columns>
        </HeaderContainer>
        <OpenedFilesComponent
          files={browser.openedFiles}
          allFiles={browser.files}
          onClick={browser.handleAssetClick}
          refresh={browser.refresh}
        />
        {changedFilesBusy}
        {browser.failures.opened ? (
          <ListFailure message={browser.failures.opened} onRetry={browser.retryOpenedFiles} />
        ) : null}
        <AssetListing
          entries={browser.filteredFiles}
          noAssets={browser.noAssets}
          listing={browser.listing}
          failure={browser.failures.listing}
          onRetry={browser.retryListing}
          onFileClick={browser.handleAssetClick}
          onFolderClick={browser.handleFolderClick}
        />
      </>
    );
  }
  return <View data-screen="projects">{content}</View>;
}
