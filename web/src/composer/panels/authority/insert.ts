// An authority citation at the cursor, with the quotation before it when there is one.
import type { Editor } from '@tiptap/core';
import { newBlockId } from '../../content/blockId';
import { NodeKind, type AuthoritySnapshot } from '../../content/document';

export interface AuthorityInsert {
  authorityId: string;
  opinionId: string | null;
  paragraph: number | null;
  pin: string | null;
  quote: string | null;
  snapshot: AuthoritySnapshot;
}

export function authorityCiteAttrs(insert: AuthorityInsert): Record<string, unknown> {
  return {
    id: newBlockId(),
    authorityId: insert.authorityId,
    opinionId: insert.opinionId,
    paragraph: insert.paragraph,
    pin: insert.pin,
    quote: insert.quote,
    parenthetical: null,
    signal: null,
    name: null,
    form: 'auto',
    snapshot: insert.snapshot,
    origin: 'HUMAN',
  };
}

export function insertAuthority(editor: Editor, insert: AuthorityInsert): boolean {
  const lead = insert.quote ? ` “${insert.quote}” ` : ' ';
  return editor.chain().focus().insertContent([
    { type: NodeKind.text, text: lead },
    { type: NodeKind.authorityCite, attrs: authorityCiteAttrs(insert) },
  ]).run();
}
