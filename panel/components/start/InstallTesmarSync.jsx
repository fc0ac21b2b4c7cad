// Shown while the sync agent does not answer: the panel cannot work without it.
import { SyncAgentNotice } from "./SyncAgentNotice.jsx";

export function InstallTesmarSync() {
  return (
    <SyncAgentNotice
      screen="install"
      title="check-tesmar-sync"
      message="no-tesmar-sync-message"
      height={230}
    />
  );
}
