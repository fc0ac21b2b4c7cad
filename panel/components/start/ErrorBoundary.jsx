// Catches a view that fails while drawing, so the user sees what happened instead of an empty
// panel, and can start again from the login: the store is cleared and a fresh root view is drawn.
import { Component } from "react";
import { useTranslation } from "react-i18next";
import styled from "styled-components";

const Notice = styled.div`
  color: var(--uxp-host-text-color);
  overflow-wrap: anywhere;

  > h1 {
    font-size: 24px;
    margin: 10px 0 16px;
  }
  > p {
    font-size: 14px;
    margin: 0 0 16px;
    white-space: pre-wrap;
  }
`;

export class ErrorBoundary extends Component {
  constructor(props) {
    super(props);
    this.state = { hasError: false, returned: false, message: null };
  }

  static getDerivedStateFromError(error) {
    return { hasError: true, message: error && error.message ? String(error.message) : null };
  }

  componentDidCatch(error, info) {
    console.error(error, info && info.componentStack);
  }

  returnToLogin = () => {
    this.props.onReturn();
    this.setState({ returned: true });
  };

  render() {
    const { hasError, returned, message } = this.state;
    if (returned) return this.props.fresh();
    if (!hasError) return this.props.children;
    return <FailureNotice message={message} onReturn={this.returnToLogin} />;
  }
}

function FailureNotice({ message, onReturn }) {
  const { t } = useTranslation();
  return (
    <Notice role="alert">
      <h1>{t("something-went-wrong")}</h1>
      {message ? <p>{message}</p> : null}
      <button type="button" onClick={onReturn} data-focus-landing="">
        {t("return-to-login")}
      </button>
    </Notice>
  );
}
