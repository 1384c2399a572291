import type { LucideIcon } from 'lucide-react';

export interface PlaceholderProps {
  title: string;
  phase: number;
  icon?: LucideIcon;
}

/** What a tab shows for an area or item kind whose view is not there. */
export function Placeholder({ title, phase, icon: Icon }: PlaceholderProps) {
  return (
    <div className="view-placeholder">
      {Icon && <Icon aria-hidden />}
      <h2>{title}</h2>
      <span className="pill slate">Phase {phase}</span>
    </div>
  );
}
