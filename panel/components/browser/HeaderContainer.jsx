// The header of the collection list and of the collection contents: a back arrow and the title at
// the left, a link to the DAM's web page at the right, then what the caller adds and a separator.
import styled from "styled-components";
import { useTranslation } from "react-i18next";
import { Tooltip } from "../shared/Tooltip.jsx";
import { BackArrowIcon } from "../../icons/BackArrowIcon.jsx";
import { ExternalLinkIcon } from "../../icons/ExternalLinkIcon.jsx";
import { linkable } from "../../api/webPages.js";
import { useBackKeys } from "../../hooks/useBackKeys.js";
import { FALLBACK_LANDING } from "../../hooks/useFocusRescue.js";

const Row = styled.div`
  display: flex;
  align-items: center;
  justify-content: space-between;
`;

const Left = styled.div`
  display: flex;
  align-items: center;
  min-width: 0;
`;

const BackButton = styled("sp-action-button")`
  padding: 0;
  max-width: 32px;
  max-height: 32px;
  color: rgb(185, 185, 185);

  &:hover {
    color: white;
  }
`;

const Title = styled.div`
  margin-left: 4px;
  font-size: 18px;
  font-weight: 500;
  color: var(--uxp-host-text-color);
  overflow: hidden;
  text-overflow: ellipsis;
  white-space: nowrap;
`;

const Separator = styled.div`
  margin: 10px 0 20px;
  border-bottom: 2px solid grey;
`;

export function HeaderContainer({ title, onClick, url, children }) {
  const { t } = useTranslation();
  const link = linkable(url);
  useBackKeys(onClick);
  return (
    <div>
      <Row id="header-title">
        <Left>
          <BackButton quiet onClick={onClick} label={t("back")} {...FALLBACK_LANDING}>
            <BackArrowIcon slot="icon" />
          </BackButton>
          <Title>{title}</Title>
        </Left>
        {link ? (
          <Tooltip
            tip={t("open-in-dam")}
            content={
              <sp-link quiet href={link} label={t("open-in-dam")}>
                <ExternalLinkIcon />
              </sp-link>
            }
          />
        ) : null}
      </Row>
      {children}
      <Separator />
    </div>
  );
}
