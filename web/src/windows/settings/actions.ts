// The settings window's changes: each one undoable or one-shot, with its notice, and each
// followed by a read of what it touched.
import type { FirmPerson, MatterRole } from '../../service/contract';
import { performOnce, performUndoable } from '../../shared/undo';
import { undoableCreate } from '../../shared/undoable';
import {
  changeRole,
  deactivatePerson,
  invitePerson,
  liftScreen,
  refreshFirm,
  refreshKey,
  saveAccount,
  saveFirm,
  setScreen,
  settingsKeys,
  signOutDevice,
  signOutOtherDevices,
  type FirmChanges,
  type InviteInput,
  type ScreenBody,
} from './data';
import { firmRoleLabel } from './firm/firmRules';
import type { AccountKeys } from './rules';

export function saveSignature(before: Partial<AccountKeys>, after: Partial<AccountKeys>): Promise<boolean> {
  return performUndoable({
    label: 'Saved signature details',
    run: () => saveAccount(after),
    undo: () => saveAccount(before),
    refresh: () => refreshKey(settingsKeys.account()),
  });
}

export function signOutOne(id: string, deviceName: string): Promise<boolean> {
  return performOnce(`Signed out ${deviceName}`, () => signOutDevice(id), () => refreshKey(settingsKeys.devices()));
}

export function signOutOthers(): Promise<boolean> {
  return performOnce('Signed out other devices', () => signOutOtherDevices(), () => refreshKey(settingsKeys.devices()));
}

export function saveFirmDetails(matterId: string, before: FirmChanges, after: FirmChanges): Promise<boolean> {
  return performUndoable({
    label: 'Changed firm details',
    run: () => saveFirm(matterId, after),
    undo: () => saveFirm(matterId, before),
    refresh: () => refreshKey(['firm', 'details']),
  });
}

export function invite(matterId: string, input: InviteInput): Promise<boolean> {
  return performOnce(`Invited ${input.name.trim()}`, () => invitePerson(matterId, input), () => refreshFirm(matterId));
}

export function changeRoleLive(matterId: string, person: FirmPerson, role: MatterRole): Promise<boolean> {
  return performOnce(
    `Made ${person.name} ${firmRoleLabel(role).toLowerCase()} on this case`,
    () => changeRole(matterId, person.id, role),
    () => refreshFirm(matterId),
  );
}

export function changeRoleSample(matterId: string, person: FirmPerson, role: MatterRole): Promise<boolean> {
  const former = person.role as MatterRole;
  return performUndoable({
    label: `Made ${person.name} ${firmRoleLabel(role).toLowerCase()}`,
    run: () => changeRole(matterId, person.id, role),
    undo: () => changeRole(matterId, person.id, former),
    refresh: () => refreshFirm(matterId),
  });
}

export function deactivate(matterId: string, person: FirmPerson, live: boolean): Promise<boolean> {
  return performOnce(
    live ? `Deactivated ${person.name}` : `Removed ${person.name}`,
    () => deactivatePerson(matterId, person.id),
    () => refreshFirm(matterId),
  );
}

/**
 * Undo lifts the wall the latest run set: a redo sets a new wall under a new id, and the next
 * undo lifts that one, not the first.
 */
export function setWall(matterId: string, body: ScreenBody): Promise<boolean> {
  return undoableCreate({
    label: 'Set an ethical wall',
    create: async () => (await setScreen(matterId, body)).id,
    remove: (id: string) => liftScreen(matterId, id),
    refresh: () => refreshKey(settingsKeys.firmScreens(matterId)),
  });
}

export function liftWall(matterId: string, screenId: string): Promise<boolean> {
  return performOnce('Lifted an ethical wall', () => liftScreen(matterId, screenId), () =>
    refreshKey(settingsKeys.firmScreens(matterId)),
  );
}
