// Fetches a picture (a thumbnail or a cover) as bytes. Unlike the JSON client this one looks at
// the status: only a 200 answer is a picture; any other answer gives null. A transport failure
// rejects, as the JSON client does.
export async function getPicture({ url, headers }) {
  const response = await fetch(url, { method: "GET", headers });
  if (response.status !== 200) return null;
  return response.blob();
}
