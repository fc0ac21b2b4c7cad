// Which element (place) of a windowed list shows which item. A row that stays in the window keeps
// its place; a row that comes in takes the lowest place no staying row holds, which is one a
// leaving row gave up while there is one. A scroll step thus reuses the elements it has instead
// of dropping some and building others.
export function assignPlaces(previous, indexes) {
  const places = new Map();
  const taken = new Set();
  for (const index of indexes) {
    if (!previous.has(index)) continue;
    places.set(index, previous.get(index));
    taken.add(previous.get(index));
  }
  let next = 0;
  for (const index of indexes) {
    if (places.has(index)) continue;
    while (taken.has(next)) next += 1;
    places.set(index, next);
    taken.add(next);
  }
  return places;
}
