// Shown while the sync agent answers with a version older than the panel supports.
import { SyncAgentNotice } from "./SyncAgentNotice.jsx";

export function UpgradeTesmarSync() {
  return (
    <SyncAgentNotice
      screen="upgrade"
      title="check-tesmar-sync-version"
      message="tesmar-sync-outdated-message"
      lead="you-can"
      height={200}
    />
  );
}
