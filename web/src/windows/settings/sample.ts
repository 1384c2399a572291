// The settings window's sample data and writes: the signed-in user's account and devices, the
// sample firm with its people and walls, the firm's AI use and its integrations.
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
import {
  conflict,
  defineSampleTable,
  evidenceRows,
  findRow,
  isSampleCase,
  notFoundError,
  removeRow,
  sampleFirmRef,
  sampleId,
  sampleMe,
  sampleTable,
} from '../../shared/sample';
import { DAY_MS, HOUR_MS } from '../../shared/time';
import { SEAT_CENTS, seatOfRole } from './firm/firmRules';

declare module '../../shared/sample/registry' {
  interface SampleTables {
    settingsAccount: AccountSettings;
    settingsDevices: Device[];
    firmDetails: Firm & { updatedAt: string };
    firmPeople: FirmPerson[];
    firmScreens: EthicalScreen[];
    firmAiUsage: AiUsage;
    integrations: Integration[];
  }
}

const FIRM_ADDRESS = '1200 Calder Street, Suite 400\nPortland, OR 97205';
const FIRM_PHONE = '(503) 555-0142';
const ago = (ms: number) => new Date(Date.now() - ms).toISOString();

defineSampleTable('settingsAccount', () => ({
  id: sampleMe.id,
  name: sampleMe.name,
  email: sampleMe.email,
  barNumber: '54210',
  phone: null,
  mfaEnabled: sampleMe.mfaEnabled,
  recoveryCodesLeft: 8,
  firm: { ...sampleFirmRef(), address: FIRM_ADDRESS, phone: FIRM_PHONE },
}));

defineSampleTable('settingsDevices', () => [
  {
    id: 'dev-office-pc',
    deviceName: 'Front-desk PC',
    platform: 'windows',
    createdAt: ago(40 * DAY_MS),
    lastUsedAt: ago(3 * DAY_MS),
    ip: '203.0.113.24',
    current: false,
  },
  {
    id: sampleMe.device.id,
    deviceName: sampleMe.device.deviceName,
    platform: sampleMe.device.platform,
    createdAt: ago(90 * DAY_MS),
    lastUsedAt: ago(5 * 60 * 1000),
    ip: null,
    current: true,
  },
  {
    id: 'dev-home-laptop',
    deviceName: 'Home laptop',
    platform: 'mac',
    createdAt: ago(20 * DAY_MS),
    lastUsedAt: ago(9 * HOUR_MS),
    ip: '198.51.100.7',
    current: false,
  },
]);

defineSampleTable('firmDetails', () => ({
  ...sampleFirmRef(),
  address: FIRM_ADDRESS,
  phone: FIRM_PHONE,
  mfaRequired: 'COUNSEL',
  createdAt: ago(400 * DAY_MS),
  updatedAt: ago(30 * DAY_MS),
}));

function person(id: string, name: string, email: string, role: FirmPerson['role'], lastActive: number | null): FirmPerson {
  return {
    id,
    name,
    email,
    role,
    seat: seatOfRole(role),
    status: 'ACTIVE',
    mfaEnabled: true,
    lastActiveAt: lastActive === null ? null : ago(lastActive),
  };
}

defineSampleTable('firmPeople', () => [
  person(sampleMe.id, sampleMe.name, sampleMe.email, 'LEAD_ATTORNEY', 5 * 60 * 1000),
  person('u-sample-marcus', 'Marcus Reyes', 'marcus.reyes@whitlock-reyes.example', 'ATTORNEY', 2 * HOUR_MS),
  person('u-sample-priya', 'Priya Nand', 'priya.nand@whitlock-reyes.example', 'PARALEGAL', DAY_MS),
  person('u-sample-owen', 'Owen Talbot', 'owen.talbot@whitlock-reyes.example', 'ADMINISTRATOR', 6 * DAY_MS),
]);

