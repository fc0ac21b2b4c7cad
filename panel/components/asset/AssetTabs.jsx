// The asset view's tab bar, Comments and Versions, over the chosen tab's content. A tab list for
// the keyboard: one Tab stop, the chosen tab; Left and Right (Home, End) choose the other tab.
import styled from "styled-components";
import { fixedLabels } from "../../i18n/fixedLabels.js";
import { Tab, TabBar } from "./assetViewStyles.js";

const TABS = [fixedLabels.COMMENTS_TAB, fixedLabels.VERSIONS_TAB];
const PANEL_ID = "asset-tab-panel";
const tabId = (tab) => `${tab.toLowerCase()}-tab`;

const Panel = styled.div`
  outline: none;
`;

function tabAfter(key, selected) {
  const at = TABS.indexOf(selected);
  switch (key) {
    case "ArrowRight":
      return TABS[(at + 1) % TABS.length];
    case "ArrowLeft":
      return TABS[(at - 1 + TABS.length) % TABS.length];
    case "Home":
      return TABS[0];
    case "End":
      return TABS[TABS.length - 1];
    default:
      return null;
  }
}

export function AssetTabs({ selected, onSelect, children }) {
  function onKeyDown(event) {
    const next = tabAfter(event.key, selected);
    if (!next) return;
    event.preventDefault();
    onSelect(next);
    document.getElementById(tabId(next))?.focus();
  }

  return (
    <>
      <TabBar role="tablist" onKeyDown={onKeyDown}>
        {TABS.map((tab) => (
          <Tab
            key={tab}
            id={tabId(tab)}
            role="tab"
            aria-selected={selected === tab}
            aria-controls={PANEL_ID}
            tabIndex={selected === tab ? 0 : -1}
            $active={selected === tab}
            onClick={() => onSelect(tab)}
          >
            {tab}
          </Tab>
        ))}
      </TabBar>
      <Panel role="tabpanel" id={PANEL_ID} aria-labelledby={tabId(selected)}>
        {children}
      </Panel>
    </>
  );
}
