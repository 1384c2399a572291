// scripts/test names every failed test of a run, native and front end, by its file and its name,
// and every error of the front end's lint by its file and line, from what CTest printed and the
// JSON reports Vitest and ESLint wrote, and ends with the counts over all three.
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { ESLint } from 'eslint';
import { afterAll, describe, expect, it } from 'vitest';

const SCRIPT = join(import.meta.dirname, '..', '..', 'scripts', 'test');
const WEB = join(import.meta.dirname, '..');
// Each run starts bash, grep and node, which a loaded machine may take seconds to schedule.
const RUN_MS = 60_000;

/** A tree of its own: the script, and the native sources it looks the failed tests up in. */
const root = mkdtempSync(join(tmpdir(), 'qv-test-script-'));
afterAll(() => rmSync(root, { recursive: true, force: true }));

function write(path: string, text: string): string {
  const file = join(root, path);
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, text);
  return file;
}

mkdirSync(join(root, 'scripts'));
copyFileSync(SCRIPT, join(root, 'scripts', 'test'));
write('desktop/src/drive/free_name_test.cc', 'TEST(FreeName, TakesTheNextNumber) {\n}\n');
write('desktop/tests/e2e/composer_undo_test.cc', 'TEST_F(ComposerUndoTest, OnePressIsOneStep) {\n}\n');
write('desktop/src/lib/sizes_test.cc', 'TEST_P(SizeText, ReadsInItsUnit) {\n}\n');
// A copy in a build folder declares nothing.
write('desktop/build/composer_undo_test.cc', 'TEST_F(ComposerUndoTest, OnePressIsOneStep) {\n}\n');

function ctestOutput(failed: string[], total: number): string {
  const lines = [
    '    Start 1: FreeName.TakesTheNextNumber',
    '1/5 Test #1: FreeName.TakesTheNextNumber ........   Passed    0.01 sec',
    '',
    `${Math.round((100 * (total - failed.length)) / total)}% tests passed, ${failed.length} tests failed out of ${total}`,
    '',
    'Label Time Summary:',
    'e2e    = 120.31 sec*proc (2 tests)',
    '',
    'Total Test time (real) =  61.20 sec',
  ];
  if (failed.length > 0) lines.push('', 'The following tests FAILED:', ...failed.map((line) => `\t${line}`), 'Errors while running CTest');
  return `${lines.join('\n')}\n`;
}

interface FakeTest {
  title: string;
  ancestors: string[];
  status: 'passed' | 'failed';
  messages?: string[];
}

function vitestReport(files: Array<{ name: string; status: 'passed' | 'failed'; message?: string; tests: FakeTest[] }>) {
  const tests = files.flatMap((file) => file.tests);
  return JSON.stringify({
    numPassedTests: tests.filter((test) => test.status === 'passed').length,
    numFailedTests: tests.filter((test) => test.status === 'failed').length,
    success: files.every((file) => file.status === 'passed'),
    testResults: files.map((file) => ({
      name: join(root, 'web', file.name),
      status: file.status,
      message: file.message ?? '',
      assertionResults: file.tests.map((test) => ({
        ancestorTitles: test.ancestors,
        title: test.title,
        fullName: [...test.ancestors, test.title].join(' '),
        status: test.status,
        failureMessages: test.messages ?? [],
      })),
    })),
  });
}

interface LintFile {
  filePath: string;
  messages: Array<{ ruleId: string | null; severity: 1 | 2; message: string; line: number; column: number; fatal?: boolean }>;
}

/**
 * What the front end's lint, with its own settings, reports on each source as the file at its
 * path (from web/), the files' paths moved into this tree. One ESLint in this process reads them
 * all, as the lint's own run does: its plugins take a loaded machine seconds to load.
 */
async function lint(files: Record<string, string>): Promise<LintFile[]> {
  const eslint = new ESLint({ cwd: WEB });
  const reports: LintFile[] = [];
  for (const [path, source] of Object.entries(files)) {
    for (const file of await eslint.lintText(source, { filePath: join(WEB, path) })) {
      reports.push({ filePath: join(root, 'web', relative(WEB, file.filePath)), messages: file.messages as LintFile['messages'] });
    }
  }
  return reports;
}