defineSampleTable('firmScreens', () => [
  {
    id: 'scr-1',
    userId: 'u-sample-priya',
    userName: 'Priya Nand',
    evidenceId: null,
    documentCode: null,
    documentTitle: null,
    confidentiality: 'AEO',
    reason: 'Previously worked for the defendant’s outside counsel.',
    setBy: sampleMe.name,
    setOn: ago(12 * DAY_MS),
  },
]);

function periodStart(): Date {
  const now = new Date();
  return new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), 1));
}

defineSampleTable('firmAiUsage', () => {
  const start = periodStart();
  const end = new Date(Date.UTC(start.getUTCFullYear(), start.getUTCMonth() + 1, 1));
  return {
    periodStart: start.toISOString(),
    periodEnd: end.toISOString(),
    firstMonth: false,
    allowance: 9_500_000,
    usedFromAllowance: 3_180_000,
    topUpTokens: 0,
    remaining: 6_320_000,
    unlimited: false,
    byPerson: [
      { userId: 'u-sample-marcus', name: 'Marcus Reyes', seat: 'ATTORNEY', tokens: 1_240_000 },
      { userId: sampleMe.id, name: sampleMe.name, seat: 'ATTORNEY', tokens: 1_610_000 },
      { userId: 'u-sample-priya', name: 'Priya Nand', seat: 'PARALEGAL', tokens: 330_000 },
    ],
  };
});

defineSampleTable('integrations', () => [
  { key: 'clio', name: 'Clio', status: 'CONNECTED', account: 'whitlock-reyes', lastSyncAt: ago(40 * 60 * 1000), webPath: '/integrations/clio', available: true },
  { key: 'filevine', name: 'Filevine', status: 'NOT_CONNECTED', account: null, lastSyncAt: null, webPath: '/integrations/filevine', available: true },
  { key: 'mycase', name: 'MyCase', status: 'NOT_CONNECTED', account: null, lastSyncAt: null, webPath: '/integrations/mycase', available: true },
  { key: 'practicepanther', name: 'PracticePanther', status: 'NEEDS_ATTENTION', account: 'whitlock@practicepanther.example', lastSyncAt: ago(4 * DAY_MS), webPath: '/integrations/practicepanther', available: true },
  { key: 'smokeball', name: 'Smokeball', status: 'NOT_CONNECTED', account: null, lastSyncAt: null, webPath: '/integrations/smokeball', available: false },
  { key: 'mail', name: 'Mail', status: 'CONNECTED', account: sampleMe.email, lastSyncAt: ago(10 * 60 * 1000), webPath: '/integrations/mail', available: true },
]);

// Account and devices.

export const sampleAccount = (): AccountSettings => sampleTable('settingsAccount');

export function sampleSaveAccount(changes: { barNumber?: string | null; phone?: string | null }): AccountSettings {
  return Object.assign(sampleTable('settingsAccount'), changes);
}

export const sampleDevices = (): { devices: Device[] } => ({ devices: sampleTable('settingsDevices') });

export function sampleRevokeDevice(id: string): { revoked: number } {
  const devices = sampleTable('settingsDevices');
  const device = devices.find((candidate) => candidate.id === id);
  if (!device || device.current) return { revoked: 0 };
  removeRow(devices, id);
  return { revoked: 1 };
}

export function sampleRevokeOthers(): { revoked: number } {
  const devices = sampleTable('settingsDevices');
  const others = devices.filter((device) => !device.current);
  for (const device of others) removeRow(devices, device.id);
  return { revoked: others.length };
}

export const sampleIntegrations = (): { items: Integration[]; total: number } => {
  const items = sampleTable('integrations');
  return { items, total: items.length };
};

// Every case of the sample world belongs to the one sample firm, so the firm's details, people,
// seats and AI use answer on any of them; ethical walls belong to a case, and only the sample
// case has any.

export function sampleFirm(_matterId: string): Firm & { updatedAt: string } {
  return sampleTable('firmDetails');
}

export function sampleSaveFirm(matterId: string, changes: Partial<Pick<Firm, 'name' | 'address' | 'phone'>>): Firm {
  const firm = Object.assign(sampleFirm(matterId), changes, { updatedAt: new Date().toISOString() });
  // The account's copy of the firm follows, as the service's join would.
  const account = sampleTable('settingsAccount');
  if (account.firm) account.firm = { id: firm.id, name: firm.name, address: firm.address, phone: firm.phone };
  return firm;
}

