// The shared status boxes and display pieces in the real window, drawn by the panel's own modules
// on a sheet above the panel: every box at a small and a large panel size, kept as screenshots and
// checked for content that overflows its box or the panel, and the tip shown under a real pointer.
import path from "node:path";
import * as esbuild from "esbuild";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startPanelSession } from "./harness/panelflows.mjs";
import { repoRoot } from "./harness/paths.mjs";

// The pieces, bundled for the page's engine as the panel bundle is, drawn into a sheet of their own.
async function sheetScript() {
  const { outputFiles } = await esbuild.build({
    stdin: {
      contents: `
        import { createRoot } from "react-dom/client";
        import { I18nextProvider } from "react-i18next";
        import { createI18n } from "./i18n/createI18n.js";
        import { DetailsArea } from "./components/shared/DetailsArea.jsx";
        import { Loader } from "./components/shared/Loader.jsx";
        import { Error } from "./components/shared/Error.jsx";
        import { Unsubmitted } from "./components/shared/Unsubmitted.jsx";
        import { ConfirmRevert } from "./components/shared/ConfirmRevert.jsx";
        import { UploadSuccess } from "./components/shared/UploadSuccess.jsx";
        import { CommentTime } from "./components/shared/CommentTime.jsx";
        import { Avatar } from "./components/shared/Avatar.jsx";
        import { Tooltip } from "./components/shared/Tooltip.jsx";
        import { StatusColor } from "./components/shared/StatusColor.js";

        const sheet = document.createElement("div");
        sheet.id = "pieces-sheet";
        sheet.style.cssText = "position: fixed; inset: 0; z-index: 10; overflow: auto; padding: 10px 20px;" +
          "background: var(--uxp-host-background-color)";
        document.querySelector("sp-theme").appendChild(sheet);
        const noop = () => {};
        createRoot(sheet).render(
          <I18nextProvider i18n={createI18n()}>
            <Loader message="Uploading changes to server..." />
            <Error onClick={noop} />
            <Unsubmitted file="//aurora_stream/vehicles/main/hero_car.blend" handleSubmit={noop} onRevert={noop} />
            <ConfirmRevert multipleFiles onCancel={noop} onRevert={noop} />
            <UploadSuccess />
            <DetailsArea title="Another user is changing this file" border={StatusColor.CheckedOutByOther}
              message="bob is working on this file. Your changes may be overwritten." />
            <div style={{ display: "flex", alignItems: "center", gap: "8px", marginTop: "20px" }}>
              <Avatar initials="b" />
              <CommentTime time={Date.now() - 3 * 3600 * 1000} />
              <span style={{ flex: 1 }} />
              <Tooltip tip="Open in Tesmar DAM" content={<a id="tip-left" href="#">Left tip</a>} />
              <span style={{ width: "40px" }} />
              <Tooltip top tip="Open in Tesmar DAM" content={<a id="tip-top" href="#">Top tip</a>} />
            </div>
          </I18nextProvider>,
        );`,
      resolveDir: path.join(repoRoot, "panel"),
      loader: "jsx",
    },
    bundle: true,
    format: "iife",
    jsx: "automatic",
    target: ["chrome87"],
    define: { "process.env.NODE_ENV": '"production"' },
    write: false,
  });
  return outputFiles[0].text;
}

describe.each([
  { width: 600, height: 400 },
  { width: 1200, height: 800 },
])("shared pieces at $width x $height", (size) => {
  let session;
  beforeAll(async () => {
    session = await startPanelSession({ size });
    await session.panel.evaluate(await sheetScript());
    await session.waitForElement("#pieces-sheet #avatar");
  });
  afterAll(async () => {
    await session?.stop();
  });

  it("draws every box whole inside the panel", async () => {
    await session.panel.screenshotPage(`shared-boxes-${size.width}x${size.height}`);
    const faults = await session.panel.evaluate(`(() => {
      const sheet = document.getElementById("pieces-sheet");
      const faults = [];
      if (sheet.scrollWidth > sheet.clientWidth) faults.push("sheet overflows sideways");
      for (const box of sheet.querySelectorAll("[data-details-area]")) {
        const outer = box.getBoundingClientRect();
        for (const part of box.querySelectorAll("sp-heading, sp-body, sp-button, svg")) {
          const inner = part.getBoundingClientRect();
          if (inner.left < outer.left || inner.right > outer.right || inner.bottom > outer.bottom) {
            faults.push(part.textContent.trim() + " leaves its box");
          }
        }
      }
      return faults;
    })()`);
    expect(faults).toEqual([]);
    expect(session.panel.pageExceptions).toEqual([]);
  });

  it.each([
    { id: "tip-left", side: "left" },
    { id: "tip-top", side: "top" },
  ])("shows the $side tip under the pointer, beside its content", async ({ id, side }) => {
    const { x, y } = await session.centreOf(`#${id}`);
    const { Input } = await session.panel.page();
    await Input.dispatchMouseEvent({ type: "mouseMoved", x, y });
    await session.waitForElement("[role=tooltip]");
    await session.panel.screenshotPage(`shared-tip-${side}-${size.width}x${size.height}`);
    const place = await session.panel.evaluate(`(() => {
      const tip = document.querySelector("[role=tooltip]").getBoundingClientRect();
      const content = document.getElementById("${id}").getBoundingClientRect();
      return {
        text: document.querySelector("[role=tooltip]").textContent,
        height: tip.height,
        rightGap: Math.round(tip.right - (${side === "top"} ? content.right : content.left)),
        centreGap: Math.round((tip.top + tip.bottom) / 2 - (${side === "top"} ? content.top : (content.top + content.bottom) / 2)),
      };
    })()`);
    expect(place).toEqual({
      text: "Open in Tesmar DAM",
      height: 14,
      rightGap: side === "top" ? 10 : -3,
      centreGap: side === "top" ? -5 : 0,
    });
    await Input.dispatchMouseEvent({ type: "mouseMoved", x: 1, y: 1 });
    await session.panel.waitForPage(`document.querySelector("[role=tooltip]") === null`);
  });
});
