import { describe, expect, it } from 'vitest';

import type { CaptionReading, FirmChoice } from '../../service/contract';
import { SAMPLE_READING } from '../../shared/readIn/sampleReading';
import {
  EMPTY_FIELDS,
  NO_PARAGRAPHS,
  canContinue,
  canOpenForm,
  captionOutcome,
  derivedPrefix,
  detailChips,
  effectivePrefix,
  emptyForm,
  figuresOf,
  formRequest,
  lookOf,
  pleadedShare,
  pleadingRequest,
  prefixValid,
  startOf,
  typedPrefix,
  whereLine,
} from './rules';

const firm = (id: string, more: Partial<FirmChoice> = {}): FirmChoice => ({
  id,
  name: `Firm ${id}`,
  role: 'OWNER',
  canOpenCases: true,
  empty: false,
  practiceAreas: ['LITIGATION'],
  litigation: true,
  ...more,
});

describe('the start', () => {
  it.each([
    ['loading', undefined, false, 'loading'],
    ['two firms that can open cases', [firm('a'), firm('b')], false, 'ready:2:select'],
    ['one of two that can', [firm('a', { canOpenCases: false }), firm('b')], false, 'ready:1'],
    ['none that can', [firm('a', { canOpenCases: false })], false, 'refused'],
    ['no firms at all', [], false, 'refused'],
    ['a failed list', undefined, true, 'unreachable'],
  ] as const)('%s', (_, firms, failed, expected) => {
    const start = startOf(firms ? [...firms] : undefined, failed);
    const shown = start.kind === 'ready' ? `ready:${start.firms.length}${start.select ? ':select' : ''}` : start.kind;
    expect(shown).toBe(expected);
  });
});

describe('the evidence prefix', () => {
  it.each([
    [' acme & sons ', 'ACME'],
    ['7', '7X'],
    ['Abernathy-Vandersloot Holdings', 'ABERNATHYVAN'],
    ['Ødegaard Shipping', 'DEGAARD'],
    ['', 'XX'],
  ])('a client named %j gives %s', (client, prefix) => {
    expect(derivedPrefix(client)).toBe(prefix);
    expect(prefixValid(derivedPrefix(client))).toBe(true);
  });

  it.each([
    ['ab', 'Globex', 'AB', true],
    ['', 'Globex Corp', 'GLOBEX', true],
    ['A', 'Globex', 'A', false],
    ['AB CD', 'Globex', 'AB CD', false],
    ['AB-12', 'Globex', 'AB-12', true],
    ['ABCDEFGHIJKLM', 'Globex', 'ABCDEFGHIJKLM', false],
    ['ab_c', 'Globex', 'AB_C', false],
  ])('typed %j for %j is sent as %j (valid: %s)', (typed, client, sent, valid) => {
    const prefix = typedPrefix(typed);
    expect(effectivePrefix({ prefix, client })).toBe(sent);
    expect(prefixValid(effectivePrefix({ prefix, client }))).toBe(valid);
  });
});

describe('the Open Case rule of the form', () => {
  const base = { ...emptyForm(firm('a')), name: 'Abara v. Lund', client: 'Abara Ltd' };
  it.each([
    ['a name and a client', base, false, true],
    ['a blank name', { ...base, name: '  ' }, false, false],
    ['a blank client', { ...base, client: '' }, false, false],
    ['a refused prefix', { ...base, prefix: 'A' }, false, false],
    ['a running create', base, true, false],
  ])('%s', (_, values, running, enabled) => {
    expect(canOpenForm(values, running)).toBe(enabled);
  });

  it('sends texts trimmed, the prefix derived, and leaves out an empty caption and filed date', () => {
    const values = { ...base, name: ' Abara v. Lund ', client: ' acme & sons ', court: ' D. Mass. ', caseNumber: ' 1:24-cv-1 ' };
    expect(formRequest(values)).toEqual({
      from: 'form',
      practiceArea: 'LITIGATION',
      name: 'Abara v. Lund',
      newClient: 'acme & sons',
      evidencePrefix: 'ACME',
      court: 'D. Mass.',
      caseNumber: '1:24-cv-1',
    });
    expect(formRequest({ ...values, caption: ' ABARA v. LUND ', filed: '2024-10-01' })).toMatchObject({
      caption: 'ABARA v. LUND',
      filedAt: '2024-10-01',
    });
  });

  it('offers the firm’s practice areas, Litigation when it lists none', () => {
    expect(emptyForm(firm('a', { practiceAreas: [] })).practiceArea).toBe('LITIGATION');
    expect(emptyForm(firm('a', { practiceAreas: ['FAMILY', 'LITIGATION'] })).practiceArea).toBe('FAMILY');
  });
});

