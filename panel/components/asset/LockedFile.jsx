// The notice that another user holds the lock on the asset, so the saved change cannot be
// registered: the progress box's frame without its spinner.
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { DEFAULT_BORDER } from "../shared/StatusColor.js";

const Box = styled.div`
  display: flex;
  align-items: center;
  gap: 8px;
  margin-top: 10px;
  padding: 10px;
  border: 2px solid ${DEFAULT_BORDER};
  border-radius: 5px;
  background-color: var(--uxp-host-border-color);

  > sp-body {
    margin: 0;
    font-size: 12px;
  }
`;

export function LockedFile() {
  const { t } = useTranslation();
  return (
    <Box data-locked-file="">
      <sp-body size="XS">{t("locked")}</sp-body>
    </Box>
  );
}