export function sampleFirmPeople(_matterId: string): { items: FirmPerson[]; total: number } {
  const items = sampleTable('firmPeople');
  return { items, total: items.length };
}

export function sampleInvite(matterId: string, body: { name: string; email: string; role: MatterRole }): FirmPerson {
  const people = sampleFirmPeople(matterId).items;
  const email = body.email.trim().toLowerCase();
  if (people.some((existing) => existing.email.toLowerCase() === email)) {
    throw conflict('Someone already uses that address.');
  }
  const invited: FirmPerson = {
    id: sampleId('u-invited'),
    name: body.name.trim(),
    email,
    role: body.role,
    seat: seatOfRole(body.role),
    status: 'INVITED',
    mfaEnabled: false,
    lastActiveAt: null,
  };
  people.push(invited);
  return invited;
}

export function sampleChangeRole(matterId: string, personId: string, role: MatterRole): FirmPerson {
  const found = findRow(sampleFirmPeople(matterId).items, personId);
  found.role = role;
  found.seat = seatOfRole(role);
  return found;
}

export function sampleRemovePerson(matterId: string, personId: string): { ok: true } {
  const people = sampleFirmPeople(matterId).items;
  findRow(people, personId);
  removeRow(people, personId);
  const screens = sampleTable('firmScreens');
  for (const screen of screens.filter((candidate) => candidate.userId === personId)) removeRow(screens, screen.id);
  return { ok: true };
}

/** Counted from the people at every read, so a removal or a role change is never left behind. */
export function sampleSeats(matterId: string): Seats {
  const people = sampleFirmPeople(matterId).items;
  const attorneys = people.filter((entry) => seatOfRole(entry.role) === 'ATTORNEY').length;
  const paralegals = people.filter((entry) => seatOfRole(entry.role) === 'PARALEGAL').length;
  const attorneyCents = attorneys * SEAT_CENTS.ATTORNEY;
  const paralegalCents = paralegals * SEAT_CENTS.PARALEGAL;
  return { attorneys, paralegals, attorneyCents, paralegalCents, monthlyCents: attorneyCents + paralegalCents, invoiced: true };
}

export function sampleScreens(matterId: string): { items: EthicalScreen[]; total: number } {
  if (!isSampleCase(matterId)) return { items: [], total: 0 };
  const items = sampleTable('firmScreens');
  return { items, total: items.length };
}

function sampleCaseScreens(matterId: string): EthicalScreen[] {
  if (!isSampleCase(matterId)) throw notFoundError();
  return sampleTable('firmScreens');
}

export interface ScreenBody {
  userId: string;
  evidenceId?: string;
  confidentiality?: 'CONFIDENTIAL' | 'HIGHLY_CONFIDENTIAL' | 'AEO';
  reason: string;
}

export function sampleSetScreen(matterId: string, body: ScreenBody): EthicalScreen {
  const screens = sampleCaseScreens(matterId);
  const who = findRow(sampleTable('firmPeople'), body.userId);
  const document = body.evidenceId ? findRow(evidenceRows(), body.evidenceId) : null;
  const screen: EthicalScreen = {
    id: sampleId('scr'),
    userId: who.id,
    userName: who.name,
    evidenceId: document?.id ?? null,
    documentCode: document?.code ?? null,
    documentTitle: document?.title ?? null,
    confidentiality: document ? null : (body.confidentiality ?? null),
    reason: body.reason.trim(),
    setBy: sampleMe.name,
    setOn: new Date().toISOString(),
  };
  screens.push(screen);
  return screen;
}

export function sampleLiftScreen(matterId: string, screenId: string): { ok: true } {
  const screens = sampleCaseScreens(matterId);
  findRow(screens, screenId);
  removeRow(screens, screenId);
  return { ok: true };
}

export function sampleAiUsage(_matterId: string): AiUsage {
  return sampleTable('firmAiUsage');
}
