// @vitest-environment jsdom
import { act, render, waitFor } from '@testing-library/react';
import { Editor } from '@tiptap/core';
import { describe, expect, it, vi } from 'vitest';
import { FALLBACK_FORMAT } from '../../formats/courtFormat';
import type { CaseData } from '../../rules/caseData';
import { authorityCiteText } from './AuthorityCiteView';
import { cardData, cardPlacement, clearCardCache, propositionLine, type AuthorityCardData } from './authorityCard';
import { NO_CONTEXT, useComposer, type ComposerContextValue } from './context';
import { counterText } from './FindBar';
import { footnoteNumbersKey } from './footnoteNumbers';
import { PaperContent } from './PaperContent';
import { tickHeight } from './Ruler';
import { shortcutText } from './Toolbar';
import { composerViewExtensions } from './viewExtensions';

const CASE: CaseData = {
  court: null, division: null, caseNumber: null, judge: null, magistrate: null, juryDemand: false,
  plaintiffs: [], defendants: [], representing: null, firm: { name: null, address: [], phone: null }, attorneys: [],
  defaultSignerId: null,
};

const SNAPSHOT = {
  title: 'Ortega v. Summit', shortTitle: 'Ortega', courtId: 'colo', courtCitation: 'Colo.', decidedAt: null,
  dateApproximate: false, docketNumber: null, precedential: true, code: null,
  citations: [{ volume: '445', reporter: 'P.3d', page: '1112', type: 1 }],
};

function context(overrides: Partial<ComposerContextValue> = {}): ComposerContextValue {
  return {
    caseData: CASE, title: '', format: FALLBACK_FORMAT, editable: true, exhibits: {}, evidenceNow: {},
    openEvidence: () => {}, citeForms: {}, openAuthority: () => {}, loadAuthorityCard: null, ...overrides,
  };
}

describe('the paper views', () => {
  it('draws a citation of deleted evidence with high drift, and a footnote count that follows inserts', async () => {
    const editor = new Editor({
      extensions: composerViewExtensions(),
      content: {
        type: 'doc',
        content: [{ type: 'paragraph', content: [
          { type: 'text', text: 'See ' },
          { type: 'evidenceCite', attrs: { id: 'c1', evidenceId: 'ev-1', snapshot: { code: 'A-1', title: 'Log', batesBegin: null, batesEnd: null, privilege: null, confidentiality: null, date: null } } },
          { type: 'footnote', attrs: { id: 'f1', text: 'Note.' } },
          { type: 'authorityCite', attrs: { id: 'a1', authorityId: 'x', snapshot: SNAPSHOT } },
        ] }],
      },
    });
    const { container } = render(<PaperContent editor={editor} context={context({ evidenceNow: { 'ev-1': { state: 'deleted' } } })} />);
    await waitFor(() => expect(container.querySelector('.composer-cite')?.getAttribute('data-drift')).toBe('high'));
    const authority = container.querySelector('.composer-authority-cite')!;
    expect(authority.getAttribute('data-missing')).toBe('true');
    expect(authority.getAttribute('title')).toBe('Check before filing: date');
    expect(container.querySelector('sup.composer-footnote')?.textContent).toBe('1');
    act(() => {
      editor.chain().setTextSelection(1).insertFootnote().run();
    });
    await waitFor(() => expect([...container.querySelectorAll('sup.composer-footnote')].map((sup) => sup.textContent)).toEqual(['1', '2']));
    editor.destroy();
  });

  it('numbers footnotes through the document, following a removal and an undo, and leaves them be while typing', async () => {
    const note = (id: string) => ({ type: 'footnote', attrs: { id, text: `Note ${id}.` } });
    const editor = new Editor({
      extensions: composerViewExtensions(),
      content: {
        type: 'doc',
        content: [
          { type: 'paragraph', content: [{ type: 'text', text: 'One' }, note('f1')] },
          { type: 'blockquote', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'Two' }, note('f2')] }] },
          { type: 'paragraph', content: [{ type: 'text', text: 'Three' }, note('f3')] },
        ],
      },
    });
    const { container } = render(<PaperContent editor={editor} context={context()} />);
    const drawn = () => [...container.querySelectorAll('sup.composer-footnote')].map((sup) => [sup.getAttribute('title'), sup.textContent]);
    await waitFor(() => expect(drawn()).toEqual([['Note f1.', '1'], ['Note f2.', '2'], ['Note f3.', '3']]));
    act(() => {
      editor.view.dispatch(editor.state.tr.delete(4, 5));
    });
    await waitFor(() => expect(drawn()).toEqual([['Note f2.', '1'], ['Note f3.', '2']]));
    act(() => {
      editor.commands.undo();
    });
    await waitFor(() => expect(drawn()).toEqual([['Note f1.', '1'], ['Note f2.', '2'], ['Note f3.', '3']]));
    const numbering = footnoteNumbersKey.getState(editor.state);
    act(() => {
      editor.view.dispatch(editor.state.tr.insertText('Before ', 1));
    });
    expect(footnoteNumbersKey.getState(editor.state)).toBe(numbering);
    expect(drawn()).toEqual([['Note f1.', '1'], ['Note f2.', '2'], ['Note f3.', '3']]);
    editor.destroy();
  });

  it('fails plainly without a context', () => {
    const Probe = () => {
      useComposer();
      return null;
    };
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => render(<Probe />)).toThrow(NO_CONTEXT);
  });

  it('writes an authority citation in its place\'s form, with its signal', () => {
    const node = { type: 'authorityCite', attrs: { id: 'a1', snapshot: SNAPSHOT, signal: 'See', form: 'auto' } };
    expect(authorityCiteText(node, { a1: 'short' }).text).toBe('See Ortega, 445 P.3d');
    expect(authorityCiteText({ type: 'authorityCite', attrs: { id: 'a2' } }, {}).text).toBe('[case citation]');
  });
});

