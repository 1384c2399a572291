// The overview's small drawings: the completeness ring, the status bar of a count, the meter
// and the activity sparkline.
import type { Band, CountHealth } from '../../../service/contract';

const BAND_TONE: Record<Band, string> = { empty: 'slate', green: 'green', amber: 'amber', red: 'red' };

export function toneOf(band: Band): string {
  return BAND_TONE[band] ?? 'slate';
}

export function Ring({ ratio, band, size = 64 }: { ratio: number | null; band: Band; size?: number }) {
  const radius = size / 2 - 5;
  const length = 2 * Math.PI * radius;
  const filled = Math.max(0, Math.min(1, ratio ?? 0)) * length;
  return (
    <svg className={`ov-ring tone-${toneOf(band)}`} width={size} height={size} viewBox={`0 0 ${size} ${size}`} aria-hidden>
      <circle className="ov-ring-track" cx={size / 2} cy={size / 2} r={radius} />
      <circle
        className="ov-ring-fill"
        cx={size / 2}
        cy={size / 2}
        r={radius}
        strokeDasharray={`${filled} ${length}`}
        transform={`rotate(-90 ${size / 2} ${size / 2})`}
      />
    </svg>
  );
}

export const STATUS_ORDER = [
  ['SUPPORTED', 'green', 'Supported'],
  ['PARTIALLY_SUPPORTED', 'amber', 'Partly supported'],
  ['ATTORNEY_REVIEW', 'brand', 'Attorney review'],
  ['EVIDENCE_NEEDED', 'slate', 'Evidence needed'],
  ['CONTRADICTED', 'red', 'Contradicted'],
] as const;

export function StatusBar({ statuses, total }: { statuses: CountHealth['statuses']; total: number }) {
  return (
    <span className="ov-statusbar" aria-hidden>
      {STATUS_ORDER.map(([status, tone]) => {
        const count = statuses[status] ?? 0;
        return count > 0 && total > 0 ? <span key={status} className={`tone-${tone}`} style={{ flexGrow: count }} /> : null;
      })}
    </span>
  );
}

export function Meter({ ratio, tone }: { ratio: number | null; tone: string }) {
  const share = Math.max(0, Math.min(1, ratio ?? 0));
  return (
    <span className="ov-meter" aria-hidden>
      <span className={`tone-${tone}`} style={{ width: `${share * 100}%` }} />
    </span>
  );
}

export function Sparkline({ days, width = 120, height = 24 }: { days: readonly number[]; width?: number; height?: number }) {
  const top = Math.max(1, ...days);
  const step = days.length > 1 ? width / (days.length - 1) : width;
  const points = days.map((count, at) => `${(at * step).toFixed(1)},${(height - 2 - (count / top) * (height - 4)).toFixed(1)}`);
  return (
    <svg className="ov-spark" width={width} height={height} viewBox={`0 0 ${width} ${height}`} aria-hidden>
      <polyline points={points.join(' ')} />
    </svg>
  );
}
