// The asset view's menu behind the "more" sign at the right of its header. Its one entry logs the
// user out; the list stays open until the sign is clicked again or an entry is chosen.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { useAppDispatch } from "../../store/hooks.js";
import { clearAll } from "../../store/actions.js";
import { MoreIcon } from "../../icons/MoreIcon.jsx";

const Anchor = styled.div`
  position: relative;
`;

const Toggle = styled.div`
  display: flex;
  align-items: center;
  justify-content: center;
  width: 28px;
  height: 28px;
  border-radius: 4px;
  cursor: pointer;
  color: var(--uxp-host-text-color);
  background-color: ${({ $open }) =>
    $open ? "var(--uxp-host-widget-hover-background-color)" : "transparent"};
`;

const List = styled.ul`
  position: absolute;
  right: 0;
  top: 30px;
  z-index: 50;
  margin: 0;
  padding: 4px 0;
  list-style: none;
  border: 1px solid var(--uxp-host-widget-hover-background-color);
  border-radius: 4px;
  background-color: var(--uxp-host-border-color);
  box-shadow: 0 2px 6px rgba(0, 0, 0, 0.4);

  > li {
    padding: 6px 12px;
    cursor: pointer;
    font-size: var(--uxp-host-font-size);
    color: var(--uxp-host-text-color);
  }
  > li:hover {
    background-color: var(--uxp-host-widget-hover-background-color);
  }
`;

export function KebabMenu() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const [open, setOpen] = useState(false);

  function logOut() {
    dispatch(clearAll());
    setOpen(false);
  }

  return (
    <Anchor>
      <Toggle
        $open={open}
        id="kebab-menu"
        role="button"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        <MoreIcon />
      </Toggle>
      {open ? (
        <List>
          <li id="logout-menu" onClick={logOut}>
            {t("logout")}
          </li>
        </List>
      ) : null}
    </Anchor>
  );
}
