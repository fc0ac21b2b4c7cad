// The age of a date-time as a short text ("5 minutes ago"). A month counts four weeks and a year
// 52 weeks; the number is rounded, halves upwards, and a future time gives a negative number.
import { i18n } from "../../i18n/index.js";
import { fixedLabels } from "../../i18n/fixedLabels.js";

export function timeAgo(time, t = i18n.t.bind(i18n)) {
  const seconds = (Date.now() - new Date(time).getTime()) / 1000;
  const minutes = seconds / 60;
  const hours = minutes / 60;
  const days = hours / 24;
  const weeks = days / 7;
  const months = weeks / 4;
  const years = weeks / 52;

  let number;
  let unit;
  if (seconds < 60) [number, unit] = [seconds, "seconds"];
  else if (minutes < 60) [number, unit] = [minutes, "minutes"];
  else if (hours < 24) [number, unit] = [hours, "hours"];
  else if (days < 30) [number, unit] = [days, "days"];
  else if (weeks < 12) [number, unit] = [weeks, "weeks"];
  else if (months < 12) [number, unit] = [months, "months"];
  else [number, unit] = [years, "years"];

  // `+ 0` turns the -0 that rounding gives for -0.5 < x < 0 into 0.
  return `${Math.round(number) + 0} ${t(unit)} ${fixedLabels.AGO}`;
}
