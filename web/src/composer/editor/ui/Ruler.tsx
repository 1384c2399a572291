// The ruler over the paper: eighth-inch ticks, the inches numbered, the margins shaded and a stop
// at each margin's edge.
import type { CourtFormat } from '../../formats/courtFormat';
import './toolbar.css';

export const RULER_HEIGHT = 22;
const PX_PER_INCH = 96;

/** A tick's height for the `i`th eighth of an inch. */
export function tickHeight(eighth: number): number {
  if (eighth % 8 === 0) return 9;
  if (eighth % 4 === 0) return 6;
  if (eighth % 2 === 0) return 4;
  return 2;
}

export function Ruler({ format, zoom = 1 }: { format: Pick<CourtFormat, 'page' | 'margins'>; zoom?: number }) {
  const inch = PX_PER_INCH * zoom;
  const width = format.page.widthIn * inch;
  const eighths = Math.floor(format.page.widthIn * 8);
  const left = format.margins.leftIn * inch;
  const right = width - format.margins.rightIn * inch;
  const ticks = Array.from({ length: eighths + 1 }, (_, i) => i);
  return (
    <svg className="composer-ruler" width={width} height={RULER_HEIGHT} viewBox={`0 0 ${width} ${RULER_HEIGHT}`} aria-hidden>
      <rect className="composer-ruler-margin" x={0} y={0} width={left} height={RULER_HEIGHT} />
      <rect className="composer-ruler-margin" x={right} y={0} width={width - right} height={RULER_HEIGHT} />
      {ticks.map((i) => {
        const x = Math.min((i / 8) * inch, width - 0.5) + 0.5;
        const h = tickHeight(i);
        return <line key={i} className="composer-ruler-tick" x1={x} x2={x} y1={RULER_HEIGHT - h} y2={RULER_HEIGHT} />;
      })}
      {ticks.filter((i) => i % 8 === 0 && i > 0 && i / 8 < format.page.widthIn).map((i) => (
        <text key={`n${i}`} className="composer-ruler-label" x={(i / 8) * inch} y={10} textAnchor="middle">{i / 8}</text>
      ))}
      {[left, right].map((x, i) => (
        <path key={`s${i}`} className="composer-ruler-stop" d={`M ${x - 4} ${RULER_HEIGHT - 6} L ${x + 4} ${RULER_HEIGHT - 6} L ${x} ${RULER_HEIGHT} Z`} />
      ))}
    </svg>
  );
}
