// The counts and facts that discovery's forms pick from or name by number: a gap's fact, a
// pleading paragraph's counts and facts.
import { queryOptions } from '@tanstack/react-query';

import type { CountList } from '../../service/contract';
import type { ApiError } from '../../service/errors';
import { matterPath } from '../../service/paths';
import { requestApi, sampleRead } from '../../service/request';
import { discoveryKeys, isLive, listOf, readMapped } from './dataKeys';
import type { ListOf, Ref } from './records';
import { sampleCountPicks, sampleFactSearch } from './sample';

export const countPicksQuery = (matterId: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('counts', matterId),
    queryFn: () =>
      readMapped<CountList, ListOf<Ref>>(
        matterPath(matterId, '/counts'),
        (answer) => listOf(answer.items.map((count) => ({ id: String(count.number), label: `Count ${count.number} · ${count.title}` }))),
        () => sampleCountPicks(matterId),
      ),
  });

export function unknownFact(number: number): ApiError {
  return { status: 422, code: 'unknown_fact', message: `There is no Fact ${number} in this case.` };
}

/** The fact whose code's digits are the number; the unknown-fact refusal when there is none. */
export async function lookUpFact(matterId: string, number: number): Promise<{ id: string; number: number }> {
  const path = matterPath(matterId, `/facts?q=${encodeURIComponent(String(number))}&limit=100`);
  const answer = isLive()
    ? await requestApi<{ items: Array<{ id: string; code: string }> }>('GET', path)
    : await sampleRead(() => sampleFactSearch(matterId, String(number)));
  const found = answer.items.find((row) => (row.code.match(/\d/g) ?? []).join('') === String(number));
  if (!found) throw unknownFact(number);
  return { id: found.id, number };
}
