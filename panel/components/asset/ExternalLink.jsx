// The external-link sign that opens a page of the DAM web interface in the system browser, with the
// tip "Open in Tesmar DAM", which is also its name for a screen reader. An address that is not
// http, https or mailto shows the sign unlinked. `inRow`: the link of a keyboard list's row, which
// Return on the row follows (hooks/useListKeys.js), so it is no Tab stop of its own.
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { Tooltip } from "../shared/Tooltip.jsx";
import { ExternalLinkIcon } from "../../icons/ExternalLinkIcon.jsx";
import { linkable } from "../../api/webPages.js";
import { focusRing } from "../shared/focusRing.js";
import { OPENS } from "../../hooks/useListKeys.js";

const Link = styled.a`
  display: inline-flex;
  align-items: center;
  color: var(--uxp-host-text-color);
  ${focusRing}
`;

export function ExternalLink({ href, top = false, inRow = false }) {
  const { t } = useTranslation();
  const link = linkable(href);
  return (
    <Tooltip
      tip={t("open-in-dam")}
      top={top}
      content={
        <Link
          href={link}
          aria-label={link ? t("open-in-dam") : undefined}
          tabIndex={link && inRow ? -1 : undefined}
          {...(link && inRow ? OPENS : {})}
        >
          <ExternalLinkIcon />
        </Link>
      }
    />
  );
}
