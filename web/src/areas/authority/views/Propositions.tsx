// The Propositions tab: the tally, one panel per proposition with its link groups, the menus and
// the inspector of the selected link's decision. Each group is a plain list: a link is a button
// beside its own Edit Link and Unlink, so that every one of them is reached and named alike.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useMemo, useState, type MouseEvent } from 'react';

import { countOf } from '../../../shared/format/format';
import { ContextMenu, filterRows, type MenuEntry } from '../../../shared/grid';
import { isRead, ReadFailed, readOf } from '../../../shared/readFailed';
import type { AreaContext } from '../../../shared/viewContext/context';
import { unlinkDecision } from '../actions';
import { authorityGates, authorityQueries, type Decision, type PropositionLink, type PropositionRecord } from '../../../shared/authority/data';
import { citationText, linkGroups, PROPOSITION_STANDING, relationOf } from '../../../shared/authority/text';
import { DecisionInspector } from './DecisionInspector';
import { Pill, SamplePill } from './Pills';
import type { OpenSheet } from './Sheets';
import '../../../shared/listView/listView.css';

function decisionOfLink(link: PropositionLink, listed: readonly Decision[]): Decision {
  return (
    listed.find((decision) => decision.id === link.authorityId) ?? {
      id: link.authorityId,
      type: 'CASE',
      title: link.title,
      shortTitle: null,
      courtId: null,
      court: null,
      state: null,
      decidedAt: null,
      citation: link.citation,
      precedential: null,
      standing: { weight: (link.weight as Decision['standing']['weight']) ?? 'unknown', label: link.weight ?? 'Standing unknown' },
      citationCount: 0,
      sample: link.sample,
    }
  );
}

