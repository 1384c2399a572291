import { describe, expect, it } from 'vitest';

import { evaluateFormula, TOO_DEEP, type FormulaInput } from './formula';

const inputs: FormulaInput[] = [
  { label: 'Invoice', value: '10,000.00', unit: 'USD', evidence: { id: 'e1' } },
  { label: 'Paid', value: '2,500', unit: 'USD' },
  { label: 'Rate', value: '9%' },
  { label: 'Base', value: '1000' },
  { label: 'Rate unit', value: '9', unit: '%' },
  { label: 'A', value: '10' },
  { label: 'B', value: '4' },
  { label: 'Words', value: 'about ten' },
];

describe('evaluateFormula', () => {
  it.each([
    ['[Invoice] − [Paid]', '7500.00'],
    ['[Rate] * [Base]', '90.00'],
    ['[Rate unit] * [Base]', '90.00'],
    ['[A] + 2 ^ 3 ^ 2 - [A]', '512.00'],
    ['[A] - [B]', '6.00'],
    ['[A] – [B]', '6.00'],
    ['[A] × [B]', '40.00'],
    ['[A] · [B]', '40.00'],
    ['[A] / [B]', '2.50'],
    ['[A] ÷ [B]', '2.50'],
    ['[a] + 1,000', '1010.00'],
    ['-[A] + 50%', '-9.50'],
    ['([A] + [B]) * 2', '28.00'],
    ['[A] / 3', '3.33'],
  ])('%s = %s', (formula, value) => {
    const result = evaluateFormula(formula, inputs);
    expect(result).toMatchObject({ ok: true, value });
  });

  it.each([
    ['', 'No formula.'],
    ['2 + 2', 'The formula names no inputs.'],
    ['[A] / ([B] - [B])', 'It divides by zero.'],
    ['[A] +', 'The formula ends too soon.'],
    ['[A] [B]', 'Something follows the end of the formula.'],
    ['[A', 'A bracket is not closed.'],
    ['[Missing] + 1', 'There is no input called “Missing”.'],
    ['[Words] + 1', '“Words” is not a number.'],
    ['([A] + 1', 'A parenthesis is not closed.'],
    ['[A] * * 2', '“*” is out of place.'],
    ['[A] & 2', '“&” is not an input in brackets or a number.'],
    ['[A] * 10 ^ 400', 'The result is not a number.'],
    ['[A] * 0 ^ -1', 'The result is not a number.'],
    ['[A] * 10 ^ 20', 'The result is not a number.'],
  ])('%s is refused: %s', (formula, reason) => {
    expect(evaluateFormula(formula, inputs)).toEqual({ ok: false, reason });
  });

  it.each([
    ['brackets', `${'('.repeat(10_000)}[A]${')'.repeat(10_000)}`],
    ['minus signs', `${'-'.repeat(10_000)}[A]`],
    ['powers', `[A]${' ^ 1'.repeat(10_000)}`],
  ])('stops 10,000 nested %s without throwing', (_name, formula) => {
    expect(() => evaluateFormula(formula, inputs)).not.toThrow();
    expect(evaluateFormula(formula, inputs)).toEqual({ ok: false, reason: TOO_DEEP });
  });

  it('reports the inputs used and those without evidence', () => {
    expect(evaluateFormula('[Invoice] - [Paid] + [Paid]', inputs)).toMatchObject({ used: ['Invoice', 'Paid'], unsourced: ['Paid'] });
  });
});
