import { describe, expect, it } from 'vitest';
import type { z } from 'zod';

import {
  AccountSettings,
  AiUsage,
  DeviceList,
  EthicalScreenList,
  Firm,
  FirmPeopleList,
  IntegrationList,
  Seats,
} from '../../service/contract';
import { SAMPLE_MATTER_ID, resetSampleData } from '../../shared/sample';
import * as sample from './sample';

const M = SAMPLE_MATTER_ID;

describe('the settings sample answers', () => {
  it.each<[string, z.ZodType, () => unknown]>([
    ['account', AccountSettings, sample.sampleAccount],
    ['devices', DeviceList, sample.sampleDevices],
    ['firm', Firm, () => sample.sampleFirm(M)],
    ['people', FirmPeopleList, () => sample.sampleFirmPeople(M)],
    ['seats', Seats, () => sample.sampleSeats(M)],
    ['screens', EthicalScreenList, () => sample.sampleScreens(M)],
    ['AI usage', AiUsage, () => sample.sampleAiUsage(M)],
    ['integrations', IntegrationList, sample.sampleIntegrations],
  ])('%s has the service’s shape', (_name, schema, answer) => {
    resetSampleData();
    expect(schema.safeParse(answer()).error?.issues ?? []).toEqual([]);
  });

  it('holds the counts the sample world promises, one device current', () => {
    resetSampleData();
    const devices = sample.sampleDevices().devices;
    expect([devices.length, devices.filter((device) => device.current).length]).toEqual([3, 1]);
    expect(sample.sampleFirmPeople(M).items).toHaveLength(4);
    expect(sample.sampleScreens(M).items).toHaveLength(1);
    expect(sample.sampleIntegrations().items).toHaveLength(6);
  });

  it('never signs out the current device', () => {
    resetSampleData();
    expect(sample.sampleRevokeDevice('dev-this-mac')).toEqual({ revoked: 0 });
    expect(sample.sampleRevokeOthers()).toEqual({ revoked: 2 });
    expect(sample.sampleDevices().devices.map((device) => device.id)).toEqual(['dev-this-mac']);
  });

  it('answers the same firm on another case, without the sample case’s walls', () => {
    resetSampleData();
    expect(sample.sampleFirmPeople('sample-okafor-v-meridian').items).toHaveLength(4);
    expect(sample.sampleScreens('sample-okafor-v-meridian').items).toEqual([]);
    expect(() => sample.sampleSetScreen('sample-okafor-v-meridian', { userId: 'u-sample-marcus', confidentiality: 'AEO', reason: 'x' })).toThrow();
  });
});
