// Whether the page has a network connection: the page's online state, re-read whenever the page
// reports going offline or online. It says nothing about the local sync agent.
import { useEffect, useState } from "react";

export function useNetwork() {
  const [online, setOnline] = useState(() => navigator.onLine);
  useEffect(() => {
    const update = () => setOnline(navigator.onLine);
    window.addEventListener("online", update);
    window.addEventListener("offline", update);
    // The state may have changed between the first drawing and this subscription.
    update();
    return () => {
      window.removeEventListener("online", update);
      window.removeEventListener("offline", update);
    };
  }, []);
  return online;
}
