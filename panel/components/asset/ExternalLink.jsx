// The external-link sign that opens a page of the DAM web interface in the system browser, with the
// tip "Open in Tesmar DAM". An address that is not http, https or mailto shows the sign unlinked.
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { Tooltip } from "../shared/Tooltip.jsx";
import { ExternalLinkIcon } from "../../icons/ExternalLinkIcon.jsx";
import { linkable } from "../../api/webPages.js";

const Link = styled.a`
  display: inline-flex;
  align-items: center;
  color: var(--uxp-host-text-color);
`;

export function ExternalLink({ href, top = false }) {
  const { t } = useTranslation();
  return (
    <Tooltip
      tip={t("open-in-dam")}
      top={top}
      content={
        <Link href={linkable(href)}>
          <ExternalLinkIcon />
        </Link>
      }
    />
  );
}
