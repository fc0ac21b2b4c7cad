// The screens that come after the login, with all that only they use: the build puts them in the
// panel bundle's later part, which the page runs once the first screen is painted. The first part
// has a stand-in for each (laterScreenStandIn.jsx) that shows the screen once this part has run.
export { Projects } from "./components/browser/Projects.jsx";
export { Main } from "./components/asset/Main.jsx";
