// The welcome screen as markup, written by the page build into the bootstrap page, so that the first
// screen is drawn as soon as the page is, while the scripts still load. It is the panel's own
// Welcome view in the panel's root inside a theme root, as the plugin host shows it, with the styles
// its styled views make; the kit's elements in it look as they will once the kit has run
// (resources/page/first-screen.css). The page takes it away when the panel draws its own.
import { renderToStaticMarkup } from "react-dom/server";
import { I18nextProvider } from "react-i18next";
import { ServerStyleSheet } from "styled-components";
import { createI18n } from "../i18n/createI18n.js";
import { PANEL_ROOT_STYLE } from "../controllers/PanelController.jsx";
import { Welcome } from "../components/start/Welcome.jsx";

// The theme root as the plugin host makes it (photoshop/uxp.js), marked as drawn ahead.
function FirstScreen({ css }) {
  return (
    <sp-theme theme="spectrum" scale="medium" color="dark" data-first-screen="">
      {/* A plain style element: the panel's styling library must not take it for its own. */}
      {css === undefined ? null : <style dangerouslySetInnerHTML={{ __html: css }} />}
      <div style={PANEL_ROOT_STYLE}>
        <I18nextProvider i18n={createI18n()}>
          <Welcome onContinue={() => {}} />
        </I18nextProvider>
      </div>
    </sp-theme>
  );
}

export function firstScreenMarkup() {
  const sheet = new ServerStyleSheet();
  try {
    // The first rendering collects the styles, the second writes them in.
    renderToStaticMarkup(sheet.collectStyles(<FirstScreen />));
    return renderToStaticMarkup(<FirstScreen css={sheet.instance.toString()} />);
  } finally {
    sheet.seal();
  }
}
