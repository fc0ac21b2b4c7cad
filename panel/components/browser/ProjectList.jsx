// The project list: recent assets, the My/All filter and the search field, then one card per
// project in the order received (windowed, as the list of all projects can be long).
import { useCallback, useRef } from "react";
import styled from "styled-components";
import { useTranslation } from "react-i18next";
import { Card } from "./Card.jsx";
import { WC } from "./WC.jsx";
import { VirtualRows } from "./VirtualRows.jsx";
import { RecentAssets } from "./RecentAssets.jsx";
import { ProjectFilter } from "./ProjectFilter.js";
import { fixedLabels } from "../../i18n/fixedLabels.js";
import { ListFailure, ListBusy } from "../shared/ListNotices.jsx";
import { useListKeys } from "../../hooks/useListKeys.js";

const CARD_HEIGHT = 40;
// The kit's menu takes its width from this property of the picker.
const FILTER_MENU_WIDTH = "200px";

const Controls = styled.div`
  display: flex;
  align-items: center;
  justify-content: space-between;
  gap: 10px;
`;

const SearchField = styled("sp-textfield")`
  width: 280px;
  min-width: 0;
`;

const Cards = styled.div`
  margin-top: 10px;
`;

// Either source may send either form of a project record.
export function projectIdOf(project) {
  return project.project_id || project.id;
}

export function projectNameOf(project) {
  return project.project_name || project.name;
}

// `loading` and `failure` (a text) stand in place of the cards; `onRetry` asks again.
export function ProjectList({
  projects,
  loading,
  failure,
  onRetry,
  filter,
  search,
  onFilter,
  onSearch,
  onProjectClick,
}) {
  const { t } = useTranslation();
  const keyboard = useRef(null);
  const keys = useListKeys({
    name: t("projects-list"),
    count: projects.length,
    firstItem: projects[0],
    landing: true,
    page: () => keyboard.current?.rowsPerPage(),
    scrollToRow: (index) => keyboard.current?.scrollToRow(index),
  });
  // The same drawing while the handler stays: a key press then draws only the rows it changed.
  const renderRow = useCallback(
    (project) => (
      <Card id={projectIdOf(project)} onClick={onProjectClick}>
        {projectNameOf(project)}
      </Card>
    ),
    [onProjectClick],
  );
  return (
    <div>
      <RecentAssets />
      <Controls>
        <WC onChange={onFilter}>
          <sp-picker
            quiet
            label={t("my-projects")}
            value={filter}
            style={{ "--swc-menu-width": FILTER_MENU_WIDTH }}
          >
            <sp-menu-item value={ProjectFilter.ALL}>{t("all-projects")}</sp-menu-item>
            <sp-menu-item value={ProjectFilter.MY}>{t("my-projects")}</sp-menu-item>
          </sp-picker>
        </WC>
        <WC onInput={onSearch} style={{ minWidth: 0 }}>
          <SearchField type="search" placeholder={fixedLabels.SEARCH} value={search} />
        </WC>
      </Controls>
      <Cards data-section="projects">
        <VirtualRows
          items={projects}
          estimateSize={CARD_HEIGHT}
          listProps={keys.listProps}
          rowProps={keys.rowAttributes}
          activeIndex={keys.activeIndex}
          keyboard={keyboard}
          renderRow={renderRow}
        />
        {loading ? <ListBusy /> : null}
        {failure ? <ListFailure message={failure} onRetry={onRetry} /> : null}
      </Cards>
    </div>
  );
}
