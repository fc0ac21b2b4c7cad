// The age of a comment or version, as small subdued text.
import { useTranslation } from "react-i18next";
import { timeAgo } from "./timeAgo.js";

export function CommentTime({ time }) {
  const { t } = useTranslation();
  return (
    <sp-body size="XS" class="subdue" style={{ fontSize: "11px", margin: 0 }}>
      {timeAgo(time, t)}
    </sp-body>
  );
}
