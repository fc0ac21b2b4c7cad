// The file-type icons of file rows: a page with a folded corner, and for the kinds the panel knows
// the kind's short name across it. Drawn on a 48 x 48 grid, shown at 24 x 24 px and painted in the
// host theme's text colour whatever the drawing names.
const PAGE =
  "M10 4h19l11 11v27a2 2 0 0 1-2 2H10a2 2 0 0 1-2-2V6a2 2 0 0 1 2-2zm1 3v34h26V17h-9a1 1 0 0 1-1-1V7zm19 1.2V14h5.8z";

function FileTypeIcon({ label, kind }) {
  return (
    <svg
      width={24}
      height={24}
      viewBox="0 0 48 48"
      role="img"
      aria-label={kind}
      data-file-icon={kind}
      style={{ fill: "var(--uxp-host-text-color)", flex: "none" }}
    >
      <path d={PAGE} fillRule="evenodd" />
      {label ? (
        <>
          <rect x="2" y="23" width="34" height="14" rx="2" />
          <text
            x="19"
            y="34"
            textAnchor="middle"
            fontFamily="sans-serif"
            fontWeight="700"
            fontSize={label.length > 3 ? 9.5 : 11}
            style={{ fill: "var(--uxp-host-border-color)" }}
          >
            {label}
          </text>
        </>
      ) : null}
    </svg>
  );
}

const labelled = (label) => {
  const Icon = () => <FileTypeIcon label={label} kind={label} />;
  Icon.displayName = `${label}Icon`;
  return Icon;
};

export const PSDIcon = labelled("PSD");
export const JPGIcon = labelled("JPG");
export const SVGIcon = labelled("SVG");
export const PNGIcon = labelled("PNG");
export const AIIcon = labelled("AI");
export const GIFIcon = labelled("GIF");
export const TIFFIcon = labelled("TIFF");
export const BMPIcon = labelled("BMP");
export const RAWIcon = labelled("RAW");
export const MBIcon = labelled("MB");
export const MAIcon = labelled("MA");

export function FileIcon() {
  return <FileTypeIcon kind="file" />;
}
