// The kit's later part, run once the panel's first screen is painted: the elements that only the
// screens after the login put on screen. What it shares with the first part runs there, once.
import "@spectrum-web-components/button-group/sp-button-group.js";
import "@spectrum-web-components/action-button/sp-action-button.js";
import "@spectrum-web-components/picker/sp-picker.js";
import "@spectrum-web-components/menu/sp-menu.js";
import "@spectrum-web-components/menu/sp-menu-item.js";
import "@spectrum-web-components/link/sp-link.js";
import "@spectrum-web-components/divider/sp-divider.js";
