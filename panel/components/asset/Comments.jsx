// The Comments tab: the asset's comments with one level of replies, refreshed from the asset
// server once when the tab opens, with a busy line while that is on its way. Everything in them is
// shown as text. A refresh that fails keeps the comments that came with the asset and says so,
// with a way to try again.
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import styled from "styled-components";
import { getDAMHeaders } from "../../api/headers.js";
import { Service, answerOrError, explainFailure } from "../../api/answers.js";
import { LOGGED_OUT, loggingOut } from "../../api/sessionExpiry.js";
import { useAppDispatch } from "../../store/hooks.js";
import { ListBusy, ListFailure } from "../shared/ListNotices.jsx";
import { formatRelative } from "../../domain/depotPath.js";
import { isRecord } from "../../shared/isRecord.js";
import { isDateTime } from "../../shared/isDateTime.js";
import { asText } from "../../shared/asText.js";
import { useStoreFields } from "../../hooks/useStoreFields.js";
import { Avatar } from "../shared/Avatar.jsx";
import { CommentTime } from "../shared/CommentTime.jsx";
import { useListKeys } from "../../hooks/useListKeys.js";

const Box = styled.div`
  margin: 10px 0;
  padding: 10px;
  border: 1px solid #3e3e3e;
  border-radius: 4px;
  background-color: #3e3e3e;
`;

const Byline = styled.div`
  display: flex;
  flex-direction: row;
  align-items: center;
  gap: 8px;
  margin-left: ${({ $reply }) => ($reply ? "calc(2rem + 10px)" : "0")};

  > sp-heading,
  > sp-body {
    margin: 0;
  }
`;

const Text = styled.div`
  margin: 6px 0 0 ${({ $reply }) => ($reply ? "50px" : "12px")};
  white-space: pre-wrap;
  overflow-wrap: anywhere;
  font-size: var(--uxp-host-font-size);
  color: var(--uxp-host-text-color);
`;

function CommentBox({ comment, reply = false, children }) {
  const author = isRecord(comment.author) ? asText(comment.author.id) : "";
  return (
    <Box data-comment={reply ? "reply" : "comment"}>
      <Byline $reply={reply}>
        <Avatar initials={author.charAt(0)} />
        <sp-heading size="XXS">{author}</sp-heading>
        {isDateTime(comment.created_at) ? <CommentTime time={comment.created_at} /> : null}
      </Byline>
      <Text $reply={reply}>{asText(comment.content)}</Text>
      {children}
    </Box>
  );
}

const recordsOf = (list) => (Array.isArray(list) ? list.filter(isRecord) : []);

const STORE_FIELDS = [
  "comments",
  "damUrl",
  "account_key",
  "project_id",
  "repository_id",
  "stream",
  "file",
];

export function Comments() {
  const { t } = useTranslation();
  const {
    comments: stored,
    damUrl,
    account_key,
    project_id,
    repository_id,
    stream,
    file,
  } = useStoreFields(STORE_FIELDS);
  const dispatch = useAppDispatch();
  const [comments, setComments] = useState(stored);
  const [failure, setFailure] = useState(null);
  const [refreshing, setRefreshing] = useState(false);

  async function refresh() {
    setFailure(null);
    setRefreshing(true);
    const answer = await answerOrError(
      loggingOut.folderListing(dispatch, {
        damUrl,
        headers: getDAMHeaders({ account_key }),
        project: project_id,
        collection: repository_id,
        path: formatRelative(stream, file),
      }),
    );
    if (answer === LOGGED_OUT) return;
    setRefreshing(false);
    if (isRecord(answer) && Array.isArray(answer.all_comments)) setComments(answer.all_comments);
    else setFailure(explainFailure(t, "comments-not-loaded", answer, Service.DAM));
  }

  useEffect(() => {
    refresh();
    // Once, when the tab opens.
  }, []);

  let notice = null;
  if (refreshing) notice = <ListBusy message={t("refreshing-comments")} />;
  else if (failure) notice = <ListFailure message={failure} onRetry={refresh} />;
  const list = recordsOf(comments);
  const keys = useListKeys({ name: t("comments-list"), count: list.length, firstItem: list[0] });
  if (list.length === 0) {
    return notice ?? <sp-body>{t("no-comments")}</sp-body>;
  }
  return (
    <div data-comments="">
      {notice}
      <div {...keys.listProps}>
        {list.map((comment, index) => (
          <div key={comment.id ?? index} {...keys.rowProps(index)}>
            <CommentBox comment={comment}>
              {recordsOf(comment.comments).map((reply, replyIndex) => (
                <CommentBox key={reply.id ?? replyIndex} comment={reply} reply />
              ))}
            </CommentBox>
          </div>
        ))}
      </div>
    </div>
  );
}
