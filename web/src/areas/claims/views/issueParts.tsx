// What the Issues and Contradictions screens share: who may resolve an issue or decide a
// contradiction, the link to what an issue concerns, its Resolve or Reopen button, and the
// sources under a contradiction's statement.
import { NONE } from '../../../shared/format/format';
import type { AreaContext } from '../../../shared/viewContext/context';
import { concernTarget, sourceTarget, type IssueView, type SourceView } from '../data';
import { isOpen } from './issueText';
import { LinkText, openTarget, SourceChip } from './parts';

export const canResolve = (context: AreaContext) => context.can('flag.resolve') && !context.readOnly;

export function Concerning({ context, issue }: { context: AreaContext; issue: IssueView }) {
  const target = concernTarget(issue.entityType, issue.entityId);
  const label = issue.entityLabel ?? NONE;
  return <LinkText onOpen={target ? () => openTarget(context, target, label) : null}>{label}</LinkText>;
}

export function ResolveButtons({ issue, onResolve, onReopen }: { issue: IssueView; onResolve: () => void; onReopen: () => void }) {
  return isOpen(issue) ? (
    <button type="button" className="btn" onClick={onResolve}>
      Resolve
    </button>
  ) : (
    <button type="button" className="btn" onClick={onReopen}>
      Reopen
    </button>
  );
}

export function Sources({ context, sources }: { context: AreaContext; sources: readonly SourceView[] }) {
  if (sources.length === 0) return <span className="cl-red">No source</span>;
  return (
    <div>
      {sources.map((source) => (
        <SourceChip key={`${source.kind}-${source.id}`} context={context} source={source} target={sourceTarget(source.kind, source.id)} />
      ))}
    </div>
  );
}
