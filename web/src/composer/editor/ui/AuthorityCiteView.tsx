// An authority citation on the paper: its text in the form its place asks for, what to check
// before filing, the reader, and the card shown on hover.
import { NodeViewWrapper, type NodeViewProps } from '@tiptap/react';
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { authoritySnapshotOf, type DocNode } from '../../content/document';
import { applySignal, formatAuthority, type ResolvedForm } from '../../rules/authority';
import { citeCallbacks } from './activation';
import { AuthorityCard } from './AuthorityCard';
import { CARD_HOVER_MS, type AuthorityCardKey } from './authorityCard';
import { useComposer } from './context';
import './views.css';

export const NO_SNAPSHOT_TEXT = '[case citation]';

interface CiteText {
  text: string;
  italics: [number, number][];
  missing: string[];
}

export function authorityCiteText(node: DocNode, forms: Readonly<Record<string, ResolvedForm>>): CiteText {
  const snapshot = authoritySnapshotOf(node);
  if (!snapshot) return { text: NO_SNAPSHOT_TEXT, italics: [], missing: [] };
  const attrs = node.attrs ?? {};
  const own = attrs.form as string | undefined;
  const id = typeof attrs.id === 'string' ? attrs.id : '';
  const form: ResolvedForm = own === 'full' || own === 'short' || own === 'id' ? own : (forms[id] ?? 'full');
  const text = (name: string) => (typeof attrs[name] === 'string' ? (attrs[name] as string) : null);
  const formatted = formatAuthority(snapshot, { form, pin: text('pin'), parenthetical: text('parenthetical'), name: text('name') });
  return applySignal(formatted, text('signal'));
}

function withItalics({ text, italics }: CiteText): ReactNode[] {
  const parts: ReactNode[] = [];
  let at = 0;
  for (const [from, to] of [...italics].sort((a, b) => a[0] - b[0])) {
    if (from < at || to <= from) continue;
    if (from > at) parts.push(text.slice(at, from));
    parts.push(<i key={from}>{text.slice(from, to)}</i>);
    at = to;
  }
  if (at < text.length) parts.push(text.slice(at));
  return parts;
}

export function AuthorityCiteView(props: NodeViewProps) {
  const context = useComposer();
  const node = props.node.toJSON() as DocNode;
  const cite = authorityCiteText(node, context.citeForms);
  const authorityId = props.node.attrs.authorityId as string | null;
  const anchor = useRef<HTMLElement | null>(null);
  const timer = useRef<number | null>(null);
  const [cardKey, setCardKey] = useState<AuthorityCardKey | null>(null);

  const stopTimer = () => {
    if (timer.current !== null) window.clearTimeout(timer.current);
    timer.current = null;
  };
  useEffect(() => stopTimer, []);

  const enter = () => {
    if (!authorityId || !context.loadAuthorityCard) return;
    stopTimer();
    const key: AuthorityCardKey = {
      authorityId,
      paragraph: (props.node.attrs.paragraph as number | null) ?? null,
      opinionId: (props.node.attrs.opinionId as string | null) ?? null,
    };
    timer.current = window.setTimeout(() => setCardKey(key), CARD_HOVER_MS);
  };
  const leave = () => {
    stopTimer();
    setCardKey(null);
  };

  const classes = ['composer-cite', 'composer-authority-cite'];
  if (props.selected) classes.push('is-selected');
  return (
    <NodeViewWrapper
      as="span"
      ref={anchor}
      className={classes.join(' ')}
      data-missing={cite.missing.length > 0 ? 'true' : undefined}
      data-origin={props.node.attrs.origin === 'AI' ? 'ai' : undefined}
      title={cite.missing.length > 0 ? `Check before filing: ${cite.missing.join(', ')}` : undefined}
      role="button"
      onClick={() => {
        leave();
        context.openAuthority(node, citeCallbacks(props, context.editable));
      }}
      onMouseEnter={enter}
      onMouseLeave={leave}
    >
      {withItalics(cite)}
      {cardKey && context.loadAuthorityCard && anchor.current ? (
        <AuthorityCard anchor={anchor.current} cardKey={cardKey} loader={context.loadAuthorityCard} />
      ) : null}
    </NodeViewWrapper>
  );
}
