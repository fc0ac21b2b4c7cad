// The Spectrum web components kit's first part, run before the panel's first screen: the engine
// supplements, the theme root in dark colour and medium scale, and the elements of the welcome and
// the login. The elements of the later screens are in kit-later-entry.js.
import "./chromium87-compat.js";
import "@spectrum-web-components/theme/sp-theme.js";
import "@spectrum-web-components/theme/theme-dark.js";
import "@spectrum-web-components/theme/scale-medium.js";
import "@spectrum-web-components/button/sp-button.js";
import "@spectrum-web-components/textfield/sp-textfield.js";