export function PropositionsTab({
  context,
  filter,
  openSheet,
  onCount,
}: {
  context: AreaContext;
  filter: string;
  openSheet: (sheet: OpenSheet) => void;
  onCount: (count: number | null) => void;
}) {
  const gates = authorityGates(context.can, context.readOnly);
  const propositions = useQuery(authorityQueries.propositions(context.matterId));
  const decisions = useQuery(authorityQueries.list(context.matterId));
  const read = readOf(propositions);
  const counted = isRead(read);
  const [selected, setSelected] = useState<{ propositionId: string; linkId: string } | null>(null);
  const [menu, setMenu] = useState<{ x: number; y: number; entries: MenuEntry[] } | null>(null);
  const all = useMemo(() => propositions.data?.items ?? [], [propositions.data]);
  const shown = useMemo(
    () => filterRows(all, filter, (p) => [p.text, p.issue, p.place, ...p.links.map((link) => link.title)]),
    [all, filter],
  );
  useEffect(() => onCount(counted ? all.length : null), [counted, all.length, onCount]);
  const { setStatus } = context;
  useEffect(() => {
    setStatus(!counted ? null : selected ? '1 selected' : countOf(shown.length, 'proposition'));
  }, [setStatus, counted, selected, shown.length]);

  const tally = (standing: string) => all.filter((p) => p.standing === standing).length;
  const selectedLink = selected ? all.find((p) => p.id === selected.propositionId)?.links.find((link) => link.id === selected.linkId) : undefined;
  const inspected = context.inspector && selectedLink ? decisionOfLink(selectedLink, decisions.data?.items ?? []) : null;

  const openLink = (link: PropositionLink) => context.openItem('authority', link.authorityId, link.title);
  const linkMenu = (event: MouseEvent, proposition: PropositionRecord, link: PropositionLink) => {
    event.preventDefault();
    event.stopPropagation();
    setSelected({ propositionId: proposition.id, linkId: link.id });
    const entries: MenuEntry[] = [{ label: 'Open', run: () => openLink(link) }];
    if (gates.propositionWork) {
      entries.push('separator', { label: 'Edit Link…', run: () => openSheet({ kind: 'link', proposition, link }) }, {
        label: 'Unlink',
        run: () => void unlinkDecision(context.matterId, proposition.id, link),
      });
    }
    setMenu({ x: event.clientX, y: event.clientY, entries });
  };
  const panelMenu = (event: MouseEvent, proposition: PropositionRecord) => {
    if (!gates.propositionWork) return;
    event.preventDefault();
    setMenu({
      x: event.clientX,
      y: event.clientY,
      entries: [
        { label: 'Link Authority…', run: () => openSheet({ kind: 'link', proposition }) },
        { label: 'Edit Proposition…', run: () => openSheet({ kind: 'proposition', proposition }) },
        'separator',
        { label: 'Remove Proposition…', danger: true, run: () => openSheet({ kind: 'removeProposition', proposition }) },
      ],
    });
  };

  let body;
  if (read.failed) body = <ReadFailed error={read.error} onRetry={read.retry} />;
  else if (read.loading) body = <div className="view-state">Loading…</div>;
  else if (shown.length === 0) body = <div className="view-state">{filter.trim() ? 'No matches' : 'No propositions yet'}</div>;
  else
    body = shown.map((proposition) => {
      const standing = PROPOSITION_STANDING[proposition.standing]!;
      return (
        <section key={proposition.id} className="au-panel" aria-label={proposition.text} onContextMenu={(event) => panelMenu(event, proposition)}>
          <header className="au-panel-head">
            <p className="au-panel-text selectable">{proposition.text}</p>
            <Pill tone={standing.tone}>{standing.label}</Pill>
          </header>
          <p className="au-muted">{[proposition.issue, proposition.place].filter(Boolean).join(' · ')}</p>
          {gates.propositionWork && (
            <div className="au-buttons">
              <button type="button" className="btn" onClick={() => openSheet({ kind: 'link', proposition })}>
                Link
              </button>
              <button type="button" className="btn" onClick={() => openSheet({ kind: 'proposition', proposition })}>
                Edit Proposition
              </button>
              <button type="button" className="btn danger" onClick={() => openSheet({ kind: 'removeProposition', proposition })}>
                Remove Proposition
              </button>
            </div>
          )}
          {linkGroups(proposition.links).map(({ group, links }) => (
            <div key={group} className="au-group">
              <h4>
                {group}
                <span className="count">{links.length}</span>
              </h4>
              {links.length === 0 ? (
                <p className="au-muted">None linked</p>
              ) : (
                <ul className="au-links">
                  {links.map((link) => {
                    const relation = relationOf(link.relation);
                    const isSelected = selected?.linkId === link.id && selected.propositionId === proposition.id;
                    const select = () => setSelected({ propositionId: proposition.id, linkId: link.id });
                    return (
                      <li
                        key={link.id}
                        className={isSelected ? 'au-link-row selected' : 'au-link-row'}
                        onClick={(event) => {
                          event.stopPropagation();
                          select();
                        }}
                        onDoubleClick={() => openLink(link)}
                        onContextMenu={(event) => linkMenu(event, proposition, link)}
                      >
                        {/* The link itself is the button: Space or a click shows its decision in
                            the inspector, Enter or a double click opens it. */}
                        <button
                          type="button"
                          className="au-link-main"
                          aria-current={isSelected || undefined}
                          onKeyDown={(event) => {
                            if (event.key !== 'Enter') return;
                            event.preventDefault();
                            openLink(link);
                          }}
                        >
                          <Pill tone={relation.tone}>{relation.label}</Pill>
                          <i className="au-link-title">{link.title}</i>
                          <span className="au-muted">
                            {citationText(link.citation)}
                            {link.pinCite ? `, ${link.pinCite}` : ''}
                          </span>
                          {link.weight && <span className="au-muted">{link.weight}</span>}
                          {link.sample && <SamplePill />}
                        </button>
                        {gates.propositionWork && (
                          <span className="au-link-actions">
                            <button
                              type="button"
                              className="btn"
                              onClick={(event) => {
                                event.stopPropagation();
                                openSheet({ kind: 'link', proposition, link });
                              }}
                            >
                              Edit Link
                            </button>
                            <button
                              type="button"
                              className="btn"
                              onClick={(event) => {
                                event.stopPropagation();
                                void unlinkDecision(context.matterId, proposition.id, link);
                              }}
                            >
                              Unlink
                            </button>
                          </span>
                        )}
                      </li>
                    );
                  })}
                </ul>
              )}
            </div>
          ))}
        </section>
      );
    });

  return (
    <div className="list-split">
      <div className="list-view">
        <div className="au-tally">
          {counted && (
            <>
              <Pill tone="amber">{`${tally('NEEDS_AUTHORITY')} needs authority`}</Pill>
              <Pill tone="green">{`${tally('SUPPORTED')} supported`}</Pill>
              <Pill tone="red">{`${tally('CONTESTED')} contested`}</Pill>
            </>
          )}
          <span className="spacer" />
          {gates.propositionWork && (
            <button type="button" className="btn" onClick={() => openSheet({ kind: 'proposition' })}>
              Add Proposition
            </button>
          )}
        </div>
        <div className="au-panels" onClick={() => setSelected(null)}>
          {body}
        </div>
      </div>
      {inspected && (
        <DecisionInspector
          context={context}
          decision={inspected}
          onSave={() => openSheet({ kind: 'save', decision: inspected })}
          onLink={() => openSheet({ kind: 'link', decision: inspected })}
          onAsk={() => openSheet({ kind: 'ask', decision: inspected })}
        />
      )}
      {menu && <ContextMenu x={menu.x} y={menu.y} entries={menu.entries} onClose={() => setMenu(null)} />}
    </div>
  );
}
