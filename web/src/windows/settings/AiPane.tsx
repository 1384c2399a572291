// The firm's AI use this period, on the focus case's firm.
import { useQuery } from '@tanstack/react-query';

import type { AiUsage } from '../../service/contract';
import { openServicePage } from '../../service/windows';
import { caseFolderQueries } from '../../shared/caseFolder';
import { formatNumber } from '../../shared/format/format';
import { settingsQueries } from './data';
import { useFocusMatter } from './focusMatter';
import { PaneState, Row, Section } from './parts';
import { formatTokens, meterFill, meterTone, percentOf, periodText } from './rules';

export const ATTORNEY_ALLOWANCE = 4_000_000;
export const PARALEGAL_ALLOWANCE = 1_500_000;

const ALLOWANCE_HINT =
  `Counted in model tokens across every model Quorvane uses, on Quorvane’s own accounts. ${formatTokens(ATTORNEY_ALLOWANCE)} a month for each attorney seat and ${formatTokens(PARALEGAL_ALLOWANCE)} for each paralegal seat. Resets on the first of the month. When it and any purchased tokens are used up, AI analysis pauses; nothing else is affected.`;

export function AiPane({ matterId }: { matterId: string | null }) {
  const focus = useFocusMatter(matterId);
  if (focus.matterId === null) return <PaneState>{focus.loading ? 'Loading…' : 'No open cases'}</PaneState>;
  return <AiUse matterId={focus.matterId} />;
}

function AiUse({ matterId }: { matterId: string }) {
  const usage = useQuery(settingsQueries.aiUsage(matterId));
  const files = useQuery(caseFolderQueries.filesSettings(matterId));
  return (
    <div className="settings-pane">
      <Section
        title="Usage this period"
        actions={
          <button type="button" className="btn" onClick={() => void openServicePage('/usage').catch(() => undefined)}>
            Usage on the web…
          </button>
        }
      >
        {usage.data && <Allowance usage={usage.data} />}
      </Section>
      <Section title="By person">{usage.data && <ByPerson usage={usage.data} />}</Section>
      {files.data && (
        <Section title="Firm drive">
          <Row label="AI can read firm-drive files" hint="Set by an administrator in Settings › Files.">
            <span className="settings-inline">
              <input type="checkbox" role="switch" className="switch" aria-label="AI can read firm-drive files" checked={files.data.aiOnLocalFiles} disabled readOnly />
              {files.data.aiOnLocalFiles ? 'On · Files' : 'Off · Files'}
            </span>
          </Row>
        </Section>
      )}
    </div>
  );
}

function Allowance({ usage }: { usage: AiUsage }) {
  const fill = meterFill(usage.usedFromAllowance, usage.allowance);
  const share = usage.allowance > 0 ? usage.usedFromAllowance / usage.allowance : 0;
  return (
    <>
      <Row label="Period">{periodText(usage.periodStart, usage.periodEnd)}</Row>
      <Row label={usage.firstMonth ? 'First-month allowance' : 'Allowance used'} hint={ALLOWANCE_HINT}>
        <div className="ai-meter-row">
          <span className="settings-inline">
            {`${formatTokens(usage.usedFromAllowance)} of ${formatTokens(usage.allowance)} · ${percentOf(usage.usedFromAllowance, usage.allowance)}%`}
            {usage.unlimited && <span className="pill violet">Unlimited</span>}
          </span>
          <div className="ai-meter" role="meter" aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(fill * 100)} aria-label="Allowance used">
            <div className={`ai-meter-fill ${meterTone(share)}`} style={{ width: `${fill * 100}%` }} />
          </div>
        </div>
      </Row>
      <Row label="Purchased tokens" hint="Bought on top of the allowance. They do not reset.">
        {formatTokens(usage.topUpTokens)}
      </Row>
    </>
  );
}

function seatName(seat: string | null): string {
  if (seat === 'ATTORNEY') return 'Attorney';
  if (seat === 'PARALEGAL') return 'Paralegal';
  return '—';
}

function ByPerson({ usage }: { usage: AiUsage }) {
  const rows = [...usage.byPerson].sort((a, b) => b.tokens - a.tokens);
  if (rows.length === 0) return <p className="settings-empty">No AI use this period</p>;
  const sum = rows.reduce((total, row) => total + row.tokens, 0);
  return (
    <table className="settings-table" aria-label="AI use by person">
      <thead>
        <tr>
          <th>Person</th>
          <th>Seat</th>
          <th className="num">Tokens</th>
          <th>Share</th>
        </tr>
      </thead>
      <tbody>
        {rows.map((row, index) => {
          const percent = percentOf(row.tokens, sum);
          return (
            <tr key={row.userId ?? `row-${index}`}>
              <td>{row.name}</td>
              <td>{seatName(row.seat)}</td>
              <td className="num" title={formatNumber(row.tokens)}>
                {formatTokens(row.tokens)}
              </td>
              <td>
                <span className="share">
                  <span className="share-bar">
                    <span style={{ width: `${percent}%` }} />
                  </span>
                  {percent}%
                </span>
              </td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}
