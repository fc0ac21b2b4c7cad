// Placeholder until the projects browser lands.
export const Projects = () => <sp-body data-screen="projects">Projects</sp-body>;
