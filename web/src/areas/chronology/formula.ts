// A damage line's formula over its recorded inputs: "[Invoice amount] − [Payments received]".
// The text comes from the service, so the evaluator holds against any text: nesting stops at a
// fixed depth instead of running out of stack, and a result that is infinite or too large to
// hold exactly in whole cents is refused rather than claimed.
import { centsText, MAX_CENTS } from './amounts';

export interface FormulaInput {
  label: string;
  value: string;
  unit?: string | null;
  /** The evidence behind the value, if any. */
  evidence?: unknown;
}

export type FormulaResult =
  | { ok: true; value: string; cents: number; used: string[]; unsourced: string[] }
  | { ok: false; reason: string };

/** How deep brackets, signs and powers may nest. */
export const MAX_NESTING = 100;

export const TOO_DEEP = 'The formula is nested too deeply.';

type Token =
  | { kind: 'number'; value: number }
  | { kind: 'input'; label: string }
  | { kind: 'op'; op: '+' | '-' | '*' | '/' | '^' | '(' | ')'; text: string };

class FormulaError extends Error {}

const OPS: Readonly<Record<string, '+' | '-' | '*' | '/' | '^' | '(' | ')'>> = {
  '+': '+',
  '-': '-',
  '−': '-',
  '–': '-',
  '*': '*',
  '×': '*',
  '·': '*',
  '/': '/',
  '÷': '/',
  '^': '^',
  '(': '(',
  ')': ')',
};

function tokenize(text: string): Token[] {
  const tokens: Token[] = [];
  let at = 0;
  while (at < text.length) {
    const char = text[at]!;
    if (/\s/.test(char)) {
      at += 1;
    } else if (char === '[') {
      const close = text.indexOf(']', at + 1);
      if (close < 0) throw new FormulaError('A bracket is not closed.');
      tokens.push({ kind: 'input', label: text.slice(at + 1, close).trim() });
      at = close + 1;
    } else if (/\d/.test(char)) {
      const match = /^\d[\d,]*(\.\d+)?(%)?/.exec(text.slice(at))!;
      const value = Number(match[0].replace(/[,%]/g, ''));
      tokens.push({ kind: 'number', value: match[2] ? value / 100 : value });
      at += match[0].length;
    } else if (OPS[char]) {
      tokens.push({ kind: 'op', op: OPS[char]!, text: char });
      at += 1;
    } else {
      const codePoint = String.fromCodePoint(text.codePointAt(at)!);
      throw new FormulaError(`“${codePoint}” is not an input in brackets or a number.`);
    }
  }
  return tokens;
}

/** An input's value as a number: "$", "," and white space dropped, a percentage divided by 100. */
export function inputNumber(input: FormulaInput): number | null {
  let bare = input.value.replace(/[$,\s]/g, '');
  let percent = (input.unit ?? '').includes('%');
  if (bare.endsWith('%')) {
    percent = true;
    bare = bare.slice(0, -1);
  }
  if (!/^[-+]?(\d+\.?\d*|\.\d+)$/.test(bare)) return null;
  const value = Number(bare);
  return percent ? value / 100 : value;
}

class Parser {
  private at = 0;
  private depth = 0;
  readonly used: FormulaInput[] = [];

  constructor(
    private readonly tokens: readonly Token[],
    private readonly inputs: readonly FormulaInput[],
  ) {}

  run(): number {
    const value = this.sum();
    if (this.at < this.tokens.length) throw new FormulaError('Something follows the end of the formula.');
    return value;
  }

  private peek(): Token | undefined {
    return this.tokens[this.at];
  }

  private isOp(op: string): boolean {
    const token = this.peek();
    return token?.kind === 'op' && token.op === op;
  }

  private nest<T>(step: () => T): T {
    this.depth += 1;
    if (this.depth > MAX_NESTING) throw new FormulaError(TOO_DEEP);
    try {
      return step();
    } finally {
      this.depth -= 1;
    }
  }

  private sum(): number {
    let value = this.term();
    while (this.isOp('+') || this.isOp('-')) {
      const op = (this.tokens[this.at++] as { op: string }).op;
      const right = this.term();
      value = op === '+' ? value + right : value - right;
    }
    return value;
  }

  private term(): number {
    let value = this.power();
    while (this.isOp('*') || this.isOp('/')) {
      const op = (this.tokens[this.at++] as { op: string }).op;
      const right = this.power();
      if (op === '/' && right === 0) throw new FormulaError('It divides by zero.');
      value = op === '*' ? value * right : value / right;
    }
    return value;
  }

  private power(): number {
    return this.nest(() => {
      const base = this.signed();
      if (!this.isOp('^')) return base;
      this.at += 1;
      return base ** this.power();
    });
  }

  private signed(): number {
    if (this.isOp('-')) {
      this.at += 1;
      return this.nest(() => -this.signed());
    }
    return this.factor();
  }

  private factor(): number {
    const token = this.peek();
    if (!token) throw new FormulaError('The formula ends too soon.');
    this.at += 1;
    if (token.kind === 'number') return token.value;
    if (token.kind === 'input') return this.input(token.label);
    if (token.op === '(') {
      const value = this.nest(() => this.sum());
      if (!this.isOp(')')) {
        if (this.peek() === undefined) throw new FormulaError('A parenthesis is not closed.');
        throw new FormulaError('Something follows the end of the formula.');
      }
      this.at += 1;
      return value;
    }
    throw new FormulaError(`“${token.text}” is out of place.`);
  }

  private input(label: string): number {
    const wanted = label.trim().toLowerCase();
    const input = this.inputs.find((candidate) => candidate.label.trim().toLowerCase() === wanted);
    if (!input) throw new FormulaError(`There is no input called “${label}”.`);
    const value = inputNumber(input);
    if (value === null) throw new FormulaError(`“${input.label.trim()}” is not a number.`);
    if (!this.used.includes(input)) this.used.push(input);
    return value;
  }
}

/** Rounds half away from zero, so -0.005 and 0.005 round alike. */
function roundCents(value: number): number {
  const cents = Math.sign(value) * Math.round(Math.abs(value) * 100);
  return cents === 0 ? 0 : cents;
}

/** The formula over the inputs, rounded to whole cents, or the first reason it cannot be worked out. */
export function evaluateFormula(formula: string | null | undefined, inputs: readonly FormulaInput[]): FormulaResult {
  const text = formula?.trim() ?? '';
  if (text === '') return { ok: false, reason: 'No formula.' };
  if (!text.includes('[')) return { ok: false, reason: 'The formula names no inputs.' };
  try {
    const parser = new Parser(tokenize(text), inputs);
    const value = parser.run();
    if (!Number.isFinite(value)) return { ok: false, reason: 'The result is not a number.' };
    const cents = roundCents(value);
    if (!Number.isSafeInteger(cents) || Math.abs(cents) > MAX_CENTS) return { ok: false, reason: 'The result is not a number.' };
    return {
      ok: true,
      value: centsText(cents),
      cents,
      used: parser.used.map((input) => input.label),
      unsourced: parser.used.filter((input) => !input.evidence).map((input) => input.label),
    };
  } catch (error) {
    if (error instanceof FormulaError) return { ok: false, reason: error.message };
    // Anything else (an engine limit) is no result either; the views must not break on a formula.
    return { ok: false, reason: 'The result is not a number.' };
  }
}
