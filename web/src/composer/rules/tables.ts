// The entries of the tables of contents and authorities, and the page lists beside them.
import {
  NodeKind, authoritySnapshotOf, blockIdOf, nodesIn, textAttr, type ComposerDoc, type DocNode,
} from '../content/document';
import { plainText } from '../content/text';
import { formatAuthority } from './authority';

const TABLE_KINDS: ReadonlySet<string> = new Set([NodeKind.tableOfContents, NodeKind.tableOfAuthorities]);

// A table lists only what comes after it: the front matter before the last table is not indexed.
function afterLastTable(doc: ComposerDoc): DocNode[] {
  let last = -1;
  doc.content.forEach((block, index) => {
    if (TABLE_KINDS.has(block.type)) last = index;
  });
  return doc.content.slice(last + 1);
}

export interface ContentsEntry {
  blockId: string;
  level: number;
  text: string;
}

export function tableOfContents(doc: ComposerDoc): ContentsEntry[] {
  return afterLastTable(doc).flatMap((block) => {
    if (block.type !== NodeKind.heading) return [];
    const blockId = blockIdOf(block);
    const text = plainText(block).replace(/\s+/g, ' ').trim();
    const level = block.attrs?.['level'];
    if (!blockId || text === '') return [];
    return [{ blockId, level: typeof level === 'number' ? level : 1, text }];
  });
}

export type AuthorityGroup = 'cases' | 'constitution' | 'statutes' | 'rules';

export const AUTHORITY_GROUPS: readonly AuthorityGroup[] = ['cases', 'constitution', 'statutes', 'rules'];

export const AUTHORITY_GROUP_LABELS: Readonly<Record<AuthorityGroup, string>> = {
  cases: 'Cases',
  constitution: 'Constitutional provisions',
  statutes: 'Statutes',
  rules: 'Rules',
};

export interface AuthoritiesEntry {
  key: string;
  /** The full citation without a pin. */
  label: string;
  group: AuthorityGroup;
  /** The case name's place in the label, to set in italics; none for codes. */
  nameRange: [number, number] | null;
  citationIds: string[];
}

function groupOf(cite: string | null): AuthorityGroup {
  if (cite === null) return 'cases';
  if (/Const/.test(cite)) return 'constitution';
  if (/(^|[^\p{L}\p{N}])(R\.|Rules?\b)/u.test(cite)) return 'rules';
  return 'statutes';
}

const collator = new Intl.Collator('en', { sensitivity: 'base' });

export function tableOfAuthorities(doc: ComposerDoc): AuthoritiesEntry[] {
  const entries = new Map<string, AuthoritiesEntry>();
  for (const node of afterLastTable(doc).flatMap(nodesIn)) {
    if (node.type !== NodeKind.authorityCite) continue;
    const snapshot = authoritySnapshotOf(node);
    const authorityId = textAttr(node, 'authorityId');
    const fallback = snapshot?.code?.cite ?? snapshot?.title ?? null;
    const key = authorityId || (fallback ? `cite:${fallback}` : null);
    if (!key) continue;
    let entry = entries.get(key);
    if (!entry) {
      const formatted = snapshot ? formatAuthority(snapshot, { form: 'full', name: textAttr(node, 'name') }) : null;
      entry = {
        key,
        label: formatted?.text ?? '[case citation]',
        group: groupOf(snapshot?.code?.cite ?? null),
        nameRange: snapshot?.code ? null : (formatted?.nameRange ?? null),
        citationIds: [],
      };
      entries.set(key, entry);
    }
    const id = textAttr(node, 'id');
    if (id) entry.citationIds.push(id);
  }
  return [...entries.values()].sort(
    (a, b) => AUTHORITY_GROUPS.indexOf(a.group) - AUTHORITY_GROUPS.indexOf(b.group) || collator.compare(a.label, b.label),
  );
}

/** The pages an entry is cited on; from five pages on, "passim". */
export function pageList(pages: readonly number[]): string {
  const distinct = [...new Set(pages)].sort((a, b) => a - b);
  return distinct.length >= 5 ? 'passim' : distinct.join(', ');
}
