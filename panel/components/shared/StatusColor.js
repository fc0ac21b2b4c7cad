// Border colours of the status boxes, by the situation each box reports.
export const StatusColor = {
  CheckedOutByOther: "#E68619",
  CreateWorkspace: "rgb(44,89,195)",
  Error: "red",
  Info: "orange",
  Success: "rgb(53,158,125)",
};

// A box given no colour takes the host's widget-hover colour.
export const DEFAULT_BORDER = "var(--uxp-host-widget-hover-background-color)";
