// What the disclosures' screens share: the documents' columns with their evidence chips, and who
// may remove a row from a disclosure.
import { useMemo, useRef } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { documentColumns } from '../columns';
import { disclosuresEditable, type DisclosureView } from '../data';
import { canDo, CodeChips } from './parts';

/** A stable opener for the evidence chips, so the documents' columns are made once per view. */
export function useDocumentColumns(context: AreaContext) {
  const latest = useRef(context);
  latest.current = context;
  return useMemo(() => {
    const proxy = {
      ...latest.current,
      openItem: (...args: Parameters<AreaContext['openItem']>) => latest.current.openItem(...args),
    } as AreaContext;
    return documentColumns((row) => <CodeChips context={proxy} codes={row.evidence} />);
  }, []);
}

/** People and documents are removed from one disclosure served by us, on the sample backend. */
export function removable(context: AreaContext, capability: 'person.edit' | 'evidence.edit', disclosure: Pick<DisclosureView, 'direction' | 'draft'> | null): boolean {
  return disclosuresEditable() && canDo(context, capability) && disclosure !== null && disclosure.direction === 'SERVED';
}
