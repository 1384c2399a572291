import { SAMPLE_PILL, SAMPLE_TOOLTIP, type Tone } from '../../../shared/authority/text';

const TONE_CLASS: Record<Tone, string> = { green: 'green', red: 'red', amber: 'amber', violet: 'violet', neutral: 'slate' };

export function Pill({ tone, children, title }: { tone: Tone; children: string; title?: string }) {
  return (
    <span className={`pill ${TONE_CLASS[tone]}`} title={title}>
      {children}
    </span>
  );
}

export function SamplePill() {
  return (
    <Pill tone="violet" title={SAMPLE_TOOLTIP}>
      {SAMPLE_PILL}
    </Pill>
  );
}
