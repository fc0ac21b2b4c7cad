// The asset view's menu behind the "more" sign at the right of its header. Its one entry logs the
// user out; the list stays open until the sign is clicked again or an entry is chosen. From the
// keyboard the sign is a button (without aria-haspopup, which this engine gives screen readers as a
// combo box): Return, Space or Down opens the menu on its first entry,
// Up and Down move between entries, Escape (or Tab) closes it and gives the focus back to the sign.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { useAppDispatch } from "../../store/hooks.js";
import { clearAll } from "../../store/actions.js";
import { MoreIcon } from "../../icons/MoreIcon.jsx";
import { focusRing } from "../shared/focusRing.js";

const Anchor = styled.div`
  position: relative;
`;

const Toggle = styled.button`
  display: flex;
  align-items: center;
  justify-content: center;
  width: 28px;
  height: 28px;
  margin: 0;
  padding: 0;
  border: none;
  border-radius: 4px;
  font: inherit;
  cursor: pointer;
  color: var(--uxp-host-text-color);
  background-color: ${({ $open }) =>
    $open ? "var(--uxp-host-widget-hover-background-color)" : "transparent"};
  ${focusRing}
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
  > li:hover,
  > li:focus {
    outline: none;
    background-color: var(--uxp-host-widget-hover-background-color);
  }
  > li:focus-visible {
    box-shadow: inset 0 0 0 2px var(--spectrum-focus-indicator-color, rgb(75, 156, 245));
  }
`;

export function KebabMenu() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  // Closed, or open with `byKeyboard` when the first entry is to take the focus.
  const [menu, setMenu] = useState({ open: false, byKeyboard: false });
  const toggle = useRef(null);
  const list = useRef(null);
  const { open } = menu;

  useEffect(() => {
    if (open && menu.byKeyboard) list.current?.querySelector('[role="menuitem"]')?.focus();
  }, [open, menu.byKeyboard]);

  function close({ refocus }) {
    setMenu({ open: false, byKeyboard: false });
    if (refocus) toggle.current?.focus();
  }

  function logOut() {
    dispatch(clearAll());
    setMenu({ open: false, byKeyboard: false });
  }

  function onToggleKeyDown(event) {
    if (event.key !== "ArrowDown" && event.key !== "ArrowUp") return;
    event.preventDefault();
    setMenu({ open: true, byKeyboard: true });
  }

  function onMenuKeyDown(event) {
    const items = [...list.current.querySelectorAll('[role="menuitem"]')];
    const at = items.indexOf(document.activeElement);
    switch (event.key) {
      case "Escape":
        event.preventDefault();
        close({ refocus: true });
        break;
      case "Tab":
        close({ refocus: false });
        break;
      case "ArrowDown":
      case "ArrowUp": {
        event.preventDefault();
        const step = event.key === "ArrowDown" ? 1 : -1;
        items[(at + step + items.length) % items.length]?.focus();
        break;
      }
      case "Enter":
      case " ":
        event.preventDefault();
        document.activeElement?.click();
        break;
      default:
    }
  }

  return (
    <Anchor>
      <Toggle
        ref={toggle}
        type="button"
        $open={open}
        id="kebab-menu"
        aria-label={t("asset-menu")}
        aria-expanded={open}
        onKeyDown={onToggleKeyDown}
        // A click from the keyboard (Return, Space) has no pointer position.
        onClick={(event) => setMenu({ open: !open, byKeyboard: event.detail === 0 })}
      >
        <MoreIcon />
      </Toggle>
      {open ? (
        <List ref={list} role="menu" aria-label={t("asset-menu")} onKeyDown={onMenuKeyDown}>
          <li id="logout-menu" role="menuitem" tabIndex={-1} onClick={logOut}>
            {t("logout")}
          </li>
        </List>
      ) : null}
    </Anchor>
  );
}
