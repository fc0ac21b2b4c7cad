import { describe, expect, it } from "vitest";
import { act, render, screen } from "@testing-library/react";
import { arrive, laterExport } from "./laterScreenStandIn.jsx";

// The module keeps what has arrived for the life of the page, as the first part does: one test
// walks the whole way, from nothing shown to the screens handed over and shown.
describe("a later screen's stand-in", () => {
  it("shows nothing until the later part hands its screens over, then the screen with its props", () => {
    const Projects = laterExport("Projects");
    const Main = laterExport("Main");
    const { container } = render(
      <>
        <Projects filter="mine" />
        <Main />
      </>,
    );
    expect(container).toBeEmptyDOMElement();

    act(() =>
      arrive({
        Projects: ({ filter }) => <div data-screen="projects">{filter}</div>,
        Main: () => <div data-screen="asset" />,
      }),
    );
    expect(screen.getByText("mine")).toHaveAttribute("data-screen", "projects");
    expect(container.querySelector('[data-screen="asset"]')).not.toBeNull();

    // A stand-in drawn after the arrival shows its screen at once.
    const Again = laterExport("Projects");
    render(<Again filter="all" />);
    expect(screen.getByText("all")).toHaveAttribute("data-screen", "projects");
  });
});
