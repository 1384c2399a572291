import { QueryClient } from '@tanstack/react-query';
import { describe, expect, expectTypeOf, it } from 'vitest';

import { areaKeys, invalidateArea } from './areaKeys';

describe('area keys', () => {
  const claims = areaKeys('claims');

  it('puts the area, the list and the case first, then the values as given', () => {
    expect(claims.all()).toEqual(['claims']);
    expect(claims.key('fact', 'm1', 'f-7')).toEqual(['claims', 'fact', 'm1', 'f-7']);
    expect(claims.key('counts', 'm1')).toEqual(['claims', 'counts', 'm1']);
    expectTypeOf(claims.key('facts', 'm1', 3)).toEqualTypeOf<readonly ['claims', 'facts', string, 3]>();
  });

  it('invalidates the case’s keys of the area, or the whole area without a case', async () => {
    const keys = [
      claims.key('facts', 'm1'),
      claims.key('fact', 'm1', 'f-1'),
      claims.key('facts', 'm2'),
      areaKeys('people').key('witnesses', 'm1'),
      ['claims-extra', 'facts', 'm1'],
    ];
    const staleAfter = async (matterId?: string) => {
      const client = new QueryClient();
      for (const key of keys) client.setQueryData(key, 1);
      await invalidateArea('claims', matterId, client);
      return keys.map((key) => client.getQueryState(key)?.isInvalidated);
    };
    expect(await staleAfter('m1')).toEqual([true, true, false, false, false]);
    expect(await staleAfter()).toEqual([true, true, true, false, false]);
  });
});
