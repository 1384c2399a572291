// What the Counts screens share: the permission checks, what a count opens as, the sub-tabs of a
// count and the grid of one.
import type { AreaContext } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { NONE, romanNumeral } from '../../../shared/format/format';
import { SubTabGrid, type OpenTarget, type SubTabGridProps } from '../../../shared/listView';
import { rowKey } from '../../../shared/rowKey';
import { elementColumns } from '../columns';
import { countName, elementName, type CountDetailView, type ElementView } from '../data';

/** The sub-tabs of a count's item view. */
export type CountTab = 'overview' | 'elements' | 'allegations' | 'evidence' | 'witnesses' | 'damages' | 'gaps' | 'timeline' | 'notes';

export function askAboutCount(context: AreaContext, count: { number: number; title: string }) {
  context.askAi(`How strong is Count ${romanNumeral(count.number)}, ${count.title}, and what is missing?`, {
    countId: String(count.number),
    label: countName(count.number, count.title),
  });
}

export const canAsk = (context: AreaContext) => context.can('assistant.panel');

export const canEditCount = (context: AreaContext) => context.can('count.edit') && !context.readOnly;

export const canAssess = (context: AreaContext) => context.can('element.edit') && !context.readOnly;

export const canEditGaps = (context: AreaContext) => context.can('gap.edit') && !context.readOnly;

export function countTarget(count: { number: number; title: string }): OpenTarget<'count'> {
  return { kind: 'count', id: String(count.number), title: countName(count.number, count.title) };
}

export function copyElements(rows: readonly ElementView[]) {
  void copyText(rows.map((row) => `${elementName(row.countNumber, row.ordinal)} ${row.title}: ${row.statement}`).join('\n'));
}

export const ALL_ELEMENT_COLUMNS = elementColumns(true);

export const COUNT_ELEMENT_COLUMNS = elementColumns(false);

export function elementNames(count: CountDetailView, ids: readonly string[]): string {
  return (
    count.elements
      .filter((element) => ids.includes(element.id))
      .map((element) => `${elementName(element.countNumber, element.ordinal)} ${element.title}`)
      .join(', ') || NONE
  );
}

export function factNumbers(count: CountDetailView, ids: readonly string[]): string {
  return count.facts.filter((fact) => ids.includes(fact.id)).map((fact) => String(fact.number)).join(', ') || NONE;
}

/** A grid that fills a count's sub-tab. */
export function TabGrid<Row extends { id: string }>(props: Omit<SubTabGridProps<Row>, 'rowId'>) {
  return <SubTabGrid minHeight={240} rowId={rowKey} {...props} />;
}
