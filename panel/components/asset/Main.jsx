// Placeholder until the asset view lands.
export const Main = () => <sp-body data-screen="asset">Asset</sp-body>;
