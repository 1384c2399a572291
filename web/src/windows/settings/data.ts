// The settings window's reads and writes, each with the sample function that answers it
// without the service. Firm calls are scoped to one case: its matter path comes first.
import { queryOptions } from '@tanstack/react-query';

import type {
  AccountSettings,
  AiUsage,
  Device,
  EthicalScreen,
  Firm,
  FirmPerson,
  Integration,
  MatterRole,
  Seats,
} from '../../service/contract';
import { matterPath, pathSegment } from '../../service/paths';
import { serviceRead, serviceWrite } from '../../service/request';
import { queryClient } from '../../service/queryClient';
import { queryKeys } from '../../service/queryKeys';
import * as sample from './sample';
import type { AccountKeys } from './rules';

export const settingsKeys = {
  account: () => ['settings', 'account'] as const,
  devices: () => ['settings', 'devices'] as const,
  firmAll: () => ['firm'] as const,
  firmDetails: (matterId: string) => ['firm', 'details', matterId] as const,
  firmPeople: (matterId: string) => ['firm', 'people', matterId] as const,
  firmSeats: (matterId: string) => ['firm', 'seats', matterId] as const,
  firmScreens: (matterId: string) => ['firm', 'screens', matterId] as const,
  aiUsage: (matterId: string) => ['firm', 'ai-usage', matterId] as const,
};

export type FirmDetails = Firm & { updatedAt?: string };

export const settingsQueries = {
  account: () =>
    queryOptions({
      queryKey: settingsKeys.account(),
      queryFn: () => serviceRead<AccountSettings>('/api/v1/account', sample.sampleAccount),
    }),
  devices: () =>
    queryOptions({
      queryKey: settingsKeys.devices(),
      queryFn: async () => (await serviceRead<{ devices: Device[] }>('/api/v1/devices', sample.sampleDevices)).devices,
    }),
  integrations: (pollMs: number | false) =>
    queryOptions({
      queryKey: queryKeys.integrations(),
      queryFn: async () =>
        (await serviceRead<{ items: Integration[] }>('/api/v1/integrations', sample.sampleIntegrations)).items,
      refetchInterval: pollMs,
    }),
  firmDetails: (matterId: string) =>
    queryOptions({
      queryKey: settingsKeys.firmDetails(matterId),
      queryFn: () => serviceRead<FirmDetails>(matterPath(matterId, '/firm'), () => sample.sampleFirm(matterId)),
    }),
  firmPeople: (matterId: string) =>
    queryOptions({
      queryKey: settingsKeys.firmPeople(matterId),
      queryFn: async () =>
        (await serviceRead<{ items: FirmPerson[] }>(matterPath(matterId, '/firm/people'), () => sample.sampleFirmPeople(matterId)))
          .items,
    }),
  firmSeats: (matterId: string) =>
    queryOptions({
      queryKey: settingsKeys.firmSeats(matterId),
      queryFn: () => serviceRead<Seats>(matterPath(matterId, '/firm/seats'), () => sample.sampleSeats(matterId)),
    }),
  firmScreens: (matterId: string) =>
    queryOptions({
      queryKey: settingsKeys.firmScreens(matterId),
      queryFn: async () =>
        (await serviceRead<{ items: EthicalScreen[] }>(matterPath(matterId, '/screens'), () => sample.sampleScreens(matterId)))
          .items,
    }),
  aiUsage: (matterId: string) =>
    queryOptions({
      queryKey: settingsKeys.aiUsage(matterId),
      queryFn: () => serviceRead<AiUsage>(matterPath(matterId, '/firm/ai-usage'), () => sample.sampleAiUsage(matterId)),
    }),
};

export function saveAccount(changes: Partial<AccountKeys>): Promise<AccountSettings> {
  return serviceWrite('PATCH', '/api/v1/account', changes, () => sample.sampleSaveAccount(changes));
}

export function signOutDevice(id: string): Promise<{ revoked: number }> {
  return serviceWrite('DELETE', `/api/v1/devices/${pathSegment(id)}`, undefined, () => sample.sampleRevokeDevice(id));
}

export function signOutOtherDevices(): Promise<unknown> {
  return serviceWrite('DELETE', '/api/v1/devices', undefined, () => sample.sampleRevokeOthers());
}

export type { FirmChanges } from './firm/firmRules';
import type { FirmChanges } from './firm/firmRules';

export function saveFirm(matterId: string, changes: FirmChanges): Promise<Firm> {
  return serviceWrite('PATCH', matterPath(matterId, '/firm'), changes, () => sample.sampleSaveFirm(matterId, changes));
}

export interface InviteInput {
  name: string;
  email: string;
  role: MatterRole;
}

export function invitePerson(matterId: string, input: InviteInput): Promise<FirmPerson> {
  const body = { name: input.name.trim(), email: input.email.trim().toLowerCase(), role: input.role };
  return serviceWrite('POST', matterPath(matterId, '/firm/people'), body, () => sample.sampleInvite(matterId, body));
}

export function changeRole(matterId: string, personId: string, role: MatterRole): Promise<FirmPerson> {
  return serviceWrite('PATCH', matterPath(matterId, `/firm/people/${pathSegment(personId)}`), { role }, () =>
    sample.sampleChangeRole(matterId, personId, role),
  );
}

export function deactivatePerson(matterId: string, personId: string): Promise<unknown> {
  return serviceWrite('DELETE', matterPath(matterId, `/firm/people/${pathSegment(personId)}`), undefined, () =>
    sample.sampleRemovePerson(matterId, personId),
  );
}

export type ScreenBody = sample.ScreenBody;

export function setScreen(matterId: string, body: ScreenBody): Promise<EthicalScreen> {
  const sent = { ...body, reason: body.reason.trim() };
  return serviceWrite('POST', matterPath(matterId, '/screens'), sent, () => sample.sampleSetScreen(matterId, sent));
}

export function liftScreen(matterId: string, screenId: string): Promise<unknown> {
  return serviceWrite('DELETE', matterPath(matterId, `/screens/${pathSegment(screenId)}`), undefined, () =>
    sample.sampleLiftScreen(matterId, screenId),
  );
}

/** Every firm read of that case. */
export function refreshFirm(matterId: string): Promise<void> {
  return queryClient.invalidateQueries({ predicate: (query) => query.queryKey[0] === 'firm' && query.queryKey[2] === matterId });
}

export function refreshKey(key: readonly unknown[]): Promise<void> {
  return queryClient.invalidateQueries({ queryKey: key });
}
