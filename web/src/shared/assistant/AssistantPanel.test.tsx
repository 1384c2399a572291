// @vitest-environment jsdom
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

import type { AreaContext } from '../viewContext/context';
import { fakeInternals as fake } from '../../service/shell.fake';
import { AssistantPanel, LOCAL_FILES_OFF, stageText } from './AssistantPanel';
import type { AskProgress } from './assistant';
import { printElement } from './printAnswer';

const none = () => undefined;
const context: AreaContext = {
  matterId: 'm-1', openArea: none, openItem: none, openWindow: none, quickLook: none, inspector: true,
  toggleInspector: none, setStatus: none, can: () => true, readOnly: false, askAi: none,
};

const ANSWER = {
  segments: [{ role: 'answer', text: 'The reefer failed at 02:10.', citations: [], inference: false, trust: { status: 'VERIFIED', failures: [], notes: [], derived: [] } }],
  missing: null, followUps: [], actions: [], sources: [], conversationId: 'c-9',
};

function answering() {
  fake.handle('api_stream', async (args) => {
    const { id } = args as { id: string };
    await Promise.resolve();
    fake.emit('stream', { id, event: 'answer', data: ANSWER });
    fake.emit('stream', { id, event: 'end', data: null });
    return null;
  });
}

beforeEach(() => {
  fake.reset();
  window.localStorage.setItem('qv.backend', 'live');
});
afterEach(cleanup);

describe('the Ask AI panel', () => {
  it('with AI off for firm-drive files shows the note and still asks, without the file', async () => {
    fake.handle('api_request', (args) => {
      const { path } = args as { path: string };
      if (path === '/api/v1/matters/m-1/evidence/e-1') return { id: 'e-1', location: 'FIRM_DRIVE', path: 'Evidence/HFI-0001.pdf' };
      if (path === '/api/v1/matters/m-1/files-settings') return { aiOnLocalFiles: false };
      throw { status: 404, code: 'not_found', message: 'Not found.' };
    });
    answering();
    render(
      <AssistantPanel matterId="m-1" focus={{ evidenceId: 'e-1', label: 'HFI-0001' }} pending="What does it say?" onAsked={none} onClose={none} context={context} />,
    );
    await screen.findByText('The reefer failed at 02:10.');
    expect(screen.getByText(LOCAL_FILES_OFF)).toBeTruthy();
    const [args] = fake.argsOf('api_stream') as Array<{ body: Record<string, unknown> }>;
    expect(args!.body).toMatchObject({ question: 'What does it say?', focus: { kind: 'evidence', id: 'e-1' } });
    expect(args!.body).not.toHaveProperty('localContext');
    expect(screen.getByTitle('Asking about HFI-0001').textContent).toBe('HFI-0001');
  });

  it('asks a handed-over question once, however often it renders', async () => {
    answering();
    const onAsked = vi.fn();
    const view = render(<AssistantPanel matterId="m-1" focus={null} pending="Why?" onAsked={onAsked} onClose={none} context={context} />);
    view.rerender(<AssistantPanel matterId="m-1" focus={null} pending="Why?" onAsked={onAsked} onClose={none} context={context} />);
    await screen.findByText('The reefer failed at 02:10.');
    expect(fake.argsOf('api_stream')).toHaveLength(1);
    expect(onAsked).toHaveBeenCalledTimes(1);
    expect(screen.getByTitle('Asking about the whole case').textContent).toBe('This case');
  });

  it('shows a failed answer’s message as an error line', async () => {
    fake.handle('api_stream', async (args) => {
      const { id } = args as { id: string };
      await Promise.resolve();
      fake.emit('stream', { id, event: 'status', data: { type: 'status', stage: 'searching' } });
      fake.emit('stream', { id, event: 'end', data: null });
      return null;
    });
    render(<AssistantPanel matterId="m-1" focus={null} pending="Why?" onAsked={none} onClose={none} context={context} />);
    expect((await screen.findByRole('alert')).textContent).toBe('The answer was cut off.');
    await waitFor(() => expect(fake.listenerCount('stream')).toBe(0));
  });

  it.each([
    [{ type: 'status', stage: 'searching' }, 'Searching the case…'],
    [{ type: 'status', stage: 'writing', sources: 14 }, 'Writing from 14 sources…'],
    [{ type: 'status', stage: 'writing', sources: 1 }, 'Writing from 1 source…'],
    [{ type: 'status', stage: 'writing' }, 'Writing from the sources…'],
    [{ type: 'status', stage: 'checking' }, 'Checking against sources…'],
    [{ type: 'draft', texts: ['So far'] }, 'Writing…'],
  ] as const)('names the stage %j “%s”', (progress, text) => {
    expect(stageText(progress as AskProgress)).toBe(text);
  });
});

describe('the printed answer', () => {
  it('holds the question and the answer as text, never as markup', () => {
    const question = '<img src=x onerror="alert(1)"> Why?';
    const answer = { ...ANSWER, segments: [{ ...ANSWER.segments[0]!, text: '<b>bold</b> claim' }], missing: 'A <script>' } as never;
    const root = printElement(question, answer);
    expect(root.querySelector('img, b, script')).toBeNull();
    expect(root.querySelector('h1')!.textContent).toBe(question);
    expect([...root.querySelectorAll('p')].map((p) => p.textContent)).toEqual(['<b>bold</b> claim', 'A <script>', 'AI answer — needs review']);
  });
});

describe('printing an answer', () => {
  it('keeps the element until printing is over, and takes it away when printing does not start', async () => {
    const { printAnswer } = await import('./printAnswer');
    const answer = { ...ANSWER } as never;
    await printAnswer('Why?', answer, async () => undefined);
    expect(document.querySelectorAll('.ai-print')).toHaveLength(1);
    window.dispatchEvent(new Event('afterprint'));
    expect(document.querySelectorAll('.ai-print')).toHaveLength(0);

    await expect(printAnswer('Why?', answer, async () => Promise.reject(new Error('no printer')))).rejects.toThrow('no printer');
    expect(document.querySelectorAll('.ai-print')).toHaveLength(0);
  });
});