describe('the authority card', () => {
  const DATA: AuthorityCardData = { title: 'T', court: 'C', year: '2020', standing: 'Good law', propositions: [], asOf: 'today' };

  it('asks once per authority, paragraph and opinion', async () => {
    clearCardCache();
    const loader = vi.fn(async () => DATA);
    await cardData(loader, { authorityId: 'a', paragraph: 3, opinionId: null });
    await cardData(loader, { authorityId: 'a', paragraph: 3, opinionId: null });
    await cardData(loader, { authorityId: 'a', paragraph: 4, opinionId: null });
    expect(loader).toHaveBeenCalledTimes(2);
    const failing = vi.fn(async () => {
      throw new Error('502');
    });
    expect(await cardData(failing, { authorityId: 'b', paragraph: null, opinionId: null })).toBeNull();
    expect(await cardData(failing, { authorityId: 'b', paragraph: null, opinionId: null })).toBeNull();
    expect(failing).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['below when 220 pixels fit', { left: 100, top: 100, bottom: 120 }, { left: 100, top: 124, above: false }],
    ['above near the bottom', { left: 100, top: 600, bottom: 620 }, { left: 100, top: 596, above: true }],
    ['kept 8 pixels inside the right edge', { left: 900, top: 100, bottom: 120 }, { left: 1024 - 340 - 8, top: 124, above: false }],
    ['kept 8 pixels inside the left edge', { left: 2, top: 100, bottom: 120 }, { left: 8, top: 124, above: false }],
  ])('is placed %s', (_name, anchor, placed) => {
    expect(cardPlacement(anchor, { width: 1024, height: 768 })).toEqual(placed);
  });

  it('cuts a proposition at 140 characters', () => {
    const line = propositionLine({ relation: 'Supports', text: 'x'.repeat(150), standing: 'Good law' });
    expect(line).toBe(`Supports: ${'x'.repeat(140)}… (good law)`);
  });
});

describe('the toolbar, find bar and ruler texts', () => {
  it.each([
    ['Mod B', false, 'Ctrl+B'],
    ['Mod B', true, '⌘B'],
    ['⇧ Mod Z', false, '⇧Ctrl+Z'],
    ['⌥ Mod N', true, '⌥⌘N'],
    ['⇧Tab', false, '⇧Tab'],
  ])('shows %s as %s on a Mac: %s', (keys, mac, shown) => {
    expect(shortcutText(keys, mac)).toBe(shown);
  });

  it('counts matches and sizes ticks', () => {
    expect(counterText(-1, 0)).toBe('None');
    expect(counterText(-1, 3)).toBe('0 of 3');
    expect(counterText(2, 3)).toBe('3 of 3');
    expect([0, 1, 2, 4, 8].map(tickHeight)).toEqual([9, 2, 4, 6, 9]);
  });
});
