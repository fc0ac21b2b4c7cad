// The Spectrum web components kit as the panel uses it: the theme root in dark colour and medium scale.
import "@spectrum-web-components/theme/sp-theme.js";
import "@spectrum-web-components/theme/theme-dark.js";
import "@spectrum-web-components/theme/scale-medium.js";
