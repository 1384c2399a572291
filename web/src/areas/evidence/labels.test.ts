import { describe, expect, it } from 'vitest';

import { batesLabel, fileKind, fingerprintRow, pageStep, statusPill, typeLabel, zoomStep } from './labels';

const DIGEST = 'AB12cd34' + '0'.repeat(48) + 'ef56ab78';

describe('the evidence labels and viewer rules', () => {
  it.each([
    ['application/pdf', false, 'pdf'],
    ['image/jpeg', false, 'image'],
    ['audio/mpeg', false, 'audio'],
    ['video/mp4', false, 'video'],
    ['message/rfc822', true, 'office'],
    ['application/octet-stream', false, 'other'],
  ] as const)('shows %s (previewable %s) as %s', (mime, previewable, kind) => {
    expect(fileKind(mime, previewable)).toBe(kind);
  });

  it.each([
    [true, { text: 'AB12…ab78', title: DIGEST, tick: true, mismatch: false }],
    [null, { text: 'AB12…ab78', title: DIGEST, tick: false, mismatch: false }],
    [false, { text: 'Doesn’t match', title: DIGEST, tick: false, mismatch: true }],
  ] as const)('writes the fingerprint with integrity %s', (integrityOk, row) => {
    expect(fingerprintRow({ sha256: DIGEST, integrityOk })).toEqual(row);
  });

  it.each([
    [100, 1, 110],
    [190, 1, 200],
    [200, 1, 200],
    [60, -1, 50],
    [50, -1, 50],
  ] as const)('zooms from %i%% by %i to %i%%', (zoom, direction, next) => {
    expect(zoomStep(zoom, direction)).toBe(next);
  });

  it.each([
    [1, 6, -1, 1],
    [1, 6, 1, 2],
    [6, 6, 1, 6],
    [1, 1, 1, 1],
  ] as const)('turns from page %i of %i by %i to %i', (page, pages, direction, next) => {
    expect(pageStep(page, pages, direction)).toBe(next);
  });

  it.each([
    [{ privilege: 'NON_PRIVILEGED', productionStatus: 'PRODUCED' }, { label: 'Produced', tone: 'green' }],
    [{ privilege: 'POTENTIALLY_PRIVILEGED', productionStatus: 'PRODUCED' }, { label: 'Possibly privileged', tone: 'amber' }],
    [{ privilege: 'ATTORNEY_CLIENT', productionStatus: 'INGESTED' }, { label: 'Attorney–client', tone: 'red' }],
    [{ privilege: 'NON_PRIVILEGED', productionStatus: 'INGESTED' }, { label: 'Ingested', tone: 'neutral' }],
  ] as const)('gives %j the pill %j', (row, pill) => {
    expect(statusPill(row)).toEqual(pill);
  });

  it.each([
    ['CORRESPONDENCE', 'Letter'],
    ['INVOICE', 'Invoice'],
    ['CHAT_LOG', 'Chat log'],
  ])('names type %s %s', (type, label) => {
    expect(typeLabel(type)).toBe(label);
  });

  it.each([
    [{ batesBegin: null, batesEnd: null }, null],
    [{ batesBegin: 'BLG000101', batesEnd: 'BLG000101' }, 'BLG000101'],
    [{ batesBegin: 'BLG000101', batesEnd: 'BLG000104' }, 'BLG000101–BLG000104'],
  ])('writes Bates %j as %s', (item, text) => {
    expect(batesLabel(item)).toBe(text);
  });
});