/** Runs the script over the reports; an ESLint report of `null` is one that was never written. */
function run(ctest: string, vitest: string | null, eslint?: LintFile[] | null) {
  const ctestFile = write(`runs/${Math.random()}/ctest.txt`, ctest);
  const vitestFile = vitest === null ? join(root, 'runs', 'no-report.json') : write(`runs/${Math.random()}/vitest.json`, vitest);
  const reports = [ctestFile, vitestFile];
  if (eslint !== undefined) {
    reports.push(eslint === null ? join(root, 'runs', 'no-report.json') : write(`runs/${Math.random()}/eslint.json`, JSON.stringify(eslint)));
  }
  const result = spawnSync('bash', [join(root, 'scripts', 'test'), '--failures', ...reports], { cwd: root, encoding: 'utf8' });
  const lines = result.stdout.trimEnd().split('\n');
  return { status: result.status, lines, last: lines.at(-1) };
}

describe('scripts/test', () => {
  it('names each failed test of both runs by its file and name, above the closing counts', () => {
    const ctest = ctestOutput(
      [
        '  3 - ComposerUndoTest.OnePressIsOneStep (Failed)',
        ' 41 - Units/SizeText.ReadsInItsUnit/2 (SEGFAULT)',
        '207 - QuitsOnItsOwn (Timeout)',
      ],
      379,
    );
    const vitest = vitestReport([
      {
        name: 'tests/browser/composer_panels.test.ts',
        status: 'failed',
        tests: [
          { title: 'cites a case', ancestors: ['the composer panels'], status: 'passed' },
          {
            title: 'refuses a rewrite whose text was edited',
            ancestors: ['the composer panels'],
            status: 'failed',
            messages: [
              "TimeoutError: page.click: Timeout 30000ms exceeded.\nCall log:\n  - waiting for locator('p')\n    at /work/web/tests/browser/composer_panels.test.ts:212:16",
            ],
          },
          { title: 'runs out of time', ancestors: ['the composer panels', 'slowly'], status: 'failed', messages: ['Error: STACK_TRACE_ERROR\n    at task (runner.js:1:1)'] },
        ],
      },
      { name: 'tests/browser/reports.test.ts', status: 'failed', message: 'Error: Hook timed out in 120000ms.', tests: [] },
      { name: 'src/shared/csv.test.ts', status: 'passed', tests: [{ title: 'quotes a comma', ancestors: ['toCsv'], status: 'passed' }] },
    ]);
    const { status, lines, last } = run(ctest, vitest);
    expect(status).toBe(1);
    expect(last).toBe('378 passed, 6 failed');
    const named = lines.slice(lines.indexOf('Failed tests:'));
    expect(named).toEqual([
      'Failed tests:',
      '  desktop/tests/e2e/composer_undo_test.cc > ComposerUndoTest.OnePressIsOneStep (Failed)',
      '  desktop/src/lib/sizes_test.cc > Units/SizeText.ReadsInItsUnit/2 (SEGFAULT)',
      '  CTest: QuitsOnItsOwn (Timeout)',
      '  web/tests/browser/composer_panels.test.ts > the composer panels > refuses a rewrite whose text was edited',
      '      TimeoutError: page.click: Timeout 30000ms exceeded.',
      '      Call log:',
      "        - waiting for locator('p')",
      '  web/tests/browser/composer_panels.test.ts > the composer panels > slowly > runs out of time',
      '      Test timed out',
      '  web/tests/browser/reports.test.ts (the file failed outside its tests)',
      '      Error: Hook timed out in 120000ms.',
      '',
      '378 passed, 6 failed',
    ]);
  }, RUN_MS);

  it('names nothing when everything passed, and ends with the counts', () => {
    const vitest = vitestReport([
      { name: 'src/shared/csv.test.ts', status: 'passed', tests: [{ title: 'quotes a comma', ancestors: ['toCsv'], status: 'passed' }] },
    ]);
    const { status, lines, last } = run(ctestOutput([], 379), vitest);
    expect(status).toBe(0);
    expect(lines).not.toContain('Failed tests:');
    expect(last).toBe('380 passed, 0 failed');
  }, RUN_MS);

  it('says so when a run left nothing to read, rather than count it as passed', () => {
    const { status, lines, last } = run('ninja: build stopped: subcommand failed.\n', null);
    expect(status).toBe(1);
    expect(lines.slice(lines.indexOf('Failed tests:'))).toEqual([
      'Failed tests:',
      '  CTest ran no tests to the end: its output above tells why',
      '  Vitest wrote no report: its output above tells why',
      '',
      '0 passed, 2 failed',
    ]);
    expect(last).toBe('0 passed, 2 failed');
  }, RUN_MS);

  it('counts a front-end project that left no report as a failure, beside the one that did', () => {
    const unit = JSON.parse(
      vitestReport([
        { name: 'src/shared/csv.test.ts', status: 'passed', tests: [{ title: 'quotes a comma', ancestors: ['toCsv'], status: 'passed' }] },
      ]),
    ) as Record<string, unknown>;
    const merged = JSON.stringify({ ...unit, success: false, unreported: ['browser'] });
    const { status, lines } = run(ctestOutput([], 379), merged);
    expect(status).toBe(1);
    expect(lines.slice(lines.indexOf('Failed tests:'))).toEqual([
      'Failed tests:',
      '  Vitest wrote no report of its browser tests: its output above tells why',
      '',
      '380 passed, 1 failed',
    ]);
  }, RUN_MS);

  it('names each error the lint finds by its file and line, and counts each clean file as a pass', async () => {
    const reports = await lint({
      'src/planted/Planted.tsx': [
        "import { useEffect, useState } from 'react';",
        '',
        'export function Planted({ id, on }: { id: string; on: boolean }) {',
        "  const [seen, setSeen] = useState('');",
        '  useEffect(() => {',
        '    setSeen(id);',
        '  }, []);',
        '  if (on) useState(0);',
        '  return <p>{seen}</p>;',
        '}',
        '',
      ].join('\n'),
      'src/planted/Clean.ts': 'export const answer = 42;\n',
    });
    const vitest = vitestReport([
      { name: 'src/shared/csv.test.ts', status: 'passed', tests: [{ title: 'quotes a comma', ancestors: ['toCsv'], status: 'passed' }] },
    ]);
    const { status, lines, last } = run(ctestOutput([], 379), vitest, reports);
    expect(status).toBe(1);
    expect(lines).toContain('ESLint: 1 files clean, 2 errors');
    expect(lines.slice(lines.indexOf('Failed tests:'))).toEqual([
      'Failed tests:',
      expect.stringMatching(/^ {2}web\/src\/planted\/Planted\.tsx:7:6 react-hooks\/exhaustive-deps: .*'id'/),
      expect.stringMatching(/^ {2}web\/src\/planted\/Planted\.tsx:8:11 react-hooks\/rules-of-hooks: .*"useState".*conditionally/),
      '',
      '381 passed, 2 failed',
    ]);
    expect(last).toBe('381 passed, 2 failed');
    // ESLint's plugins load in this process, beside the script's run.
  }, 3 * RUN_MS);

  it.each([
    {
      what: 'a warning fails nothing',
      messages: [{ ruleId: 'no-console', severity: 1 as const, message: 'Unexpected console statement.', line: 3, column: 1 }],
      named: [],
    },
    {
      what: 'a file that does not parse is named with where it stopped',
      messages: [{ ruleId: null, severity: 2 as const, fatal: true, message: "Parsing error: '}' expected.", line: 9, column: 2 }],
      named: ["  web/src/broken.ts:9:2 parse error: Parsing error: '}' expected."],
    },
    {
      what: 'a disable comment that silences nothing is named, its message cut to its first line',
      messages: [
        { ruleId: null, severity: 2 as const, message: "Unused eslint-disable directive (no problems were reported from 'no-new-func').\nmore", line: 4, column: 5 },
      ],
      named: ["  web/src/broken.ts:4:5 eslint: Unused eslint-disable directive (no problems were reported from 'no-new-func')."],
    },
  ])('$what', ({ messages, named }) => {
    const { status, lines, last } = run(ctestOutput([], 379), vitestReport([]), [{ filePath: join(root, 'web', 'src', 'broken.ts'), messages }]);
    const failed = named.length;
    expect(status).toBe(failed === 0 ? 0 : 1);
    expect(last).toBe(`${379 + 1 - failed} passed, ${failed} failed`);
    if (failed === 0) expect(lines).not.toContain('Failed tests:');
    else expect(lines.slice(lines.indexOf('Failed tests:'))).toEqual(['Failed tests:', ...named, '', last]);
  }, RUN_MS);

  it('counts a lint that left no report as a failure', () => {
    const { status, lines, last } = run(ctestOutput([], 379), vitestReport([]), null);
    expect(status).toBe(1);
    expect(lines.slice(lines.indexOf('Failed tests:'))).toEqual(['Failed tests:', '  ESLint wrote no report: its output above tells why', '', '379 passed, 1 failed']);
    expect(last).toBe('379 passed, 1 failed');
  }, RUN_MS);
});
