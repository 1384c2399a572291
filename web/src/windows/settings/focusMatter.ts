import { useQuery } from '@tanstack/react-query';

import { queries } from '../../service/queryKeys';

/** The case a pane works on: the page's matter, else the first case that is not closed. */
export function useFocusMatter(matterId: string | null): { matterId: string | null; loading: boolean } {
  const matters = useQuery({ ...queries.matters(), enabled: matterId === null });
  if (matterId !== null) return { matterId, loading: false };
  const open = (matters.data ?? []).find((matter) => matter.closedAt === null);
  return { matterId: open?.id ?? null, loading: matters.isPending };
}
