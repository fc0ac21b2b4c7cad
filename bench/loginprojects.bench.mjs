// From the press of "Log in" to the projects browser painted, on the real program in a real window
// (Xvfb) against the services simulator: the welcome is passed and the login form filled as soon as
// each shows, as a quick person would, so the screens after the login may still be loading.
// "Painted": the first task after the animation frame that draws the projects screen. Prints
// median and worst per build; `--build LABEL=FOLDER` more than once compares builds run in turn.
//   node bench/loginprojects.bench.mjs [--runs N] [--build before=../before/dist --build after=dist]
//   (needs `make dist`; run in a network namespace)
import { startPanel } from "../tests/e2e/harness/panelprocess.mjs";
import { PanelSession, screenSelector } from "../tests/e2e/harness/panelflows.mjs";
import { startXvfb } from "../tests/e2e/harness/xvfb.mjs";
import { ensureNetworkLink } from "../tests/e2e/harness/networklink.mjs";
import { startSimulator } from "../simulator/simulator.mjs";
import { summary } from "./figures.mjs";
import { buildsFromArguments, orderOfRun, runsFromArguments } from "./builds.mjs";

const RUNS = runsFromArguments(9);
const BUILDS = buildsFromArguments();

// Set up in the page right before the press: the time from the next click to the projects painted.
const WATCH_LOGIN = `(() => {
  window.loginToProjects = new Promise((resolve) => {
    let pressed = 0;
    document.addEventListener("click", () => (pressed = pressed || performance.now()), true);
    new MutationObserver((changes, observer) => {
      if (!pressed || !document.querySelector('${screenSelector("projects")}')) return;
      observer.disconnect();
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - pressed)));
    }).observe(document.body, { childList: true, subtree: true });
  });
})()`;

async function measure({ simulator, xvfb, ownsNetworkLink }, build) {
  const panel = await startPanel({ display: xvfb.display, programFolder: build.folder });
  const session = new PanelSession({
    simulator,
    xvfb,
    panel,
    ownsNetworkLink,
    ownsServices: false,
  });
  try {
    await session.passWelcome();
    const { url, user, password } = simulator.demoLogin;
    const login = screenSelector("login");
    await session.type(`${login} sp-textfield[placeholder="DAM URL"]`, url);
    await session.type(`${login} sp-textfield[placeholder="User"]`, user);
    await session.type(`${login} sp-textfield[placeholder="Password"]`, password);
    await panel.evaluate(WATCH_LOGIN);
    await session.clickButton("Log in");
    return Math.round(await panel.evaluate("window.loginToProjects"));
  } finally {
    await session.stop();
  }
}

const ownsNetworkLink = ensureNetworkLink();
const simulator = await startSimulator({ damPort: 0 });
const xvfb = await startXvfb();
const times = new Map(BUILDS.map((build) => [build.label, []]));
try {
  for (let run = 0; run < RUNS; run += 1) {
    for (const build of orderOfRun(BUILDS, run)) {
      times.get(build.label).push(await measure({ simulator, xvfb, ownsNetworkLink }, build));
    }
  }
} finally {
  await xvfb.stop();
  await simulator.close();
}

console.log(`${RUNS} runs of each build, in turn`);
const table = {};
for (const [label, runs] of times) {
  table[`${label}: "Log in" pressed to projects painted (ms)`] = {
    ...summary(runs),
    runs: runs.join(" "),
  };
}
console.table(table);
