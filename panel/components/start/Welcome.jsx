// The first screen of every panel start: a greeting and a button that leads on to the login.
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { WelcomeGraphic } from "../../icons/WelcomeGraphic.jsx";

const Row = styled.div`
  display: flex;
  flex-direction: row;
  flex-wrap: wrap;
`;

const Picture = styled.div`
  flex: none;
  padding: 10px;
`;

const Greeting = styled.div`
  display: flex;
  flex-direction: column;
  align-items: flex-start;
  flex: 1 1 240px;
  padding: 20px 0 0 12px;
  color: var(--uxp-host-text-color);

  > sp-heading {
    margin: 0 0 20px;
    font-size: 28px;
    font-weight: 700;
    line-height: 1.2;
  }
  > sp-body {
    margin: 0 0 20px;
    font-size: 16px;
    line-height: 1.4;
  }
`;

export function Welcome({ onContinue }) {
  const { t } = useTranslation();
  return (
    <Row data-screen="welcome">
      <Picture>
        <WelcomeGraphic />
      </Picture>
      <Greeting>
        <sp-heading>{t("welcome-title")}</sp-heading>
        <sp-body>{t("welcome-message")}</sp-body>
        <sp-button variant="secondary" onClick={onContinue}>
          {t("continue")}
        </sp-button>
      </Greeting>
    </Row>
  );
}
