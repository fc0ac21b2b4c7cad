// Entry of the panel bundle: installs the global styles, sets up localisation, creates the store
// (whose session, when it ends, is no longer kept for the next start) and hands the panel and the
// About command to the plugin host. The imports run in this order.
import "./globalStyle.js";
import "./i18n/index.js";
import { store } from "./store/index.js";
import { Provider } from "react-redux";
import { entrypoints } from "uxp";
import { PanelController } from "./controllers/PanelController.jsx";
import { CommandController } from "./controllers/CommandController.jsx";
import { About } from "./components/About.jsx";
import { TesmarDAM } from "./panels/TesmarDAM.jsx";
import { forgetKeptSessionWhenSessionEnds } from "./keptSession/followSessionEnd.js";

forgetKeptSessionWhenSessionEnds(store);

const aboutController = new CommandController(({ dialog }) => <About dialog={dialog} />, {
  id: "showAbout",
  title: "About Tesmar DAM Plugin",
  size: { width: 480, height: 480 },
});

const panelController = PanelController(
  <Provider store={store}>
    <TesmarDAM />
  </Provider>,
  {},
);

entrypoints.setup({
  plugin: {
    create() {},
    destroy() {},
  },
  commands: {
    showAbout: aboutController,
  },
  panels: {
    tesmardam: panelController,
  },
});
