// Delivers the events of the web-component controls it holds: React does not attach its own
// handlers such as onChange to custom elements, so this wrapper listens on its element for the
// event named by each "on..." handler (onChange: "change") as it bubbles up from the control.
import { useEffect, useRef } from "react";

function handlerNameOf(eventType) {
  return `on${eventType.charAt(0).toUpperCase()}${eventType.slice(1)}`;
}

export function WC({ children, className, style, ...handlers }) {
  const element = useRef(null);
  // The newest handlers, so that the listeners installed once always call the current ones.
  const latest = useRef(handlers);
  latest.current = handlers;

  useEffect(() => {
    const types = Object.keys(latest.current)
      .filter((name) => name.startsWith("on") && name.length > 2)
      .map((name) => name.slice(2).toLowerCase());
    const deliver = (event) => {
      const handler = latest.current[handlerNameOf(event.type)];
      if (typeof handler === "function") handler(event);
    };
    const node = element.current;
    for (const type of types) node.addEventListener(type, deliver);
    return () => {
      for (const type of types) node.removeEventListener(type, deliver);
    };
  }, []);

  return (
    <div ref={element} className={className} style={style}>
      {children}
    </div>
  );
}