describe('the details', () => {
  const filled = { ...EMPTY_FIELDS, name: 'A v. B', plaintiffs: 'A', defendants: 'B' };
  it.each([
    ['filled in', filled, false, null, true],
    ['while the caption is read', filled, true, null, false],
    ['with a problem', filled, false, NO_PARAGRAPHS, false],
    ['without a name', { ...filled, name: ' ' }, false, null, false],
    ['without plaintiffs', { ...filled, plaintiffs: '' }, false, null, false],
    ['without defendants', { ...filled, defendants: '' }, false, null, false],
  ])('Continue %s', (_, fields, reading, problem, enabled) => {
    expect(canContinue(fields, reading, problem)).toBe(enabled);
  });

  const answer = (more: Partial<CaptionReading>): CaptionReading => ({
    fields: { ...filled, court: 'D. Mass.', caseNumber: '1:24', judge: '', juryDemand: true },
    kind: 'complaint',
    title: 'Complaint',
    scanned: false,
    paragraphs: 40,
    counts: 3,
    ...more,
  });

  it.each([
    ['no paragraphs, no counts, not scanned', answer({ paragraphs: 0, counts: 0 }), 'problem'],
    ['a scan with nothing read from its text', answer({ paragraphs: 0, counts: 0, scanned: true }), 'Complaint|Scan'],
    ['counts without numbered paragraphs', answer({ paragraphs: 0, counts: 2 }), 'Complaint|0 paragraphs|2 counts'],
    ['one count', answer({ counts: 1 }), 'Complaint|40 paragraphs|1 count'],
    ['one paragraph', answer({ paragraphs: 1, counts: 1 }), 'Complaint|1 paragraph|1 count'],
    ['no title', answer({ title: null, counts: 0 }), '40 paragraphs'],
  ])('a caption answer with %s', (_, reading, expected) => {
    const outcome = captionOutcome(reading);
    if ('problem' in outcome) {
      expect(expected).toBe('problem');
      expect(outcome.problem).toBe(NO_PARAGRAPHS);
      return;
    }
    expect(outcome.fields.court).toBe('D. Mass.');
    expect(detailChips(outcome.facts, false, false).join('|')).toBe(expected);
  });

  it('shows the reading chip while the caption is read and the sample chip for the sample', () => {
    expect(detailChips(null, true, false)).toEqual(['Reading the caption']);
    expect(detailChips({ title: 'T', scanned: false, paragraphs: 68, counts: 7 }, false, true)).toEqual(['T', '68 paragraphs', '7 counts', 'Sample']);
  });

  it('sends the pleading’s details trimmed with the side', () => {
    const request = pleadingRequest({ ...filled, name: ' A v. B ', court: ' Court ', judge: ' J ' }, 'DEFENDANT');
    expect(request).toEqual({
      from: 'pleading', name: 'A v. B', plaintiffs: 'A', defendants: 'B', side: 'DEFENDANT',
      court: 'Court', caseNumber: '', judge: 'J', juryDemand: false,
    });
  });
});

describe('the summary', () => {
  const stats = { claims: 1, elements: 2, pleaded: 1, people: 3, dates: 0, allegations: 4, paragraphs: 12 };
  it.each([
    ['one claim and no sum sought', { stats, sought: null }, ['1 Claim', '2 Elements', '3 People and Companies', '0 Dates', '4 Allegations', '12 Paragraphs']],
    [
      'claims and a sum sought',
      { stats: { ...stats, claims: 7 }, sought: { amount: '$10', paragraph: '9' } },
      ['7 Claims', '2 Elements', '3 People and Companies', '0 Dates', '4 Allegations', '$10 Sought · ¶9'],
    ],
    ['nothing at all', {}, ['0 Claims', '0 Elements', '0 People and Companies', '0 Dates', '0 Allegations', '0 Paragraphs']],
  ])('figures with %s', (_, look, expected) => {
    expect(figuresOf(lookOf(look)).map((figure) => `${figure.value} ${figure.label}`)).toEqual(expected);
  });

  it('reads the sample’s summary: 7 claims all pleaded, two amber findings, 13 sums', () => {
    const done = SAMPLE_READING.find((event) => event.event === 'done')!;
    const look = lookOf((done.data as { look: unknown }).look);
    expect(look.claims).toHaveLength(7);
    expect(look.claims.every((claim) => pleadedShare(claim).pleaded === pleadedShare(claim).elements)).toBe(true);
    expect(look.look.map((finding) => `${finding.tone} ${finding.title}`)).toEqual(['amber On information and belief', 'amber No damages figure']);
    expect(look.money).toHaveLength(13);
  });

  it('counts an element as pleaded only with a paragraph', () => {
    const claim = { number: 1, title: 'Fraud', against: [], elements: [{ title: 'a', paragraphs: ['3'] }, { title: 'b', paragraphs: [] }] };
    expect(pleadedShare(claim)).toEqual({ pleaded: 1, elements: 2 });
  });

  it.each([
    ['1:24', 'D. Mass.', '1:24 · D. Mass.'],
    ['', 'D. Mass.', 'D. Mass.'],
    [' ', '', ''],
  ])('the place line of %j and %j', (caseNumber, court, line) => {
    expect(whereLine({ caseNumber, court })).toBe(line);
  });
});
