// The firms a user may open cases in: whether "New Case" is offered.
import { queryOptions } from '@tanstack/react-query';

import type { FirmList } from '../../service/contract';
import { queryKeys } from '../../service/queryKeys';
import { serviceRead } from '../../service/request';
import { sampleFirms } from '../../shared/sample/matters';

export const firmsQuery = () =>
  queryOptions({
    queryKey: queryKeys.firms(),
    queryFn: async () => (await serviceRead<FirmList>('/api/v1/firms', sampleFirms)).items,
  });
