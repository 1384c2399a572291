import { clockText } from '../../shared/readIn/dates';
import { figuresOf, pleadedShare, whereLine, type Look, type Side } from './rules';
import { StepFrame } from './StepFrame';

export interface RevealStepProps {
  name: string;
  caseNumber: string;
  court: string;
  took: number;
  look: Look;
  side: Side;
  sample: boolean;
  busy: boolean;
  problem: string | null;
  onWatchAgain(): void;
  onOpen(): void;
}

function Tag({ children }: { children: string }) {
  return <span className="ri-tag">{children}</span>;
}

function Claims({ look, side }: { look: Look; side: Side }) {
  return (
    <section className="nc-card nc-section">
      <h2>
        {side === 'PLAINTIFF' ? 'What You Must Prove' : 'What They Must Prove'} <Tag>Needs review</Tag>
      </h2>
      <p className="nc-hint">
        Each claim's elements as the reading found them, with the paragraphs that plead them. Backed by evidence: 0 until documents are
        added and read.
      </p>
      {look.claims.length === 0 && <p className="nc-muted">No claims found</p>}
      {look.claims.map((claim, at) => {
        const { pleaded, elements } = pleadedShare(claim);
        return (
          <div key={at} className="nc-claim">
            <div className="nc-claim-head">
              <strong>Count {claim.number}</strong> <span>{claim.title}</span>
            </div>
            <div className="nc-muted">
              Pleaded {pleaded}/{elements} · Evidence 0
            </div>
            <div className="nc-bar" aria-hidden>
              <span style={{ width: `${elements === 0 ? 0 : (pleaded / elements) * 100}%` }} />
            </div>
            {claim.against.length > 0 && <div className="nc-muted">Against {claim.against.join(', ')}</div>}
          </div>
        );
      })}
    </section>
  );
}

function Findings({ look, side }: { look: Look; side: Side }) {
  return (
    <section className="nc-card nc-section">
      <h2>
        {side === 'PLAINTIFF' ? 'Gaps in the Pleading' : 'Where It’s Thin'} <Tag>By rule</Tag>
      </h2>
      <p className="nc-hint">
        Found by rule from the pleading's own text: elements no paragraph pleads, allegations on information and belief, damages elements
        with no figure. Whether any of it matters is for the attorney.
      </p>
      {look.look.length === 0 && <p className="nc-muted">Nothing flagged</p>}
      {look.look.map((finding, at) => (
        <div key={at} className="nc-finding">
          <span className={`dot ${finding.tone}`} role="img" aria-label={finding.tone === 'red' ? 'Red' : 'Amber'} />
          <div className="nc-finding-text">
            <strong>{finding.title}</strong>
            <span className="nc-hint">{finding.detail}</span>
          </div>
          <span className="nc-muted">{finding.where}</span>
        </div>
      ))}
    </section>
  );
}

function Sums({ look }: { look: Look }) {
  const sought = look.sought;
  return (
    <section className="nc-card nc-section">
      <h2>
        Sums <Tag>By rule</Tag>
      </h2>
      {look.money.length === 0 && <p className="nc-muted">None stated</p>}
      {look.money.map((sum, at) => {
        const isSought = sought !== null && sum.amount === sought.amount && sum.paragraph === sought.paragraph;
        return (
          <div key={at} className={isSought ? 'nc-sum sought' : 'nc-sum'}>
            <span>{sum.amount}</span>
            <span className="nc-muted">¶{sum.paragraph}</span>
            {isSought && <span className="pill brand">Sought</span>}
          </div>
        );
      })}
    </section>
  );
}

export function RevealStep({ name, caseNumber, court, took, look, side, sample, busy, problem, onWatchAgain, onOpen }: RevealStepProps) {
  const where = whereLine({ caseNumber, court });
  return (
    <StepFrame
      heading="Your Case"
      problem={problem}
      actions={
        <>
          {sample && (
            <button type="button" className="btn" disabled={busy} onClick={onWatchAgain}>
              Watch Again
            </button>
          )}
          <button type="button" className="btn primary" disabled={busy} onClick={onOpen}>
            {busy ? 'Opening…' : 'Open Case'}
          </button>
        </>
      }
    >
      <div className="nc-reveal-title selectable">
        <h2 className="nc-case-name">{name}</h2>
        {where && <div className="nc-muted">{where}</div>}
        <div className="nc-muted">Read in {clockText(took)}</div>
      </div>
      <div className="nc-figures">
        {figuresOf(look).map((figure) => (
          <div key={figure.label} className="nc-card nc-figure">
            <strong title={figure.value}>{figure.value}</strong>
            <span className="nc-muted">{figure.label}</span>
          </div>
        ))}
      </div>
      <div className="nc-reveal-columns selectable">
        <Claims look={look} side={side} />
        <div className="nc-reveal-side">
          <Findings look={look} side={side} />
          <Sums look={look} />
        </div>
      </div>
    </StepFrame>
  );
}
